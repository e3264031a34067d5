/*
 * Tests the windows for tyre changes and odometer exchanges, and the checks that decide whether an
 * exchange fits the records around it. The window tests queue a handler with willUse before they
 * open the window; the handler then works the controls while the window is open, and the database
 * is checked both inside it and afterwards. The checks are also called directly in a transaction,
 * once for their messages and once for the number of records they read.
 */
#include "foundation/vehicle_rules/odometer.h"
#include "maintenance/exchange_records.h"
#include "maintenance/ui/vehicle_windows.h"
#include "maintenance_test.h"

namespace karvon::test {
namespace {

using testing::_;
using testing::Each;
using testing::Le;
using testing::Pair;

using TyreWindow = MaintenanceTest;
using OdometerExchange = MaintenanceTest;

void SelectRow(Dialog& window, const char* name, int row) {
    auto& list = Find<GridView>(window, name);
    list.setCurrentIndex(list.model()->index(row, 0));
}

TEST_F(TyreWindow, KeepsTheChangesOfOneVehicle) {
    for (const int owner : {vehicle_, addVehicle("Fabia")})
        addRow("pneu", {{"aid", owner}, {"datum", QDate(2025, 11, 1)}, {"tachometr", 9500}, {"typ_pneu", 2}});
    user_.willUse<Dialog>([&](Dialog& window) {
        // Saving before a reading is entered must add nothing, so only the two prepared rows
        // remain.
        Click(window, "btUlozit");
        EXPECT_EQ(count("pneu"), 2);
        Type(window, "ledTachometr", "12000");
        Choose(window, "cboPneu", "Summer tyres");
        Type(window, "moPoznamka", " new ");
        Click(window, "btUlozit");

        // Row 0 is the change just saved and row 1 the prepared one. Deleting row 1 while row 0 is
        // being edited must not redirect the edit: the save still updates the first record, so the
        // count stays at 2, where an insert would make it 3.
        SelectRow(window, "lvPneu", 0);
        Click(window, "btUpravit");
        SelectRow(window, "lvPneu", 1);
        user_.willAnswerYes();
        Click(window, "btSmazat");
        Type(window, "ledTachometr", "12001");
        Click(window, "btUlozit");
        EXPECT_EQ(count("pneu WHERE tachometr = 12001 AND typ_pneu = 1 AND poznamka = 'new'"), 1);
        EXPECT_EQ(count("pneu"), 2);

        // Deleting everything is limited to the vehicle of the window, so the row of the Fabia
        // survives.
        user_.willAnswerYes();
        Click(window, "btSmazatVse");
    });
    ManageTyreChanges(nullptr, db_, vehicle_);
    EXPECT_EQ(count("pneu"), 1);
}

TEST_F(TyreWindow, SortsByTheStoredReadingsAndDays) {
    // Both pairs sort the other way round as text: "12 000" comes before "950", and "09.02.2026"
    // before "10.01.2026".
    addRow("pneu", {{"aid", vehicle_}, {"datum", QDate(2026, 1, 10)}, {"tachometr", 12000}, {"typ_pneu", 0}});
    addRow("pneu", {{"aid", vehicle_}, {"datum", QDate(2026, 2, 9)}, {"tachometr", 950}, {"typ_pneu", 0}});
    user_.willUse<Dialog>([&](Dialog& window) {
        auto& list = Find<GridView>(window, "lvPneu");
        list.setSort({1, Qt::AscendingOrder});
        EXPECT_EQ(ColumnTexts(list, 1), QStringList({"950", "12\u00a0000"}));
        list.setSort({0, Qt::AscendingOrder});
        EXPECT_EQ(ColumnTexts(list, 0), QStringList({"10.01.2026", "09.02.2026"}));
    });
    ManageTyreChanges(nullptr, db_, vehicle_);
}

TEST_F(OdometerExchange, MustFitItsNeighboursAndTheRecordsBetweenThem) {
    const int car = addVehicle("Fabia");
    addRefuelling(car, {2025, 12, 31}, 90000);
    const int first = addExchange(car, {2026, 1, 1}, 90000, 100);
    addRefuelling(car, {2026, 2, 1}, 1000);
    addTrip(car, QDate(2026, 2, 2), 1000, 1100);
    addTrip(car, QDate(2026, 2, 10), 1100, 1200, {{"datum_prijezdu", QDateTime({2026, 2, 11}, {1, 0}, Qt::UTC)}});
    addRefuelling(car, {2026, 3, 1}, 50);
    addTrip(car, QDate(2026, 3, 2), 40, 90);
    // Stored without a reading, as a fuel-card row may be: no reading below the new one.
    addRefuelling(car, {2026, 3, 15}, 0);
    addExchange(car, {2026, 5, 1}, 500, 0);
    addRefuelling(car, {2026, 5, 1}, 5);

    // The candidate falls between the exchanges of 1 January and 1 May. Its old reading may not be
    // below 1200, where the last trip before it ends, and its new reading may not exceed 40, where
    // the trip of 2 March starts. The first case meets both limits exactly, so equality is
    // allowed.
    const QDate day(2026, 3, 1);
    // The fields are the id, vehicle, day, old reading and new reading. Id 0 stands for a new
    // record; passing the id of a stored one keeps it from clashing with itself on its own day.
    const std::vector<std::pair<ExchangeRecord, QString>> cases{
        {{0, car, day, 1200, 40}, ""},
        {{first, car, {2026, 1, 1}, 90000, 40}, ""},
        {{0, car, day, 1200, {}}, "Enter the readings"},
        {{0, car, {2026, 6, 16}, 1200, 0}, "future"},
        {{0, car, {2026, 5, 1}, 1200, 0}, "already recorded"},
        {{0, car, day, 99, 0}, "01.01.2026"},
        {{0, car, day, 1200, 501}, "01.05.2026"},
        {{0, car, day, 999, 0}, "has the reading 1000"},
        {{0, car, day, 1199, 0}, "ends at the reading 1200"},
        {{0, car, {2026, 2, 11}, 5000, 0}, "ends at the reading 1200"},
        {{0, car, day, 1200, 51}, "A refuelling on or after"},
        {{0, car, day, 1200, 41}, "A trip on or after"},
    };
    db::Transaction tx(db_);
    for (const auto& [exchange, expected] : cases) {
        // The readings are examined only when the entry itself raises no problem, so the expected
        // text belongs to the first check that fails.
        std::optional<Problem> problem = CheckExchangeEntry(tx, exchange);
        if (!problem)
            problem = CheckExchangeReadings(tx, exchange);
        const QString message = problem.value_or(Problem()).message;
        EXPECT_TRUE(expected.isEmpty() ? !problem : message.contains(expected))
            << qPrintable(expected + " / " + message);
    }
}

// An instrument set near the old one's reading: the checks of the records on each instrument read the stretch on its
// side of the exchange, not every earlier refuelling below the new reading nor every trip of the vehicle.
TEST_F(OdometerExchange, ReadsEachRecordOnce) {
    constexpr int Before = 200;
    constexpr int After = 20;
    const int car = addVehicle("Fabia");
    const QDate first(2025, 1, 1);
    const auto addDay = [&](QDate day, int reading) {
        addRefuelling(car, day, reading);
        addTrip(car, day, reading - 400, reading);
    };
    for (int day = 0; day < Before; ++day)
        addDay(first.addDays(day), 1000 + day * 500);
    // The new reading is 100000 and the old one 101000, so 198 of the 200 earlier refuellings lie
    // below the new reading. A search by reading alone would go through them again.
    const int newReading = Before * 500;
    const ExchangeRecord exchange{0, car, first.addDays(Before), 1000 + Before * 500, newReading};
    for (int day = 1; day <= After; ++day)
        addDay(exchange.date.addDays(day), newReading + day * 500);

    const auto reads = [&] {
        return recordsRead(
            [&] {
                db::Transaction tx(db_);
                EXPECT_FALSE(CheckExchangeReadings(tx, exchange));
            },
            {"tankovani", "jizdy"});
    };
    // Each table holds 220 rows of this vehicle, so the limit allows one read per row.
    EXPECT_THAT(reads(), Each(Pair(_, Le(Before + After))));
    // Also where the engine knows how selective each index is.
    measureIndexes();
    EXPECT_THAT(reads(), Each(Pair(_, Le(Before + After))));
}

TEST_F(OdometerExchange, AsksAboutTheVehicleStartAndGivesWayToShift) {
    execute("UPDATE auta SET tachometr = 200000");
    user_.willUse<Dialog>([&](Dialog& window) {
        Type(window, "ledTachoStare", "100100");
        Type(window, "ledTachoNove", "7");
        // The old reading 100100 is below the vehicle's start of 200000, which raises a question.
        // Answer 2 saves nothing, while Yes saves the exchange and lowers the start to 100100.
        user_.willAnswer(2);
        Click(window, "btUlozit");
        EXPECT_EQ(count("vymena_tacho"), 0);
        user_.willAnswerYes();
        Click(window, "btUlozit");
        EXPECT_EQ(scalar("SELECT tachometr FROM auta"), 100100);
        EXPECT_EQ(db::Read(db_, LastKnownOdometer, vehicle_), 7);

        SelectRow(window, "lvVymeny", 0);
        Click(window, "btUpravit");
        Type(window, "ledTachoStare", "5");
        Click(window, "btUlozit");
        expectMessage("has the reading 100000");
        // The same entry that was just refused goes through while Shift is held.
        user_.heldKeys = Qt::ShiftModifier;
        Click(window, "btUlozit");
    });
    ManageOdometerExchanges(nullptr, db_, vehicle_);
    // A sum of 5 also shows that the edit replaced the only row; a second row would give 100105.
    EXPECT_EQ(scalar("SELECT SUM(tacho_stare) FROM vymena_tacho"), 5);
}

} // namespace
} // namespace karvon::test
