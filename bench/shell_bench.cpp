/*
 * Times the start of the program and the ways to move about its main window, and takes the peak
 * memory of a visit to its pages. The start rows launch the program as a child process on prepared
 * settings and watch its painting log, while the others build the window in this process.
 * SwitchVehicle, SwitchYear and OpenPage each return the body of a row for the page they are
 * given. Where an action would find nothing to do when repeated, a second step between the rounds
 * puts the window back.
 */
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "harness/bench.h"
#include "harness/main_window.h"
#include "shell/main_window.h"

#include <QProcess>
#include <QRegularExpression>

#include <optional>

namespace karvon::bench {
namespace {

/// Qt's painting log tells when the main window first reaches the screen; by then the dashboard is loaded.
void WaitUntilPainted(QProcess& program) {
    // The dot matches no line break, so both words must stand in the same line of the log.
    static const QRegularExpression painted("Flushing.*fmMain");
    QString log;
    // The whole log is kept and searched again, as a line may arrive in two pieces.
    while (!log.contains(painted)) {
        // False when the program ends or stays silent for 30 seconds, Qt's default wait.
        if (!program.waitForReadyRead())
            throw Error("The program did not paint its main window");
        log += program.readAll();
    }
}

/// What a kill or a full disk leaves: the lowest free pages, marked as taken in their page inventory and never
/// written.
void LeaveBlankPages(const QString& path, int count) {
    // These must fit the layout of the database file. The bits of an inventory start at byte 28,
    // so one page of them covers (8192 - 28) * 8 = 65,312 pages.
    constexpr qint64 PageSize = 8192;
    constexpr qint64 BitsOffset = 28;
    constexpr qint64 PagesPerInventory = (PageSize - BitsOffset) * 8;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw FileError(path, file.errorString());
    int left = count;
    for (qint64 sequence = 0; left > 0; ++sequence) {
        // The first inventory is page 1. Each later one is the last page of the stretch before its
        // own: 65,311 for sequence 1 and 130,623 for sequence 2.
        const qint64 inventoryPage = sequence == 0 ? 1 : sequence * PagesPerInventory - 1;
        if (inventoryPage * PageSize >= file.size())
            throw Error("The fleet has fewer free pages than " + QString::number(count));
        file.seek(inventoryPage * PageSize);
        QByteArray inventory = file.read(PageSize);
        for (qint64 bit = 0; bit < PagesPerInventory && left > 0; ++bit) {
            char& bits = inventory[BitsOffset + bit / 8];
            // A set bit marks a free page. Pages in use are passed over, so no stored record is
            // touched.
            if (!(bits & (1 << (bit % 8))))
                continue;
            bits = char(bits & ~(1 << (bit % 8)));
            // The bit counts within its stretch: bit 5 of sequence 1 is page 65,312 + 5 = 65,317.
            if (!file.seek((sequence * PagesPerInventory + bit) * PageSize) ||
                file.write(QByteArray(PageSize, '\0')) != PageSize)
                throw FileError(path, file.errorString());
            --left;
        }
        // Written once for all the bits cleared in it, from the start of the page, as the read and
        // the writes above have moved the position.
        if (!file.seek(inventoryPage * PageSize) || file.write(inventory) != PageSize)
            throw FileError(path, file.errorString());
    }
}

void MeasureStart(Run& run, int blankPages) {
    // The file is edited below and then opened by another process, so this one lets go of it
    // first.
    run.db.close();
    if (blankPages > 0)
        LeaveBlankPages(run.db.path(), blankPages);
    // Set in this process only to be written out to the child's settings file below.
    settings::DatabaseFolder.set(DataDir());
    settings::StartWithLastVehicle.set(true);
    settings::SelectedVehicle.set(FirstVehicle);
    EnsureFolder(run.path("Karvon"));
    WriteFile(run.path("Karvon/karvon.ini"), SettingsIni().serialize());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child finds its folders within this run's data, and the logging rule turns on the lines
    // that WaitUntilPainted looks for.
    environment.insert("APPDATA", DataDir());
    environment.insert("XDG_RUNTIME_DIR", DataDir());
    environment.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    QProcess program;
    program.setProcessEnvironment(environment);
    // Qt logs to the standard error, while readAll takes the standard output, so the two must be
    // one.
    program.setProcessChannelMode(QProcess::MergedChannels);
    const auto stop = [&] {
        program.kill();
        // Waits for the end, as a QProcess that is still running cannot be started again.
        program.waitForFinished();
    };
    const auto start = [&] {
        program.start(ProgramDir() + "karvon", {});
        WaitUntilPainted(program);
    };
    run.measure(start, stop);
    // Ends a program that the last round left running. On one that has already ended it does
    // nothing.
    stop();
}

void VisitEveryPage(Run& run) {
    // One window serves all five pages, so the peak includes what it keeps of the pages shown
    // before.
    TfmMain window(run.db);
    window.selectVehicle(FirstVehicle);
    for (const PageId page :
         {PageId::Dashboard, PageId::Refuelling, PageId::Logbook, PageId::Maintenance, PageId::Expenses}) {
        window.showPage(page);
        Paint(window);
    }
}

/// From another vehicle to the first, whose records the page then shows.
auto SwitchVehicle(PageId page) {
    return [page](Run& run) {
        std::optional<TfmMain> window;
        ShowMainWindow(window, run, page);
        run.measure(
            [&] {
                window->selectVehicle(FirstVehicle);
                Paint(*window);
            },
            [&] {
                // Leaves the first vehicle, so that selecting it again is a real change.
                window->selectVehicle(FirstVehicle + 1);
                Paint(*window);
            });
    };
}

/// From one year to the next, and back.
auto SwitchYear(PageId page) {
    return [page](Run& run) {
        std::optional<TfmMain> window;
        ShowMainWindow(window, run, page);
        int round = 0;
        run.measure([&] {
            // The rounds alternate between 2026 and 2025, so each of them changes the period and
            // no step back is needed.
            window->selection().setPeriod({FleetYears.to.year() - round++ % 2});
            Paint(*window);
        });
    };
}

/// From the dashboard to a page that a change of any data left to read anew. A change of vehicle alone would not do:
/// a page that still holds that vehicle's records keeps them.
auto OpenPage(PageId page) {
    return [page](Run& run) {
        std::optional<TfmMain> window;
        ShowMainWindow(window, run, page);
        run.measure(
            [&] {
                window->showPage(page);
                Paint(*window);
            },
            [&] {
                // The dashboard cannot be left for itself, so its own row waits on the expenses.
                window->showPage(page == PageId::Dashboard ? PageId::Expenses : PageId::Dashboard);
                window->selectVehicle(FirstVehicle + 1);
                window->selectVehicle(FirstVehicle);
                window->selection().notifyDataChanged();
                // Lets the page in waiting finish its own refresh, which would otherwise fall into
                // the next round.
                Paint(*window);
            });
    };
}

const Row Start("shell: process start to painted dashboard", {4}, [](Run& run) { MeasureStart(run, 0); });
// Differs from the row above only in the blank pages, so comparing the two shows what they cost.
const Row StartWithBlankPages("shell: process start to painted dashboard, 32 pages taken but never written", {4},
                              [](Run& run) { MeasureStart(run, 32); });
const Row VehicleOnDashboard("shell: switch the vehicle on the dashboard", {1}, SwitchVehicle(PageId::Dashboard));
const Row VehicleOnLogbook("shell: switch the vehicle on the logbook", {3}, SwitchVehicle(PageId::Logbook));
const Row VehicleOnRefuelling("shell: switch the vehicle on the refuellings", {1}, SwitchVehicle(PageId::Refuelling));
const Row YearOnDashboard("shell: switch the year on the dashboard", {1}, SwitchYear(PageId::Dashboard));
const Row YearOnLogbook("shell: switch the year on the logbook", {3}, SwitchYear(PageId::Logbook));
const Row YearOnExpenses("shell: switch the year on the expenses", {1}, SwitchYear(PageId::Expenses));
const Row OpenDashboard("shell: open the dashboard", {1}, OpenPage(PageId::Dashboard));
const Row OpenRefuellings("shell: open the refuellings", {1}, OpenPage(PageId::Refuelling));
const Row OpenLogbook("shell: open the logbook", {3}, OpenPage(PageId::Logbook));
const Row OpenMaintenance("shell: open the maintenance", {1}, OpenPage(PageId::Maintenance));
const Row OpenExpenses("shell: open the expenses", {1}, OpenPage(PageId::Expenses));

const Row Memory("shell: peak memory after visiting every page", {250, Bar::Unit::Megabytes},
                 [](Run& run) { run.measurePeakMemory([&] { VisitEveryPage(run); }); });

} // namespace
} // namespace karvon::bench
