#include "shell/startup/orderly_end.h"

#include "foundation/common/end_requests.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace karvon {
namespace {

constexpr int StepMs = 20;

/// One step of the end. Each dialog that is cancelled returns from its own event loop before the next step, so the
/// nested loops end in order; a dialog busy with a job that cannot stop midway refuses, and is asked again.
void CloseTopmost(QTimer& steps) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return void(popup->close());
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    steps.stop();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace

void EndOrderlyOnRequest() {
    if (!EndRequests::install())
        return;
    static auto* const steps = new QTimer(EndRequests::instance());
    steps->setInterval(StepMs);
    QObject::connect(steps, &QTimer::timeout, [] { CloseTopmost(*steps); });
    QObject::connect(EndRequests::instance(), &EndRequests::requested, [] {
        if (!steps->isActive())
            steps->start();
    });
}

bool EndRequested() {
    return EndRequests::asked();
}

} // namespace karvon
