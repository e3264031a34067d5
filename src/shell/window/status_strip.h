#pragma once

#include "ui/page.h"

#include <QStatusBar>

class QFontMetrics;
class QLabel;
class QToolButton;

namespace karvon {

/// The lines that a summary takes in `width`: its parts, which a bar with blanks around it divides, as many on a line
/// as fit with their separators as they stand.
QStringList SummaryLines(const QString& text, const QFontMetrics& metrics, int width);

/// The line at the bottom of the main window: the page's alert, its summary and its row count.
class StatusStrip : public QStatusBar {
    Q_OBJECT

public:
    StatusStrip();

    void setStatus(const PageStatus& status);

    /// Replaces the summary until the next status.
    void setSummary(const QString& text);

signals:
    void alertClicked();

private:
    QToolButton* alert_;
    QLabel* summary_;
    QLabel* count_;
};

} // namespace karvon
