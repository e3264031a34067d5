#pragma once

#include "maintenance/alerts.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

namespace karvon {

class FewLinesLabel;

/// The coloured strip on top of the dashboard, with the buttons for deadlines and notes.
class AlertStrip : public QFrame {
    Q_OBJECT

public:
    AlertStrip();

    void showAlerts(const Alerts& alerts);

    /// A grey strip with this text alone.
    void showNothing(const QString& text);

signals:
    void resolveClicked();
    void notesClicked();

private:
    struct Look;

    void showState(const Look& look, const QString& text);
    void showNotes(const Alerts& alerts);

    QLabel* picture_;
    QLabel* text_;
    FewLinesLabel* others_;
    QPushButton* resolve_;
    QToolButton* notes_;
};

} // namespace karvon
