/*
 * Drives the logbook page as a user would and compares what it shows, exports and prints with a
 * small set of trips. The largest tests are about keeping a shown logbook up to date: they change
 * the database, tell the page what changed and compare it with a page loaded afresh. Beside the
 * pages they keep a logbook in memory through UpdateLogbook and compare it with LoadLogbook.
 * Changes in these tests build on one another, so their order matters.
 */
#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/language.h"
#include "foundation/common/paths.h"
#include "foundation/lang/texts.h"
#include "report/writers.h"
#include "support/database_test.h"
#include "support/printing.h"
#include "support/readers.h"
#include "support/widgets.h"
#include "trips/logbook_report.h"
#include "trips/ui/editor_dialog.h"
#include "trips/ui/filter_dialog.h"
#include "trips/ui/logbook_page.h"

#include <QTest>
#include <QTextDocument>

#include <random>

namespace karvon {
namespace {

using report::Format;
using test::Click;
using test::ColumnTexts;
using testing::HasSubstr;

// Counted from 0 and the same in the list and the tree.
constexpr int DistanceColumn = 12;

class Logbook : public test::DatabaseTest {
protected:
    /// Four trips of 100, 50, 30 and 20 km; the third starts after a gap.
    Logbook() {
        // Only the second trip has a customer, and the company's name holds an ampersand.
        const int customer =
            addRow("kontakty",
                   {{"jmeno", "Petr"}, {"prijmeni", "Dvořák"}, {"firma", addRow("firmy", {{"nazev", "Alfa & syn"}})}});
        addTrip(vehicle_, QDate(2025, 12, 30), 1000, 1100, {{"celkova_nahrada", 841}, {"rid", addDriver()}});
        // Leaves at 23:30 on 30 April and arrives on 1 May, so by its days it belongs to both
        // months. The note holds quotes and angle brackets, which the exports have to escape.
        addTrip(vehicle_, WallTime({2026, 4, 30}, {23, 30}), 1100, 1150,
                {{"odkud", "Brno"}, {"kam", "Vyškov"}, {"kid", customer}, {"poznamka", "\"Žlutý\" <balík>"}});
        // The trip before ended at 1150, so 10 km are missing here. This is also the only private
        // trip and the only one of the driver Čeněk Adam.
        addTrip(vehicle_, QDate(2026, 5, 4), 1160, 1190,
                {{"odkud", "Vyškov"}, {"typ_jizdy", 0}, {"rid", addDriver("Čeněk", "Adam")}});
        addTrip(vehicle_, QDate(2026, 6, 1), 1190, 1210, {{"odkud", "Brno-Sever"}, {"ucel_jizdy", "Servis"}});
        selection_.set({vehicle_, "Octavia"}, {});
        page_.resize(1750, 330);
        test::Show(page_);
    }

    QStringList distances() { return ColumnTexts(list_, DistanceColumn); }

    // The page is made to load at once, so that the test sees the rows of the new period.
    void choosePeriod(Period period) {
        selection_.setPeriod(period);
        page_.ensureLoaded();
    }

    // The script for the dialog has to wait before chooseFilter opens it.
    void filter(const std::function<void(TfmFiltrJizdy&)>& fill) {
        user_.willUse<TfmFiltrJizdy>([&](TfmFiltrJizdy& dialog) {
            fill(dialog);
            Click(dialog, "btOk");
        });
        page_.chooseFilter();
    }

    // Returns the file that the page opened after writing it, or an empty text if none was opened,
    // as when the check stops the output. Taking it off the list keeps a later call from returning
    // the same file.
    QString exported(Format format) {
        page_.report(format);
        return user_.opened.isEmpty() ? QString() : user_.opened.takeLast().toLocalFile();
    }

    // The order of these members counts: the page is built from the selection, and the two
    // references are looked up in the finished page. The constructor's body adds the trips only
    // after that.
    const int vehicle_ = addVehicle();
    Selection selection_;
    TfraJizdy page_{db_, selection_};
    RecordGrid<TJizda>& list_ = test::Find<RecordGrid<TJizda>>(page_, "VSTS");
    RecordGrid<TJizda>& tree_ = test::Find<RecordGrid<TJizda>>(page_, "VST");
};

TEST_F(Logbook, SumsWhatIsShown) {
    EXPECT_EQ(distances(), (QStringList{"20", "30", "50", "100"}));
    // 100 + 50 + 20 km are business, which is 85 % of 200; the other 30 km are private. The amount
    // comes from the first trip alone. No-break spaces are replaced so that the text can be
    // written plainly.
    EXPECT_EQ(page_.status().summary.replace(QChar::Nbsp, ' ').toStdString(),
              "Total: 200 km   |   Business: 170 km (85,0 %)   |   Private: 30 km (15,0 %)   |   Odometer: 1 210 km"
              "   |   Allowances: 841,00 Kč");
    choosePeriod({2026});
    // Finds the note with "Žlutý": blanks around the text and the case of letters do not count.
    // The total of 3 is that of the chosen year, not of the whole logbook.
    page_.search(" žLUT ");
    EXPECT_EQ(distances(), QStringList{"50"});
    EXPECT_EQ(page_.status().count, "Trips: 1 of 3");
}

TEST_F(Logbook, FiltersExactlyOrInPartAndByOverlappingDays) {
    filter([](TfmFiltrJizdy& dialog) { test::Type(dialog, "cboOdkud", "Brno"); });
    EXPECT_EQ(distances(), QStringList{"50"});
    // The dialog opens with the earlier criteria, so ticking the partial match is enough to let
    // "Brno-Sever" in as well.
    filter([](TfmFiltrJizdy& dialog) { Click(dialog, "cboOdkudCastecne"); });
    EXPECT_EQ(distances(), (QStringList{"20", "50"}));
    // The line break at the end of the typed text confirms the dialog, so no OK is clicked here.
    // The new place is added to the partial origin, and only the trip from Brno to Vyškov meets
    // both.
    user_.willUse<TfmFiltrJizdy>([](TfmFiltrJizdy& dialog) { test::Type(dialog, "cboKam", "Vyškov\n"); });
    page_.chooseFilter();
    EXPECT_EQ(distances(), QStringList{"50"});

    page_.clearFilter();
    choosePeriod({2025});
    // Today is 15 June 2026 in these tests, so the last month is May. The 50 km trip counts
    // because it arrives on 1 May. Days set in the filter replace the chosen period, and choosing
    // a period afterwards drops the filter.
    filter([](TfmFiltrJizdy& dialog) { Click(dialog, "pmMinulyMesic"); });
    EXPECT_TRUE(selection_.period().isAll());
    EXPECT_EQ(distances(), (QStringList{"30", "50"}));
    choosePeriod({2025});
    EXPECT_FALSE(page_.state().filtered);
}

TEST(LogbookFilter, AnExactTextIgnoresOnlyBlanksAtTheEnd) {
    const TextCriterion brno{"Brno"};
    // Unlike the page's search, an exact criterion minds the case of letters and a blank at the
    // start.
    for (const auto& [stored, matches] :
         {std::pair{"Brno", true}, {"Brno  ", true}, {" Brno", false}, {"brno", false}, {"Brno-Sever", false}})
        EXPECT_EQ(brno.matches(stored), matches) << stored;
}

TEST_F(Logbook, AnomaliesAreJudgedAgainstTheWholeLogbook) {
    test::Snapshot(page_, "logbook-list");
    choosePeriod({2026, 5});
    // Only May is shown, yet the gap is found against the trip that left in April.
    EXPECT_TRUE(list_.rows().at(0).anomalyIsWarning);
    list_.selectRow(0);
    EXPECT_EQ(page_.status().summary, list_.rows().at(0).anomalyText);

    // The ownership of the vehicle decides how severe a finding is: after this change the same gap
    // is an error, no longer a warning. It concerns both trips around the gap, so the filter shows
    // two.
    execute("UPDATE auta SET majitel = 2");
    selection_.notifyDataChanged();
    choosePeriod({});
    page_.alertClicked();
    EXPECT_EQ(distances(), (QStringList{"30", "50"}));
    EXPECT_FALSE(list_.rows().at(0).anomalyIsWarning);
    EXPECT_EQ(page_.status().alert, "Anomalies only: 2");

    // Without the check there are no findings to filter by, so the filter must go too.
    page_.setAnomalyCheck(false);
    EXPECT_FALSE(page_.state().filtered);
    EXPECT_EQ(page_.status().alert, "");
}

/// A logbook page as a user set it up, beside the main window's one.
struct LogbookSetUp {
    const char* name;
    Period period;
    std::function<void(TfraJizdy&)> arrange;
};

/// A page of its own, so that it follows a change on its own.
struct PageUnderTest {
    // The page is loaded before it is arranged, so that searching, sorting and filtering work on
    // its rows.
    PageUnderTest(db::Connection& db, int vehicle, const LogbookSetUp& setUp) : page(db, selection) {
        selection.set({vehicle, "Octavia"}, setUp.period);
        page.ensureLoaded();
        setUp.arrange(page);
    }

    // Asks whether the tree is hidden, not whether it is visible: a widget whose window was never
    // shown is not visible, while isHidden still tells which of the two grids the page has put
    // away.
    RecordGrid<TJizda>& grid() {
        RecordGrid<TJizda>& tree = test::Find<RecordGrid<TJizda>>(page, "VST");
        return tree.isHidden() ? test::Find<RecordGrid<TJizda>>(page, "VSTS") : tree;
    }

    // Declared before the page, which is built from it and is destroyed before it.
    Selection selection;
    TfraJizdy page;
};

TEST_F(Logbook, TakesUpEachKindOfChangeAsAFullReloadWould) {
    // In the order of departure: ids[0] is the 100 km trip, then those of 50, 30 and 20 km.
    const std::vector<int> ids = db::Transaction(db_).column<int>("SELECT id FROM jizdy ORDER BY datum_odjezdu");
    const int other = addVehicle("Fabia");
    // Captures by value, since the returned function is called after this one has ended.
    const auto sorted = [](const char* grid, int column, Qt::SortOrder order) {
        return [=](TfraJizdy& page) { test::Find<RecordGrid<TJizda>>(page, grid).setSort({column, order}); };
    };
    // The sixth entry, at index 5, is the tree that is pictured further below, so a new entry
    // belongs after it.
    const std::vector<LogbookSetUp> setUps{
        {"list", {}, [](TfraJizdy&) {}},
        {"list by distance", {}, sorted("VSTS", DistanceColumn, Qt::DescendingOrder)},
        {"list searched", {}, [](TfraJizdy& page) { page.search("brno"); }},
        {"list of a year, searched", {2026}, [](TfraJizdy& page) { page.search("brno"); }},
        {"anomalies of a year", {2026}, [](TfraJizdy& page) { page.toggleAnomaliesFilter(); }},
        {"tree by month", {}, [](TfraJizdy& page) { Click(page, "btnJizdyStrom"); }},
        {"tree of a year by driver, by origin",
         {2026},
         [&](TfraJizdy& page) {
             Click(page, "btnJizdyStrom");
             test::Choose(page, "cboSeskupitJizdy", "Driver");
             sorted("VST", 2, Qt::AscendingOrder)(page);
         }},
    };
    std::vector<std::unique_ptr<PageUnderTest>> pages;
    for (const LogbookSetUp& setUp : setUps)
        pages.push_back(std::make_unique<PageUnderTest>(db_, vehicle_, setUp));

    struct Change {
        const char* name;
        // Chosen on each page before the change, to see whether the choice survives it.
        int focused; ///< The trip that the user had chosen.
        std::function<DataChange()> make;
        // Whether the grid's model may be reset. Otherwise the rows have to be changed in place,
        // which keeps the user's choice.
        bool fillsAnew = false;
    };
    // The changes are made once each and add up: every entry finds the database as the ones before
    // left it.
    const std::vector<Change> changes{
        {"new trip in the gap", ids[1],
         [&] { return DataChange::trips(vehicle_, {addTrip(vehicle_, QDate(2026, 5, 2), 1150, 1158)}); }},
        {"edited reading, which moves the neighbour's finding", ids[2],
         [&] {
             // The next trip starts at 1190, so an end at 1195 gives it a finding, although the
             // notice names only the edited trip.
             execute("UPDATE jizdy SET tachometr_cil = 1195 WHERE id = :id", {{"id", ids[2]}});
             return DataChange::trips(vehicle_, {ids[2]});
         }},
        {"trip moved far back in time, out of its month and year", ids[3],
         [&] {
             execute("UPDATE jizdy SET datum_odjezdu = '2025-03-03 08:00:00', datum_prijezdu = '2025-03-03 09:00:00' "
                     "WHERE id = :id",
                     {{"id", ids[3]}});
             return DataChange::trips(vehicle_, {ids[3]});
         }},
        {"deleted trip", ids[0],
         [&] {
             execute("DELETE FROM jizdy WHERE id = :id", {{"id", ids[0]}});
             return DataChange::trips(vehicle_, {ids[0]});
         }},
        {"bulk edit", ids[1],
         [&] {
             execute("UPDATE jizdy SET ucel_jizdy = 'Porada', rid = NULL, odkud = 'Brno' WHERE id IN (:a, :b, :c)",
                     {{"a", ids[1]}, {"b", ids[2]}, {"c", ids[3]}});
             return DataChange::trips(vehicle_, {ids[1], ids[2], ids[3]});
         }},
        {"allowance of a trip", ids[1],
         [&] {
             execute("UPDATE jizdy SET celkova_nahrada = 120.35 WHERE id = :id", {{"id", ids[1]}});
             return DataChange::trips(vehicle_, {ids[1]});
         }},
        {"shorter trip that held the highest reading", ids[3],
         [&] {
             // Until now 1210 was the highest reading of the vehicle, which the summary shows, so
             // a lower one has to be noticed.
             execute("UPDATE jizdy SET tachometr_cil = 1205 WHERE id = :id", {{"id", ids[3]}});
             return DataChange::trips(vehicle_, {ids[3]});
         }},
        {"refuelling against which the trips are judged", ids[2],
         [&] {
             // No trip is touched here; only the judgement of the trips can change.
             addRefuelling(vehicle_, QDate(2026, 5, 20), 1300);
             return DataChange::refuellings(vehicle_);
         }},
        {"another vehicle's trip", ids[2],
         [&] { return DataChange::trips(other, {addTrip(other, QDate(2026, 5, 1), 5, 9)}); }, true},
        {"import of more trips than are read one by one", ids[2],
         [&] {
             std::vector<int> imported;
             const int driver = addDriver("Eva", "Malá");
             // Every third trip leaves from Zlín and every second has a driver, so the searched
             // and grouped pages get mixed rows. Each trip starts 5 km after the end of the one
             // before, so there are many findings too.
             for (int day = 0; day < 250; ++day)
                 imported.push_back(addTrip(vehicle_, QDate(2026, 7, 1).addDays(day), 2000 + day * 10, 2005 + day * 10,
                                            {{"odkud", QString(day % 3 ? "Brno" : "Zlín")},
                                             {"rid", day % 2 ? db::Value(driver) : db::Value()}}));
             return DataChange::trips(vehicle_, imported);
         }},
    };
    for (const Change& change : changes) {
        for (auto& shown : pages) {
            shown->grid().select(&TJizda::id, change.focused);
            shown->grid().expandAll();
        }
        // Made once and then told to every page, since making it again would change the database a
        // second time.
        const DataChange made = change.make();
        selection_.notifyDataChanged(made);
        page_.ensureLoaded();
        EXPECT_EQ(list_.shownRows(), db::Read(db_, LoadLogbook, vehicle_, true)) << change.name;
        if (&change == &changes.front())
            test::Snapshot(page_, "logbook-list-after-a-save");

        for (size_t index = 0; index < pages.size(); ++index) {
            PageUnderTest& shown = *pages[index];
            const std::string context = std::string(setUps[index].name) + ", " + change.name;
            // Null if the page's search or filter leaves the chosen trip out.
            const bool wasShown = shown.grid().current() != nullptr;
            int resets = 0;
            // Resets are counted only while the change is taken up. The connection is cut straight
            // afterwards because the function refers to a local variable.
            const QMetaObject::Connection counting =
                QObject::connect(shown.grid().model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
            shown.selection.notifyDataChanged(made);
            shown.page.ensureLoaded();
            QObject::disconnect(counting);
            EXPECT_EQ(resets > 0, change.fillsAnew) << context;

            // Loaded from the database after the change, this page is the measure for the one that
            // was merely told.
            PageUnderTest fresh(db_, vehicle_, setUps[index]);
            EXPECT_EQ(test::ShownLines(shown.grid()), test::ShownLines(fresh.grid())) << context;
            const std::vector<TJizda>& rows = shown.grid().rows();
            // The choice must survive if the trip was shown before and still is, unless the grid
            // was filled anew.
            const bool stillShown = std::ranges::find(rows, change.focused, &TJizda::id) != rows.end();
            if (wasShown && stillShown && !change.fillsAnew) {
                EXPECT_EQ(shown.grid().current() ? shown.grid().current()->id : 0, change.focused) << context;
            }
            if (&change == &changes.front() && index == 5) {
                shown.page.resize(1750, 400);
                test::Show(shown.page);
                test::Snapshot(shown.page, "logbook-tree-after-a-save");
                shown.page.hide();
            }
            // A chosen trip with a finding puts its text in place of the summary, and the fresh
            // page has no such choice.
            shown.grid().clearSelection();
            const PageStatus status = shown.page.status();
            const PageStatus expected = fresh.page.status();
            EXPECT_EQ(std::tie(status.summary, status.count, status.alert),
                      std::tie(expected.summary, expected.count, expected.alert))
                << context;
        }
    }
}

TEST_F(Logbook, JudgesAwkwardChangesAsAFullReloadWould) {
    const std::vector<int> ids = db::Transaction(db_).column<int>("SELECT id FROM jizdy ORDER BY datum_odjezdu");
    const int other = addVehicle("Fabia");
    // Bought after the first trip; a trip that arrives only in May overlaps every trip after it, and two trips leave
    // at one minute from one reading. One refuelling is made on the way, another contradicts the readings.
    execute("UPDATE auta SET koupeno = '2026-01-01', majitel = 1 WHERE id = :id", {{"id", vehicle_}});
    // On the road from 1 February to 10 May without a kilometre, so it overlaps trips that are not
    // next to it. A change to it can alter the findings of rows far away.
    const int longTrip = addTrip(vehicle_, WallTime({2026, 2, 1}, {8, 0}), 1100, 1100,
                                 {{"datum_prijezdu", WallTime({2026, 5, 10}, {18, 0})}, {"kam", "brno"}});
    // Leaves on the same day and from the same reading as the 30 km trip, so departure and reading
    // alone cannot settle the order of the two.
    const int twin = addTrip(vehicle_, QDate(2026, 5, 4), 1160, 1185, {{"odkud", "Vyškov"}});
    addRefuelling(vehicle_, QDate(2026, 5, 4), 1170);
    const int conflicting = addRefuelling(vehicle_, QDate(2026, 5, 20), 1100);
    selection_.notifyDataChanged();
    page_.ensureLoaded();

    const auto tripsChanged = [&](std::vector<int> changed) { return DataChange::trips(vehicle_, std::move(changed)); };
    // Carries out the change and returns the notice that belongs to it, so that the two cannot
    // drift apart in the table below.
    const auto edited = [&](const QString& set, int id) {
        execute("UPDATE jizdy SET " + set + " WHERE id = :id", {{"id", id}});
        return tripsChanged({id});
    };
    const auto refuellingsChanged = [&](const QString& sql) {
        execute(sql, {{"id", conflicting}});
        return DataChange::refuellings(vehicle_);
    };
    // Each trip covers 5 km and the next starts 10 km after its start: from 1240 they run 1240 to
    // 1245, then 1250 to 1255. So every trip has a gap beside it.
    const auto imported = [&](QDate from, int count, int reading) {
        std::vector<int> added;
        for (int day = 0; day < count; ++day)
            added.push_back(addTrip(vehicle_, from.addDays(day), reading + day * 10, reading + 5 + day * 10));
        return tripsChanged(added);
    };
    // As in the test before, each change starts from the result of the earlier ones. The long trip
    // is first shortened, then edited around and at last deleted, so the latest arrival moves
    // twice.
    const std::vector<std::pair<const char*, std::function<DataChange()>>> changes{
        {"new trip in the gap", [&] { return tripsChanged({addTrip(vehicle_, QDate(2026, 5, 2), 1150, 1158)}); }},
        {"new trip at the end", [&] { return tripsChanged({addTrip(vehicle_, QDate(2026, 7, 1), 1210, 1230)}); }},
        {"new trip at the start, before the purchase",
         [&] { return tripsChanged({addTrip(vehicle_, QDate(2025, 6, 1), 500, 600)}); }},
        {"a third trip at the same minute and reading",
         [&] {
             return tripsChanged({addTrip(vehicle_, QDate(2026, 5, 4), 1160, 1170, {{"kam", "Brno"}})});
         }},
        {"edited reading, which moves the neighbour's finding", [&] { return edited("tachometr_cil = 1195", ids[2]); }},
        {"readings only", [&] { return edited("tachometr_start = 1145, tachometr_cil = 1185", twin); }},
        {"trip moved far back in time",
         [&] {
             return edited("datum_odjezdu = '2026-01-15 08:00:00', datum_prijezdu = '2026-01-15 09:00:00'", ids[3]);
         }},
        {"deleted trip",
         [&] {
             execute("DELETE FROM jizdy WHERE id = :id", {{"id", ids[0]}});
             return tripsChanged({ids[0]});
         }},
        {"the trip that arrives last shortened",
         [&] { return edited("datum_prijezdu = '2026-05-03 12:00:00'", longTrip); }},
        {"bulk edit",
         [&] {
             execute("UPDATE jizdy SET ucel_jizdy = 'Porada', rid = NULL, odkud = 'Zlín' WHERE id IN (:a, :b, :c)",
                     {{"a", ids[1]}, {"b", ids[2]}, {"c", twin}});
             return tripsChanged({ids[1], ids[2], twin});
         }},
        {"the trip that arrives last deleted",
         [&] {
             execute("DELETE FROM jizdy WHERE id = :id", {{"id", longTrip}});
             return tripsChanged({longTrip});
         }},
        {"refuelling against which the trips are judged",
         [&] {
             addRefuelling(vehicle_, QDate(2026, 5, 20), 1300);
             return DataChange::refuellings(vehicle_);
         }},
        {"refuelling changed",
         [&] { return refuellingsChanged("UPDATE tankovani SET tachometr = 1120 WHERE id = :id"); }},
        {"refuelling deleted", [&] { return refuellingsChanged("DELETE FROM tankovani WHERE id = :id"); }},
        {"another vehicle's trip", [&] { return DataChange::trips(other, {addTrip(other, QDate(2026, 5, 1), 5, 9)}); }},
        {"import of a month", [&] { return imported(QDate(2026, 8, 1), 31, 1240); }},
        {"odometer exchange, told as a refuelling",
         [&] {
             addExchange(vehicle_, QDate(2026, 9, 15), 1400, 0);
             return DataChange::refuellings(vehicle_);
         }},
        {"import of more trips than are read one by one", [&] { return imported(QDate(2027, 1, 1), 250, 2000); }},
    };

    // The page takes up each change, and so does a logbook kept beside it, whose answer names every row it changed.
    KeptLogbook kept = db::Read(db_, LoadKeptLogbook, vehicle_, true);
    for (const auto& [name, makeChange] : changes) {
        const DataChange change = makeChange();
        selection_.notifyDataChanged(change);
        page_.ensureLoaded();
        const std::vector<TJizda> loaded = db::Read(db_, LoadLogbook, vehicle_, true);
        EXPECT_EQ(list_.shownRows(), loaded) << name;

        // A copy is needed because UpdateLogbook changes the kept logbook itself.
        const std::vector<TJizda> before = kept.trips;
        // A change of refuellings names no trips but makes the findings due again. Another
        // vehicle's trips are not passed on, so the update then has to leave this logbook as it
        // is.
        LogbookChange taken{.anomaliesDue = change.records == DataChange::Records::Refuellings};
        if (change.vehicleId == vehicle_ && change.records == DataChange::Records::Trips)
            taken.tripIds = change.ids;
        const LogbookUpdate update = db::Read(db_, UpdateLogbook, vehicle_, true, taken, kept);
        // Stops at the first difference, as the later updates start from this logbook.
        ASSERT_EQ(kept.trips, loaded) << name;
        // After a full reload the answer need not name single trips.
        if (update.reloaded)
            continue;
        for (const TJizda& trip : before) {
            const auto now = std::ranges::find(kept.trips, trip.id, &TJizda::id);
            // The search relies on the answer's ids being sorted. A trip that is not named must
            // still be there and be equal to its old self, or whoever redraws only the named rows
            // would show an outdated one.
            if (!std::ranges::binary_search(update.tripIds, trip.id)) {
                EXPECT_TRUE(now != kept.trips.end() && *now == trip) << name << ": trip " << trip.id;
            }
        }
    }
}

/// How a user left a page: each is set again before a change, and a page loaded afresh is set up alike.
struct Arrangement {
    bool tree = false;
    QString grouping = "Year and month";
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    QString search;
    bool anomaliesOnly = false;
    Period period;

    // Puts the page into this state whatever state it was in. The period goes first, because
    // choosing one drops a filter that was set before. An empty search clears the previous one.
    void apply(TfraJizdy& page, Selection& selection) const {
        selection.setPeriod(period);
        page.ensureLoaded();
        Click(page, tree ? "btnJizdyStrom" : "btnJizdySeznam");
        if (tree)
            test::Choose(page, "cboSeskupitJizdy", grouping);
        test::Find<RecordGrid<TJizda>>(page, tree ? "VST" : "VSTS").setSort({sortColumn, order});
        page.search(search);
        // The toggle would switch the filter on if it were off, so the alert is asked first
        // whether only anomalies are shown.
        if (anomaliesOnly)
            page.showOnlyAnomalies();
        else if (page.status().alert.startsWith("Anomalies only"))
            page.toggleAnomaliesFilter();
    }
};

// Makes 40 random changes for each of three seeds and checks the kept logbook and three
// differently arranged pages after every one. This reaches sequences that the written lists do not
// hold.
TEST_F(Logbook, TakesUpARandomRunOfChangesAsAFullReloadWould) {
    const int other = addVehicle("Fabia");
    const std::vector<Arrangement> arrangements{
        {},
        {.sortColumn = DistanceColumn, .order = Qt::DescendingOrder},
        {.search = "brno"},
        {.anomaliesOnly = true},
        {.tree = true},
        {.tree = true, .grouping = "Driver", .period = {2026}},
        {.tree = true, .grouping = "Purpose", .sortColumn = 2, .anomaliesOnly = true},
        {.period = {2026, 5}},
    };
    const QStringList places{"Brno", "Praha", "Zlín", "brno ", ""};

    // The seeds are fixed, so the same build repeats a failing run; the message names seed and
    // step.
    for (const unsigned seed : {1U, 2U, 3U}) {
        std::mt19937 random(seed);
        // Both ends are included.
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
        const auto tripIds = [&] {
            // Asked anew each time, as the steps add and remove trips. The order by id keeps a
            // picked position bound to the same trip when the run is repeated.
            return db::Transaction(db_).column<int>("SELECT id FROM jizdy WHERE aid = :aid ORDER BY id",
                                                    {{"aid", vehicle_}});
        };
        const auto anyTrip = [&] {
            const std::vector<int> ids = tripIds();
            // 0 stands for no trip. Changes made with it touch no row, and the notice then names a
            // trip that does not exist, which the update has to bear.
            return ids.empty() ? 0 : ids[pick(0, static_cast<int>(ids.size()) - 1)];
        };
        const auto moment = [&] {
            // Full quarters of an hour within about thirteen months, so departures lie close
            // together and overlaps are likely.
            return WallTime(QDate(2025, 11, 1).addDays(pick(0, 400)), {pick(0, 23), pick(0, 3) * 15});
        };
        const auto newTrip = [&] {
            // The reading does not follow from the date, so neighbours often contradict each other
            // and most kinds of finding come up. Amounts in quarters are exact in binary, which
            // keeps the sums comparable.
            const int start = pick(900, 1600);
            return addTrip(vehicle_, moment(), start, start + pick(0, 60),
                           {{"odkud", places[pick(0, 4)]},
                            {"kam", places[pick(0, 4)]},
                            {"typ_jizdy", pick(0, 1)},
                            {"celkova_nahrada", pick(0, 500) / 4.0}});
        };
        const auto refuellingIds = [&] {
            return db::Transaction(db_).column<int>("SELECT id FROM tankovani WHERE aid = :aid", {{"aid", vehicle_}});
        };

        // Each change as the editors tell it.
        const std::vector<std::pair<const char*, std::function<DataChange()>>> kinds{
            {"new trip", [&] { return DataChange::trips(vehicle_, {newTrip()}); }},
            {"new trip tied with another",
             [&] {
                 // Copies departure and both readings of a trip, so only something else, such as
                 // the id, can order the two.
                 const int tied = anyTrip();
                 if (!tied)
                     return DataChange::trips(vehicle_, {newTrip()});
                 const db::Parameters of{{"id", tied}};
                 return DataChange::trips(
                     vehicle_,
                     {addTrip(vehicle_, scalar<QDateTime>("SELECT datum_odjezdu FROM jizdy WHERE id = :id", of),
                              scalar("SELECT tachometr_start FROM jizdy WHERE id = :id", of),
                              scalar("SELECT tachometr_cil FROM jizdy WHERE id = :id", of))});
             }},
            {"edited readings",
             [&] {
                 const int id = anyTrip();
                 const int start = pick(900, 1600);
                 // The end can lie up to 5 km below the start, which makes the trip itself
                 // invalid.
                 execute("UPDATE jizdy SET tachometr_start = :s, tachometr_cil = :e WHERE id = :id",
                         {{"s", start}, {"e", start + pick(-5, 60)}, {"id", id}});
                 return DataChange::trips(vehicle_, {id});
             }},
            {"trip moved far in time, sometimes over others",
             [&] {
                 const int id = anyTrip();
                 const QDateTime departure = moment();
                 // About one move in three makes the trip last 1 to 20 days, so that it can
                 // overlap several others; the rest last an hour.
                 execute("UPDATE jizdy SET datum_odjezdu = :d, datum_prijezdu = :a WHERE id = :id",
                         {{"d", departure},
                          {"a", departure.addSecs(pick(1, 3) == 1 ? 86400 * pick(1, 20) : 3600)},
                          {"id", id}});
                 return DataChange::trips(vehicle_, {id});
             }},
            {"deleted trip",
             [&] {
                 const int id = anyTrip();
                 execute("DELETE FROM jizdy WHERE id = :id", {{"id", id}});
                 return DataChange::trips(vehicle_, {id});
             }},
            {"trip moved to another vehicle",
             [&] {
                 const int id = anyTrip();
                 // The row still exists but no longer belongs to this vehicle, so for this logbook
                 // the change is the same as a deletion.
                 execute("UPDATE jizdy SET aid = :other WHERE id = :id", {{"other", other}, {"id", id}});
                 return DataChange::trips(vehicle_, {id});
             }},
            {"bulk edit",
             [&] {
                 // The trips are drawn one by one, so the notice can hold an id twice and in any
                 // order.
                 std::vector<int> ids;
                 for (int count = pick(2, 5); count > 0; --count)
                     ids.push_back(anyTrip());
                 for (const int id : ids) {
                     execute("UPDATE jizdy SET odkud = :o, ucel_jizdy = :p, typ_jizdy = :t, celkova_nahrada = :c "
                             "WHERE id = :id",
                             {{"o", places[pick(0, 4)]},
                              {"p", pick(0, 1) ? "Porada" : "Servis"},
                              {"t", pick(0, 1)},
                              {"c", pick(0, 800) / 8.0},
                              {"id", id}});
                 }
                 return DataChange::trips(vehicle_, ids);
             }},
            {"import",
             [&] {
                 std::vector<int> ids;
                 // About one import in three brings 205 trips, the others 3 to 12, so that both
                 // large and small notices are taken up.
                 for (int count = pick(1, 3) == 1 ? 205 : pick(3, 12); count > 0; --count)
                     ids.push_back(newTrip());
                 return DataChange::trips(vehicle_, ids);
             }},
            {"new refuelling",
             [&] {
                 addRefuelling(vehicle_, moment().date(), pick(900, 1700), pick(5, 60));
                 return DataChange::refuellings(vehicle_);
             }},
            {"refuelling changed or deleted",
             [&] {
                 const std::vector<int> ids = refuellingIds();
                 // With nothing to change, the notice is sent all the same and must do no harm.
                 if (ids.empty())
                     return DataChange::refuellings(vehicle_);
                 const int id = ids[pick(0, static_cast<int>(ids.size()) - 1)];
                 if (pick(0, 1))
                     execute("DELETE FROM tankovani WHERE id = :id", {{"id", id}});
                 else
                     execute("UPDATE tankovani SET tachometr = :t WHERE id = :id",
                             {{"t", pick(900, 1700)}, {"id", id}});
                 return DataChange::refuellings(vehicle_, {id});
             }},
            {"odometer exchange",
             [&] {
                 addExchange(vehicle_, moment().date(), pick(1000, 1600), pick(0, 100));
                 return DataChange::refuellings(vehicle_);
             }},
            {"ownership and dates",
             [&] {
                 // No trip or refuelling changes here, but the findings depend on the owner and
                 // the purchase date. The date is emptied about half of the time.
                 execute("UPDATE auta SET majitel = :m, koupeno = :k WHERE id = :id",
                         {{"m", scalar(pick(0, 1) ? "SELECT MIN(id) FROM majitele" : "SELECT MAX(id) FROM majitele")},
                          {"k", pick(0, 1) ? db::Value(moment().date()) : db::Value()},
                          {"id", vehicle_}});
                 return DataChange();
             }},
        };

        // Gives the trips some readings to be judged against from the first step on.
        for (int index = 0; index < 3; ++index)
            addRefuelling(vehicle_, moment().date(), pick(900, 1700));
        std::vector<std::unique_ptr<PageUnderTest>> pages;
        std::vector<const Arrangement*> arranged;
        std::vector<char> onlyAnomalies(3);
        for (int index = 0; index < 3; ++index) {
            arranged.push_back(&arrangements[pick(0, static_cast<int>(arrangements.size()) - 1)]);
            // The pages start plain, since each step applies the arrangement before it makes its
            // change.
            pages.push_back(std::make_unique<PageUnderTest>(db_, vehicle_, LogbookSetUp{"random", {}, [](auto&) {}}));
        }
        KeptLogbook kept = db::Read(db_, LoadKeptLogbook, vehicle_, true);

        for (int step = 0; step < 40; ++step) {
            // Now and then a page is set up otherwise before the change.
            const int rearranged = pick(0, 5);
            // A number from 0 to 5 meets one of the three pages in about half of the steps;
            // otherwise every page keeps its arrangement.
            if (rearranged < std::ssize(pages))
                arranged[rearranged] = &arrangements[pick(0, static_cast<int>(arrangements.size()) - 1)];
            for (size_t index = 0; index < pages.size(); ++index) {
                arranged[index]->apply(pages[index]->page, pages[index]->selection);
                // Only anomalies stay shown while there are any, so a page loaded afresh shows them alike only if
                // this one does.
                onlyAnomalies[index] = pages[index]->page.status().alert.startsWith("Anomalies only");
                pages[index]->grid().expandAll();
                // A random row is chosen so that the change also meets a page with a selection. An
                // empty page has none to choose.
                if (const std::vector<TJizda>& rows = pages[index]->grid().rows(); !rows.empty())
                    pages[index]->grid().select(&TJizda::id, rows[pick(0, static_cast<int>(rows.size()) - 1)].id);
            }

            const auto& [name, make] = kinds[pick(0, static_cast<int>(kinds.size()) - 1)];
            const DataChange change = make();
            const std::string context = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", " + name;

            const std::vector<TJizda> loaded = db::Read(db_, LoadLogbook, vehicle_, true);
            // Kept as it was before the update, to check afterwards which trips the answer leaves
            // unnamed.
            const std::vector<TJizda> before = kept.trips;
            LogbookChange taken{.anomaliesDue = change.records == DataChange::Records::Refuellings};
            if (change.records == DataChange::Records::Trips)
                taken.tripIds = change.ids;
            const LogbookUpdate update = db::Read(db_, UpdateLogbook, vehicle_, true, taken, kept);
            ASSERT_EQ(kept.trips, loaded) << context;
            if (!update.reloaded) {
                for (const TJizda& trip : before) {
                    const auto now = std::ranges::find(kept.trips, trip.id, &TJizda::id);
                    if (!std::ranges::binary_search(update.tripIds, trip.id)) {
                        EXPECT_TRUE(now != kept.trips.end() && *now == trip) << context << ": trip " << trip.id;
                    }
                }
            }

            for (size_t index = 0; index < pages.size(); ++index) {
                PageUnderTest& shown = *pages[index];
                shown.selection.notifyDataChanged(change);
                shown.page.ensureLoaded();
                PageUnderTest fresh(db_, vehicle_, LogbookSetUp{"random", {}, [](auto&) {}});
                // The arrangement is copied because its anomaly filter is replaced by what the
                // page really showed before the change.
                Arrangement alike = *arranged[index];
                alike.anomaliesOnly = onlyAnomalies[index];
                alike.apply(fresh.page, fresh.selection);
                // Ends the test at the first difference, since the same pages go on into the next
                // step.
                ASSERT_EQ(test::ShownLines(shown.grid()), test::ShownLines(fresh.grid()))
                    << context << ", page " << index;
                shown.grid().clearSelection();
                const PageStatus status = shown.page.status();
                const PageStatus expected = fresh.page.status();
                ASSERT_EQ(std::tie(status.summary, status.count, status.alert),
                          std::tie(expected.summary, expected.count, expected.alert))
                    << context << ", page " << index;
            }
        }
        // Clears what this seed left, the trips moved to the other vehicle included. The first
        // seed starts with the fixture's four trips, the later ones with an empty logbook.
        execute("DELETE FROM jizdy");
        execute("DELETE FROM tankovani");
        execute("DELETE FROM vymena_tacho");
    }
}

// Renames a column to make the reading fail in the middle of an update. The kept logbook must come
// out unchanged, while the page reports the failure and shows nothing. Once the column is back,
// both have to recover.
TEST_F(Logbook, AFailedUpdateLeavesTheKeptLogbookAsItWasAndTheNextChangeShowsEveryTrip) {
    const std::vector<int> ids = db::Transaction(db_).column<int>("SELECT id FROM jizdy ORDER BY datum_odjezdu");
    KeptLogbook kept = db::Read(db_, LoadKeptLogbook, vehicle_, true);
    const std::vector<TJizda> before = kept.trips;
    const int added = addTrip(vehicle_, QDate(2026, 5, 2), 1150, 1158);
    execute("ALTER TABLE jizdy ALTER COLUMN poznamka TO poznamka_jinde");

    // The notice is valid; only the query fails. The logbook must be left whole, so that the same
    // trip can be handed over again later.
    EXPECT_ANY_THROW(db::Read(db_, UpdateLogbook, vehicle_, true, LogbookChange{.tripIds = {added}}, kept));
    EXPECT_EQ(kept.trips, before);
    selection_.notifyDataChanged(DataChange::trips(vehicle_, {added}));
    page_.ensureLoaded();
    const QStringList messages = user_.takeMessages();
    EXPECT_TRUE(!messages.isEmpty() && messages.last().contains(lng::Dialogs("CantObtainData").text()))
        << qPrintable(messages.join('\n'));
    EXPECT_TRUE(list_.isEmpty());

    execute("ALTER TABLE jizdy ALTER COLUMN poznamka_jinde TO poznamka");
    execute("UPDATE jizdy SET tachometr_cil = 1195 WHERE id = :id", {{"id", ids[2]}});
    // The first trip never reached the kept logbook, so it is named again together with the new
    // change.
    db::Read(db_, UpdateLogbook, vehicle_, true, LogbookChange{.tripIds = {added, ids[2]}}, kept);
    const std::vector<TJizda> loaded = db::Read(db_, LoadLogbook, vehicle_, true);
    EXPECT_EQ(kept.trips, loaded);
    // The page is told only of the later change, yet it must show the earlier trip too. After a
    // failure it cannot build on the rows it had.
    selection_.notifyDataChanged(DataChange::trips(vehicle_, {ids[2]}));
    page_.ensureLoaded();
    EXPECT_EQ(list_.shownRows(), loaded);
    PageUnderTest fresh(db_, vehicle_, {"list", {}, [](TfraJizdy&) {}});
    EXPECT_EQ(page_.status().alert, fresh.page.status().alert);
    EXPECT_EQ(page_.status().count, fresh.page.status().count);
}

TEST_F(Logbook, TheHintOfATripHoldsEachOfItsFindings) {
    // Leaves while the trip before it is on the road, and at another reading than where it ended.
    addTrip(vehicle_, WallTime({2026, 6, 1}, {8, 30}), 1250, 1300);
    selection_.notifyDataChanged();
    choosePeriod({2026, 6});
    const QString hint = list_.model()->index(0, 0).data(Qt::ToolTipRole).toString();
    // The hint is rich text, so a document turns it into plain lines, one for each finding.
    QTextDocument shown;
    shown.setHtml(hint);
    EXPECT_EQ(shown.toPlainText().split('\n').size(), 2) << qPrintable(hint);
    // Plain text gives the no-break spaces that group the readings as ordinary ones.
    EXPECT_EQ(shown.toPlainText(), QString(list_.rows().at(0).anomalyText).replace(QChar::Nbsp, u' '));
}

TEST_F(Logbook, TreeGroupsByTimeOrByKey) {
    Click(page_, "btnJizdyStrom");
    // Each group shows its sum above its trips: 100 for 2026, then June with 20 and its trip of
    // 20, May with 30 and 30, April with 50 and 50. After that 2025, its December and its trip
    // each give 100.
    EXPECT_EQ(ColumnTexts(tree_, DistanceColumn).join(' '), "100 20 20 30 30 50 50 100 100 100");
    // Only the latest year starts open.
    EXPECT_TRUE(tree_.isExpanded(tree_.model()->index(0, 0)));
    EXPECT_FALSE(tree_.isExpanded(tree_.model()->index(1, 0)));

    test::Choose(page_, "cboSeskupitJizdy", "Driver");
    QStringList headings;
    for (const OutlineEntry& entry : tree_.outline()) {
        if (entry.group)
            headings << entry.group->caption;
    }
    // The trips without a driver share one group, and within each driver the trips are grouped by
    // year.
    EXPECT_EQ(headings.join('/'), "Čeněk Adam/2026/Jan Novák/2025/Not specified/2026");
    tree_.expandAll();
    test::Snapshot(page_, "logbook-tree");
}

TEST_F(Logbook, NewCopiedAndDeletedTrips) {
    // Row 2 is the 50 km trip, which ends at 1150. A new trip continues from the chosen one, not
    // from the highest reading of 1210. The editor is left without OK, so nothing is stored.
    list_.selectRow(2);
    user_.willUse<TfmJizdyEdit>([](TfmJizdyEdit& editor) { EXPECT_EQ(test::TextOf(editor, "ledTachoStart"), "1150"); });
    page_.createRecord();

    QTest::keyClick(&list_, Qt::Key_C, Qt::ControlModifier);
    // The copied trip is pasted after the vehicle has changed, so it must land in the logbook of
    // the second one.
    selection_.setVehicle({addVehicle("Fabia"), "Fabia"});
    user_.willUse<TfmJizdyEdit>([](TfmJizdyEdit& editor) { Click(editor, "btOk"); });
    QTest::keyClick(&list_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(distances(), QStringList{"50"});
    ASSERT_NE(list_.current(), nullptr);
    EXPECT_EQ(list_.current()->distance(), 50);

    selection_.setVehicle({vehicle_, "Octavia"});
    page_.ensureLoaded();
    list_.selectAll();
    // The books are closed up to the end of 2025, and the selection holds a trip from 30 December.
    // One locked trip stops the whole deletion with a single message, so the four trips and the
    // pasted one remain.
    execute("UPDATE auta SET datum_uzaverky = '2025-12-31'");
    page_.deleteRecords();
    EXPECT_EQ(user_.takeMessages().size(), 1);
    EXPECT_EQ(count("jizdy"), 5);

    // The year 2026 leaves the locked trip out of the selection. Three trips go, and the locked
    // one and the copy on the other vehicle stay.
    choosePeriod({2026});
    list_.selectAll();
    user_.willAnswerYes();
    page_.deleteRecords();
    EXPECT_EQ(count("jizdy"), 2);
}

TEST_F(Logbook, ExportsHoldWhatTheTreeShows) {
    Click(page_, "btnJizdyStrom");
    choosePeriod({2026});
    page_.report(Format::Csv);
    const QStringList lines =
        QString(ReadFile(ExportDir() + "Logbook of Octavia (15-06-2026 12-00-00).csv")).split("\r\n");
    // The heading, three trips and the empty rest after the last line break. The groups of the
    // tree add no lines.
    EXPECT_EQ(lines.size(), 5);
    // The oldest trip comes last. Quotes inside a field are doubled, as CSV demands, while the
    // angle brackets stay as they are.
    EXPECT_EQ(lines.value(3),
              QString(R"("30.04.2026 23:30";"01.05.2026 00:30";"Brno";"Vyškov";"";"";"Petr Dvořák";"Jednání";)"
                      R"("Business";"""Žlutý"" <balík>";"1100";"1150";"50")"));

    // Here the brackets have to be escaped, and both the finding and the year's group show in the
    // class of their row.
    EXPECT_THAT(ReadFile(exported(Format::Html)).toStdString(),
                AllOf(HasSubstr("&lt;balík&gt;"), HasSubstr("<tr class=\"row-warning\">"),
                      HasSubstr("<tr class=\"row-year\">"), HasSubstr("<strong>3</strong>")));

    // The search leaves the trips from Brno and Brno-Sever. The sheet names period and search
    // above the table and holds the reading of 1210 as a number, not as text.
    page_.search("brno");
    const test::SheetContent sheet = test::ReadWorkbook(exported(Format::Xlsx)).at(0);
    EXPECT_EQ(sheet["A2"].text(), "Year: 2026, Month: All; Search for: brno");
    EXPECT_EQ(sheet["M4"].text(), "Distance (km)");
    EXPECT_EQ(sheet["L7"].number(), 1210);
    EXPECT_EQ(sheet["L10"].color, "FF0000");
}

TEST_F(Logbook, PaperOutputsWaitForTheCheck) {
    std::vector<DateRange> checked;
    int shown = 0;
    // Stands in for the real check: it notes the days it is asked about and reports one error each
    // time, so that the page has to ask the user.
    const auto validate = [&](int, DateRange days) {
        checked.push_back(days);
        return LogbookPreCheck::Counts{.errors = 1};
    };
    page_.setPreCheck({validate, [&](int, DateRange) { ++shown; }});
    // Answer 0 opens the findings and gives up the output, answer 1 goes on in spite of the error.
    user_.willAnswer(0);
    EXPECT_EQ(exported(Format::Pdf), "");
    EXPECT_EQ(shown, 1);

    choosePeriod({2026});
    user_.willAnswer(1);
    const QString pdf = exported(Format::Pdf);
    EXPECT_THAT(test::PdfText(pdf).toStdString(), HasSubstr("Total: 3 items 100"));
    // Without a period the check runs from the first trip's day to the last one's. For the current
    // year it starts on 1 January and ends today, as the year is not over.
    EXPECT_EQ(checked, (std::vector<DateRange>{{{2025, 12, 30}, {2026, 6, 1}}, {{2026, 1, 1}, Today()}}));

    page_.setPreCheck({});
    // With Shift held, the printout first asks for its set of columns. The answer is queued before
    // the report starts, and so is the file to print to.
    user_.heldKeys = Qt::ShiftModifier;
    user_.willAnswer(2);
    test::WillPrintTo(user_, path("printed.pdf"));
    page_.report(Format::Print);
    EXPECT_THAT(test::PdfText(path("printed.pdf")).toStdString(),
                AllOf(HasSubstr("Čeněk Adam Private"), HasSubstr("<balík>"), HasSubstr("Total: 3 items 100")));
}

/// Each set of columns that the printout offers leaves the distance's caption and unit on one line.
TEST_F(Logbook, EveryPrintLayoutKeepsTheDistanceCaptionWhole) {
    // The number is the answer that picks the layout in the question, the name serves only for the
    // message.
    const std::pair<int, const char*> layouts[]{
        {3, "standard"}, {0, "driver and type"}, {1, "customer and note"}, {2, "detailed"}};
    for (const QString language : {"english", "czech"}) {
        SetCurrentLanguage(language);
        for (const auto& [answer, name] : layouts) {
            user_.heldKeys = Qt::ShiftModifier;
            user_.willAnswer(answer);
            test::WillPrintTo(user_, path("printed.pdf"));
            page_.report(Format::Print);
            // Gives an empty text if nothing was printed, so the check fails with a message
            // instead of reading past the end.
            const QString firstPage = test::PdfPages(path("printed.pdf")).value(0);
            // The caption is asked for in the language just set. If it were broken over two lines,
            // the page would not hold it in one piece.
            EXPECT_TRUE(firstPage.contains(TripDistanceCaption())) << language << ", " << name << ":\n" << firstPage;
        }
    }
    SetCurrentLanguage("english");
}

TEST_F(Logbook, PrintsYearsOfTripsAsOnePdf) {
    // Enough for the browser to print the logbook in three parts.
    const int added = 3 * report::RecordsPerPdfPart();
    // One transaction for all the rows. It is committed before the page is told, so that the page
    // can read them.
    db::Transaction tx(db_);
    for (int trip = 0; trip < added; ++trip) {
        // Two trips a day, at 8:00 and 12:00, each starting 10 km after the start of the one
        // before.
        tx.insert("jizdy",
                  test::NumberedTrip(vehicle_, WallTime(QDate(2018, 1, 1).addDays(trip / 2), {8 + trip % 2 * 4, 0}),
                                     2000 + trip * 10, trip));
    }
    tx.commit();
    selection_.notifyDataChanged();

    const QString pdf = exported(Format::Pdf);
    ASSERT_FALSE(pdf.isEmpty()) << user_.takeMessages().join('\n').toStdString();
    const QStringList pages = test::PdfPages(pdf);
    ASSERT_GT(pages.size(), 100);
    // Every page repeats the column headings but only one carries the title, so the joined parts
    // must read as a single document.
    EXPECT_EQ(pages.filter("Departure From To Purpose").size(), pages.size());
    EXPECT_EQ(pages.filter("Logbook of Octavia").size(), 1);
    // The four trips of the fixture add 200 km to the 10 km of each new trip. The total must cover
    // all parts, not just the last one.
    EXPECT_THAT(pages.last().toStdString(), HasSubstr(QString("Total: %1 items %2")
                                                          .arg(GroupedCount(added + 4).replace(QChar::Nbsp, u' '))
                                                          .arg(added * 10 + 200)
                                                          .toStdString()));
    const QString text = pages.join(' ');
    // Newest first, across the joins too.
    EXPECT_LT(text.indexOf(" Place 2000 "), text.indexOf(" Place 1999 "));
    EXPECT_LT(text.indexOf(" Place 501 "), text.indexOf(" Place 500 "));
    // A trip lost or printed twice where two parts meet would change this count.
    EXPECT_EQ(text.count(QRegularExpression("Place \\d+ ")), added);
}

} // namespace
} // namespace karvon
