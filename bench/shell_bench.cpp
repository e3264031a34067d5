#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "harness/bench.h"
#include "shell/main_window.h"

#include <QProcess>

namespace karvon::bench {
namespace {

/// Qt's painting log tells when the main window first reaches the screen; by then the dashboard is loaded.
void WaitUntilPainted(QProcess& program) {
    static const QRegularExpression painted("Flushing.*fmMain");
    QString log;
    while (!log.contains(painted)) {
        if (!program.waitForReadyRead())
            throw Error("The program did not paint its main window");
        log += program.readAll();
    }
}

void MeasureStart(Run& run) {
    run.db.close();
    settings::DatabaseFolder.set(DataDir());
    settings::StartWithLastVehicle.set(true);
    settings::SelectedVehicle.set(FirstVehicle);
    EnsureFolder(run.path("Karvon"));
    WriteFile(run.path("Karvon/karvon.ini"), SettingsIni().serialize());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("APPDATA", DataDir());
    environment.insert("XDG_RUNTIME_DIR", DataDir());
    environment.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    const auto stop = [&] {
        program.kill();
        program.waitForFinished();
    };
    const auto start = [&] {
        program.start(ProgramDir() + "karvon", {});
        WaitUntilPainted(program);
    };
    run.measure(start, stop);
    stop();
}

void VisitEveryPage(Run& run) {
    TfmMain window(run.db);
    window.selectVehicle(FirstVehicle);
    for (const PageId page :
         {PageId::Dashboard, PageId::Refuelling, PageId::Logbook, PageId::Maintenance, PageId::Expenses}) {
        window.showPage(page);
        Paint(window);
    }
}

const Row start("shell: process start to painted dashboard", {8}, MeasureStart);

const Row memory("shell: peak memory after visiting every page", {250, Bar::Unit::Megabytes},
                 [](Run& run) { run.measurePeakMemory([&] { VisitEveryPage(run); }); });

} // namespace
} // namespace karvon::bench
