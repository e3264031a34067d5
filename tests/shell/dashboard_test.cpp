/*
 * Seeds a database with vehicles, trips, costs and deadlines, lets the shell window show them on
 * its dashboard, and checks the texts that reach the labels and the timeline. The tests share one
 * fixture: rows go in first, start() follows, and rows written later need refresh() or a change
 * notification before the labels are read. Most expectations rest on fixed dates around June 2026
 * and on odometer readings chosen to fall just inside or outside a limit. The last test leaves the
 * window aside and lays out an alert strip on pages of its own.
 */
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "shell/dashboard/alert_strip.h"
#include "shell/dashboard/dashboard_page.h"
#include "shell/shell_test.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTest>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

class Dashboard : public ShellTest {
protected:
    auto& timeline() { return Find<RecordGrid<TDashboardZaznam>>(*window_, "VSTTimeline"); }
    QString alert() { return TextOf(*window_, "lblUpozorneniText"); }
    bool shows(const QString& control) { return Find(*window_, control).isVisible(); }

    // An odometer of 0 stands for no distance limit: "A day too far" is stored with 0 for a car at
    // 10,000 km and must still raise no alert.
    void addInspection(int vehicle, const QString& text, QDate date, int odometer = 0) {
        addRow("prohlidky", {{"aid", vehicle}, {"popis", text}, {"datum", date}, {"tachometr", odometer}});
    }

    // The dates run from newest to oldest, and several tests rely on that order, on the two trips
    // of 200 km each and on the exchange being the oldest event. Changing a date or an amount here
    // changes the texts expected further down.
    int addEventsOfEveryKind() {
        const int car = addVehicle("Octavia", {{"vyrobeno", 2019}, {"motorizace", 1498}});
        addRefuelling(car, {2026, 6, 14}, 150'400, 40);
        addTrip(car, QDate(2026, 6, 13), 150'200, 150'400);
        addTrip(car, QDate(2026, 6, 12), 150'000, 150'200);
        addExpense(car, {2026, 6, 11}, 1250.5, {{"popis", "Mytí | vosk"}});
        addRow("historie_servis",
               {{"aid", car}, {"datum", QDate(2026, 6, 10)}, {"tachometr", 149'000}, {"typ", 1}, {"popis", "STK"}});
        addRow("pneu", {{"aid", car},
                        {"datum", QDate(2026, 5, 15)},
                        {"tachometr", 148'000},
                        {"typ_pneu", 2},
                        {"poznamka", "nové"}});
        addExchange(car, {2026, 5, 14}, 150'000, 0);
        return car;
    }

    // Lies beyond the date horizon, so a deadline set to this day can come near by its odometer
    // alone.
    const QDate later_{2027, 1, 1};
};

TEST_F(Dashboard, CountsDeadlinesUpToBothHorizons) {
    const int car = addVehicle();
    addTrip(car, QDate(2026, 6, 1), 9'900, 10'000);
    // The trip leaves the car at 10,000 km. These two deadlines miss by the smallest step: 23 June
    // is one day past the last day that counts, and 10,501 km is 501 km away where 500 still
    // counts.
    addInspection(car, "A day too far", {2026, 6, 23});
    addInspection(car, "A kilometre too far", later_, 10'501);
    start();
    EXPECT_EQ(alert(), lng::Dialogs("DashAllOk").text());
    EXPECT_FALSE(shows("btnVyresitUpozorneni"));

    addInspection(car, "Emise", {2026, 6, 22});
    refresh();
    EXPECT_EQ(alert(), lng::Dialogs("DashWarning").text() + ": Emise");

    // Exactly 500 km ahead, so it counts. With "Emise" still open there are two deadlines, and the
    // text changes from naming the one to giving their number.
    addInspection(car, "STK", later_, 10'500);
    refresh();
    EXPECT_EQ(alert(), lng::Dialogs("DashMultipleWarnings").format(2));

    bool resolved = false;
    window_->bind(Command::CheckDeadlines, [&] { resolved = true; });
    Click(*window_, "btnVyresitUpozorneni");
    EXPECT_TRUE(resolved);
}

TEST_F(Dashboard, JudgesOtherVehiclesByTheirPresentOdometer) {
    addVehicle("Astra");
    const int exchanged = addVehicle("Exchanged");
    addRefuelling(exchanged, {2026, 1, 1}, 200'000);
    // After the exchange the odometer stands at 0, so the deadline at 15,000 km is far off. Judged
    // by the highest reading, 200,100 km, it would count as overdue and the vehicle would join the
    // list.
    addExchange(exchanged, {2026, 2, 1}, 200'100, 0);
    addInspection(exchanged, "STK", later_, 15'000);
    // Long overdue, yet a vehicle with vyrazeno set must not be listed.
    addInspection(addVehicle("Retired", {{"vyrazeno", 1}}), "STK", {2020, 1, 1});
    addInspection(addVehicle("Due by date"), "STK", {2026, 6, 1});
    const int driven = addVehicle("Due by distance");
    // 14,600 km leaves 400 km to the deadline, inside the 500 km horizon.
    addRefuelling(driven, {2026, 1, 1}, 14'600);
    addInspection(driven, "STK", later_, 15'000);
    start();
    EXPECT_EQ(alert(), lng::Dialogs("DashCurrentVehicleOk").text());
    // The colon in the expected ending proves that no other vehicle is named before these two.
    EXPECT_TRUE(TextOf(*window_, "lblOstatniVozidla").endsWith(": Due by date, Due by distance"));
}

TEST_F(Dashboard, TheBellPrefersTheVehiclesOwnNotes) {
    const int car = addVehicle();
    const auto addNote = [&](db::Value vehicle, QDate due, bool done) {
        addRow("poznamky",
               {{"aid", vehicle}, {"termin", due}, {"vyrizeno", done}, {"datum", Today()}, {"poznamka", "x"}});
        refresh();
    };
    start();
    // Neither note may ring: the first is due but done, the second is open but has no due date.
    addNote(car, Today(), true);
    addNote(car, {}, false);
    EXPECT_FALSE(shows("btnPripominky"));
    // An empty vehicle makes the note a general one. Two of these give "2"; once the car has a due
    // note of its own, the count drops to "1" because the general ones are no longer added.
    addNote({}, Today(), false);
    addNote({}, Today(), false);
    EXPECT_EQ(TextOf(*window_, "btnPripominky"), "2");
    addNote(car, Today(), false);
    EXPECT_EQ(TextOf(*window_, "btnPripominky"), "1");
}

TEST_F(Dashboard, TakesUpEachKindOfChangeAsAFullReloadWould) {
    const int car = addEventsOfEveryKind();
    const int astra = addVehicle("Astra");
    addTrip(astra, QDate(2026, 6, 1), 9'000, 9'400);
    // Both deadlines start 600 km away, just outside the horizon: 10,000 against 9,400 here and
    // 151,000 against 150,400 for the other car. The trips added later cut this to 300 and 400 km,
    // so both alert labels have to change.
    addInspection(astra, "STK", later_, 10'000);
    addInspection(car, "Emise", later_, 151'000);
    const int linked = addExpense(car, {2026, 6, 9}, 800, {{"popis", "Brzdy"}});
    // The repair points to the expense through vid, so a later change of price reported for the
    // expense alone may also concern the repair's row.
    addRow("opravy", {{"aid", car}, {"datum", QDate(2026, 6, 9)}, {"popis", "Brzdy"}, {"vid", linked}});
    start();
    window_->selectVehicle(car);
    Choose(*window_, "cboObdobi", lng::Other("All_Vse"));
    // Kept so that the end of the test can prove the labels moved; the page comparisons alone
    // would also pass if neither page ever reacted.
    const QStringList before{alert(), TextOf(*window_, "lblOstatniVozidla")};
    // Flattens a page into comparable lines. A missing price or odometer becomes -1, which keeps
    // it distinct from a real 0.
    const auto shown = [](QWidget& page) {
        QStringList lines{TextOf(page, "lblUpozorneniText"), TextOf(page, "lblOstatniVozidla")};
        for (const TDashboardZaznam& event : Find<RecordGrid<TDashboardZaznam>>(page, "VSTTimeline").rows())
            lines << FormatText("%d|%d|%s|%s|%s|%s", static_cast<int>(event.typ), event.zaznamId,
                                FormatDate(event.datum), event.popis, QString::number(event.castka.value_or(-1)),
                                QString::number(event.tachometr.value_or(-1)));
        return lines;
    };
    const int trip = scalar("SELECT MIN(id) FROM jizdy WHERE aid = :aid", {{"aid", car}});
    // Each entry writes to the database only when called, right before its notification, and
    // returns the change to announce. The effects add up, so every step starts from the data left
    // by the steps before it.
    const std::vector<std::pair<const char*, std::function<DataChange()>>> changes{
        {"new trip, which brings a deadline near",
         [&] { return DataChange::trips(car, {addTrip(car, QDate(2026, 6, 15), 150'400, 150'600)}); }},
        {"edited trip",
         [&] {
             execute("UPDATE jizdy SET kam = 'Zlín' WHERE id = :id", {{"id", trip}});
             return DataChange::trips(car, {trip});
         }},
        {"refuellings, not named",
         [&] {
             execute("UPDATE tankovani SET litru = 35 WHERE aid = :aid", {{"aid", car}});
             return DataChange::refuellings(car);
         }},
        {"expense of a repair",
         [&] {
             execute("UPDATE vydaje SET cena = 950 WHERE id = :id", {{"id", linked}});
             return DataChange::expenses(car, {linked});
         }},
        {"deleted expense",
         [&] {
             // The id has to be read before the row is deleted, since the notification still names
             // it.
             const int washing = scalar("SELECT id FROM vydaje WHERE popis = 'Mytí | vosk'");
             execute("DELETE FROM vydaje WHERE id = :id", {{"id", washing}});
             return DataChange::expenses(car, {washing});
         }},
        {"service done",
         [&] {
             return DataChange::maintenance(car, {addRow("historie_servis", {{"aid", car},
                                                                             {"datum", QDate(2026, 6, 16)},
                                                                             {"tachometr", 150'700},
                                                                             {"typ", 0},
                                                                             {"popis", "Olej"}})});
         }},
        {"another vehicle's trip, which brings its deadline near",
         [&] { return DataChange::trips(astra, {addTrip(astra, QDate(2026, 6, 2), 9'400, 9'700)}); }},
        {"an income, which has no kind of change of its own",
         [&] {
             addRow("prijmy", {{"aid", car}, {"datum", QDate(2026, 6, 17)}, {"cena", 300}, {"popis", "Spolujízda"}});
             return DataChange();
         }},
    };
    for (const auto& [name, change] : changes) {
        window_->selection().notifyDataChanged(change());
        Settle();
        // A page built from the same database and selection serves as the reference. It lives for
        // one pass only, so it never receives a notification from this loop and must load
        // everything afresh. Its span has to be set to match the window's, or the rows would
        // differ for that reason alone.
        TfraDashboard reloaded(db_, window_->selection());
        reloaded.applySettings();
        Show(reloaded);
        Choose(reloaded, "cboObdobi", lng::Other("All_Vse"));
        EXPECT_EQ(shown(*window_), shown(reloaded)) << name;
    }
    // Both the vehicle's deadline and the other's came near on the way.
    EXPECT_NE(alert(), before[0]);
    EXPECT_NE(TextOf(*window_, "lblOstatniVozidla"), before[1]);
}

TEST_F(Dashboard, DescribesTheEventsOfTheChosenSpan) {
    addInspection(addEventsOfEveryKind(), "Emise", Today());
    start();
    Snapshot(*window_, "dashboard");
    // The span shown at the start reaches back to the tyres of 15 May but not to the exchange of
    // 14 May, which appears only once the whole history is chosen. The open "Emise" deadline is no
    // timeline event.
    EXPECT_THAT(ColumnTexts(timeline(), 2),
                ElementsAre("40,00 l", "Praha -> Brno", "Praha -> Brno", "Mytí | vosk", "Inspections: STK",
                            lng::Other("WinterTyres").text() + " (nové)"));

    settings::ConsumptionUnit.set(static_cast<int>(ConsumptionUnit::MpgUs));
    settings::VolumeUnit.set("gal");
    // The new units are loaded before the span is chosen, and the texts read afterwards use them:
    // 40 l / 3.785 = 10.57 gal. Distances stay in kilometres.
    LoadConsumptionUnit();
    Choose(*window_, "cboObdobi", lng::Other("All_Vse"));
    EXPECT_EQ(ColumnTexts(timeline(), 2).first(), "10,57 gal");
    EXPECT_EQ(ColumnTexts(timeline(), 2).last(), "150\u00a0000 -> 0 km");
}

TEST_F(Dashboard, TheTreeKeepsItsKindsInOrderAndOpensOnlyRecords) {
    addEventsOfEveryKind();
    start();
    std::vector<int> opened;
    window_->bindTimeline(EventKind::Refuelling, [&](int id) { opened.push_back(id); });
    Click(*window_, "btnDashStrom");
    // Ascending dates reorder the trips within their group, 12 June before 13 June, while the
    // refuelling group stays first although its date is later.
    timeline().setSort({1, Qt::AscendingOrder});
    window_->resize(1920, 1080);
    Snapshot(*window_, "dashboard tree");
    EXPECT_THAT(ColumnTexts(timeline(), 1).mid(0, 5),
                ElementsAre("< 1 item >", "14.06.2026", "< 2 items / 400 km >", "12.06.2026", "13.06.2026"));

    // Return is pressed twice, first on a top-level row and then on the refuelling itself. Exactly
    // one id may arrive, so the first press must not open a refuelling.
    timeline().setCurrentIndex(timeline().model()->index(1, 0));
    QTest::keyClick(&timeline(), Qt::Key_Return);
    timeline().select(&TDashboardZaznam::typ, EventKind::Refuelling);
    QTest::keyClick(&timeline(), Qt::Key_Return);
    EXPECT_THAT(opened, ElementsAre(1));
}

TEST_F(Dashboard, EmptiesWhenTheLastVehicleGoes) {
    addEventsOfEveryKind();
    start();
    execute("DELETE FROM auta");
    refresh();
    Snapshot(*window_, "no vehicle");
    EXPECT_EQ(alert(), lng::Dialogs("DashNoVehicles").text());
    EXPECT_TRUE(timeline().isEmpty());
    EXPECT_EQ(TextOf(*window_, "lblVehicleInfo"), "");
}

// However narrow the strip, the other vehicles take at most three lines, and a list cut short says so.
TEST_F(Dashboard, CutsALongListOfOtherVehiclesWithAnEllipsis) {
    QStringList many;
    for (int vehicle = 1; vehicle <= 50; ++vehicle)
        many << QString("Škoda Fabia %1").arg(vehicle, 2, 10, QChar('0'));
    for (const int width : {420, 700, 1100}) {
        for (const QStringList& names : {many, QStringList{"Ford Transit 21", "Hyundai i30 04"}}) {
            QWidget page;
            // Created without a parent; adding it to the layout hands it to the page, which then
            // deletes it. The names are set before the strip has its final width, so the text must
            // be fitted once the layout provides one.
            auto* strip = new AlertStrip;
            strip->showAlerts({.otherVehicles = names});
            auto* column = new QVBoxLayout(&page);
            column->addWidget(strip);
            // The stretch takes up the spare height. Without it the strip could grow to fill the
            // page, and the height check below would prove little.
            column->addStretch();
            page.resize(width, 400);
            Show(page);
            Settle();
            const auto& others = Find<QLabel>(page, "lblOstatniVozidla");
            const QString whole = lng::Dialogs("DashOtherVehicles").text() + ": " + names.join(", ");
            const QString shown = others.text();
            const QFontMetrics metrics = others.fontMetrics();
            const int height = metrics.boundingRect(others.contentsRect(), Qt::TextWordWrap, shown).height();
            // Rounds to the nearest whole line, as the measured height need not be an exact
            // multiple of the spacing: with a spacing of 16, a height of 47 gives (47 + 8) / 16 =
            // 3.
            const int lines = (height + metrics.lineSpacing() / 2) / metrics.lineSpacing();
            EXPECT_LE(lines, 3) << width << ": " << shown;
            // The label must also be tall enough for its lines, otherwise the last one would be
            // clipped.
            EXPECT_GE(others.contentsRect().height(), lines * metrics.lineSpacing()) << width << ": " << shown;
            if (names == many) {
                EXPECT_TRUE(shown.endsWith("…")) << width << ": " << shown;
                // Without its ellipsis the shortened text must be an unaltered beginning of the
                // full one.
                EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << width << ": " << shown;
            } else {
                EXPECT_EQ(shown, whole) << width;
            }
            // The tooltip has to name even the last vehicle, whether or not the label was cut.
            EXPECT_TRUE(others.toolTip().contains(names.last())) << width;
        }
    }
}

} // namespace
} // namespace karvon
