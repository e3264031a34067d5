#include "shell/startup/orderly_end.h"

#include "foundation/common/end_requests.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace karvon {
namespace {

constexpr int StepMs = 20;
/// How long a job that takes no request to stop may hold up the end, as a logout waits only so long.
constexpr auto EndWithin = std::chrono::seconds(20);

/// One step of the end. Each dialog that is cancelled returns from its own event loop before the next step, so the
/// nested loops end in order; a dialog busy with a job that cannot stop midway refuses, and is asked again. So is the
/// main window, which a job's notice keeps open while it stops the job, and any message that a job shows when it is
/// done: the steps go on until the main loop has ended.
void CloseTopmost() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return void(popup->close());
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

/// A job that neither stops nor lets events through must not keep the program from ending: past the bound it ends at
/// once, as a kill would end it, which the database and the next start are made to survive.
void EndAtTheLatest() {
    std::thread([] {
        std::this_thread::sleep_for(EndWithin);
        std::_Exit(EXIT_FAILURE);
    }).detach();
}

} // namespace

void EndOrderlyOnRequest() {
    if (!EndRequests::install())
        return;
    static auto* const steps = new QTimer(EndRequests::instance());
    steps->setInterval(StepMs);
    QObject::connect(steps, &QTimer::timeout, &CloseTopmost);
    QObject::connect(EndRequests::instance(), &EndRequests::requested, [] {
        if (steps->isActive())
            return;
        steps->start();
        EndAtTheLatest();
    });
}

bool EndRequested() {
    return EndRequests::asked();
}

} // namespace karvon
