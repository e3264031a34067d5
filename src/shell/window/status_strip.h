#pragma once

#include "ui/page.h"

#include <QLabel>
#include <QStatusBar>

class QToolButton;

namespace karvon {

/// The lines that a summary takes in `width`: its parts, which a bar with blanks around it divides, as many on a line
/// as fit with their separators as they stand.
QStringList SummaryLines(const QString& text, const QFontMetrics& metrics, int width);

/// A text of parts that takes as many lines as its width needs, rather than cut them or widen the window. A part is
/// never broken between lines unless it is wider than a whole line; a word wider than that ends in an ellipsis.
class SummaryLabel : public QLabel {
public:
    SummaryLabel();

    int heightForWidth(int width) const override;

    /// Shows the text with room for its lines.
    void showText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Makes room for the lines that the text needs at the present width.
    void fit();
};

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
    SummaryLabel* summary_;
    QLabel* count_;
};

} // namespace karvon
