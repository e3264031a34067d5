/*
 * Times the logbook's actions: loading, searching, sorting, regrouping, exporting and saving a
 * trip. All but the last run through OnLogbook, which builds the bare page and hands each round's
 * number to the action, so that it can vary its input where a repeated one might leave nothing to
 * do. Saving needs the whole main window, whose command for a new record opens the editor.
 */
#include "foundation/common/clock.h"
#include "foundation/common/error.h"
#include "foundation/vehicle_rules/odometer.h"
#include "harness/bench.h"
#include "shell/main_window.h"
#include "trips/ui/editor_dialog.h"
#include "trips/ui/logbook_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimeEdit>

namespace karvon::bench {
namespace {

/// Measures an action on the open logbook; it is told the number of its round.
void OnLogbook(Run& run, const std::function<void(TfraJizdy&, int round)>& action) {
    TfraJizdy page(run.db, run.selection);
    Paint(page);
    int round = 0;
    run.measure([&] {
        action(page, round++);
        Paint(page);
    });
}

auto Export(report::Format format) {
    // The format is captured by value, as the body runs long after Export has returned.
    return [format](Run& run) { OnLogbook(run, [&](TfraJizdy& page, int) { page.report(format); }); };
}

const Row OpenLogbook("logbook: open, all years, anomaly check on", {3}, [](Run& run) {
    OnLogbook(run, [&](TfraJizdy& page, int) {
        run.selection.notifyDataChanged();
        page.ensureLoaded();
    });
});

const Row Search("logbook: search", {2}, [](Run& run) {
    // Searches for "o" and "a" in turn, so the text differs from that of the round before.
    OnLogbook(run, [](TfraJizdy& page, int round) { page.search(round % 2 ? "a" : "o"); });
});

const Row Sort("logbook: sort by a text", {2}, [](Run& run) {
    constexpr int PurposeColumn = 7;
    OnLogbook(run, [](TfraJizdy& page, int round) {
        // Ascending in even rounds and descending in odd ones, as Qt numbers the two orders 0 and
        // 1.
        page.findChild<GridView*>("VSTS")->setSort({PurposeColumn, static_cast<Qt::SortOrder>(round % 2)});
    });
});

const Row Regroup("logbook: regroup", {2}, [](Run& run) {
    OnLogbook(run, [](TfraJizdy& page, int round) {
        page.findChild<QAbstractButton*>("btnJizdyStrom")->setChecked(true);
        auto* grouping = page.findChild<QComboBox*>("cboSeskupitJizdy");
        // Goes round the entries and leaves out the first: with four entries the indexes are 1, 2,
        // 3 and 1 again.
        grouping->setCurrentIndex(round % (grouping->count() - 1) + 1);
        // Qt sends this signal only for a choice made by the user, so a change of index from code
        // has to send it by hand.
        emit grouping->activated(grouping->currentIndex());
    });
});

const Row Save("logbook: save a trip, with every refresh", {1, Bar::Unit::F, 3}, [](Run& run) {
    TfmMain window(run.db);
    window.selectVehicle(FirstVehicle);
    window.showPage(PageId::Logbook);
    Paint(window);

    // The editor proposes a trip from the last reading, at the present minute.
    QDateTime now = WallTime(FleetYears.to.addDays(1), {6, 0});
    run.useDialog = [&](QDialog& editor) {
        auto* start = editor.findChild<QLineEdit*>("ledTachoStart");
        // Ten further than the start that the editor proposes, so the reading rises with each
        // trip.
        editor.findChild<QLineEdit*>("ledTachoCil")->setText(QString::number(start->text().toInt() + 10));
        editor.findChild<QTimeEdit*>("dtpCasPrijezdu")->setTime(now.time().addSecs(600));
        run.startClock();
        editor.accept();
        if (editor.result() != QDialog::Accepted)
            throw Error("The trip was not saved: " + run.lastMessage());
    };
    run.measure(
        [&] {
            window.commands().run(Command::NewRecord);
            Paint(window);
        },
        [&] { FixClock(now = now.addSecs(1200)); });
});

const Row ExportCsv("logbook: export as CSV", {4}, Export(report::Format::Csv));
const Row ExportHtml("logbook: export as HTML", {4}, Export(report::Format::Html));
const Row ExportXlsx("logbook: export as XLSX", {15}, Export(report::Format::Xlsx));

} // namespace
} // namespace karvon::bench
