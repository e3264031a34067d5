/*
 * Checks the rules that draw on one vehicle's records: which dates a record may have, what the
 * odometer last showed, which exchanges surround a day, when an earlier record moves the vehicle's
 * start, and how consumption is worked out. Most tests store rows through the fixture and then
 * call the rule in a transaction, as the application would; the last two call plain functions. An
 * odometer exchange restarts the readings, so many cases store one and check on which side of it a
 * record is counted.
 */
#include "foundation/vehicle_rules/consumption_rules.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "foundation/vehicle_rules/vehicle_history.h"
#include "support/database_test.h"
#include "ui/vehicle_start_prompt.h"

namespace karvon {
namespace {

using testing::_;
using testing::Each;
using testing::Lt;
using testing::Pair;

using VehicleRules = test::DatabaseTest;

QDate March(int day) {
    return {2026, 3, day};
}

TEST_F(VehicleRules, DatesAreLimitedByOwnershipAndTheClosedPeriod) {
    // The closing date of 1900 leaves every date used here open, so the first refusals come from
    // the purchase date alone.
    const int vehicle = addVehicle(
        "Octavia", {{"koupeno", March(5)}, {"datum_vyrazeni", March(20)}, {"datum_uzaverky", QDate(1900, 1, 1)}});
    // Gives the text of the refusal, or an empty one when the date is accepted.
    const auto refusal = [&](QDate newDate, QDate oldDate = {}) {
        db::Transaction tx(db_);
        return CheckVehicleDateEdit(tx, vehicle, newDate, oldDate).value_or(Problem()).message;
    };
    EXPECT_EQ(refusal(March(4)), "The date 04.03.2026 is before the vehicle was bought (05.03.2026).");
    EXPECT_EQ(refusal(March(5)), "");
    // A decommissioning date alone does not limit anything: 21 March is refused only once vyrazeno
    // is set below.
    EXPECT_EQ(refusal(March(21)), "");

    execute("UPDATE auta SET vyrazeno = 1, datum_uzaverky = '2026-03-10'");
    // The day of decommissioning itself is still allowed.
    EXPECT_EQ(refusal(March(20), March(11)), "");
    EXPECT_TRUE(refusal(March(21)).contains("decommissioned"));
    // 4 March is both before the purchase and in the closed period; the closed period is named.
    EXPECT_TRUE(refusal(March(4)).contains("closed period"));
    // The new date is open, but the record comes from 10 March, the last closed day, and must not
    // be moved out of it.
    EXPECT_TRUE(refusal(March(11), March(10)).contains("closed period"));
}

TEST_F(VehicleRules, LastKnownOdometerReadsThePresentInstrument) {
    const int vehicle = addVehicle("Octavia", {{"tachometr", 100}});
    const auto last = [&] { return db::Read(db_, LastKnownOdometer, vehicle); };
    EXPECT_EQ(last(), 100);
    // The newest trip counts, not the highest reading: the 700 of 1 March gives way to the 250 of
    // the next day. Of the newest trip, refuelling and service entry the highest reading wins,
    // here 260.
    addTrip(vehicle, March(1), 100, 700);
    addTrip(vehicle, March(2), 100, 250);
    addRefuelling(vehicle, March(2), 240);
    addRow("historie_servis", {{"aid", vehicle}, {"typ", 0}, {"datum", March(3)}, {"tachometr", 260}});
    EXPECT_EQ(last(), 260);

    addExchange(vehicle, March(10), 900, 0);
    // Made on the day of the exchange, 880 is taken as a reading of the old instrument, so the
    // answer stays at the new one's initial 0.
    addRefuelling(vehicle, March(10), 880);
    EXPECT_EQ(last(), 0);
    addTrip(vehicle, March(10), 0, 35);
    EXPECT_EQ(last(), 35);
}

TEST_F(VehicleRules, LastKnownOdometerWithRecordsWithoutReading) {
    const int vehicle = addVehicle("Octavia", {{"tachometr", 100}});
    const auto last = [&] { return db::Read(db_, LastKnownOdometer, vehicle); };
    addRefuelling(vehicle, March(2), 240);
    // However many follow without one.
    for (int refuelling = 0; refuelling < 6; ++refuelling)
        addRefuelling(vehicle, March(3), 0);
    EXPECT_EQ(last(), 240);
    // The trips say what the newest one says, and one without its end reading says nothing.
    addTrip(vehicle, March(4), 240, 250);
    EXPECT_EQ(last(), 250);
    // The override stores NULL as the end reading. The answer falls back to the refuelling's 240,
    // not to the 250 of the trip before.
    addTrip(vehicle, March(5), 250, 0, {{"tachometr_cil", std::nullopt}});
    EXPECT_EQ(last(), 240);

    addExchange(vehicle, March(10), 900, 0);
    addRefuelling(vehicle, March(11), 15);
    addRefuelling(vehicle, March(12), 0);
    EXPECT_EQ(last(), 15);
    // On the new instrument, the newest trip that has its end reading.
    addTrip(vehicle, March(11), 15, 30);
    addTrip(vehicle, March(12), 30, 0, {{"tachometr_cil", std::nullopt}});
    EXPECT_EQ(last(), 30);
}

// Asked at every save and page, it reads the newest few records of each kind, however many the vehicle has, and also
// where the newest refuellings have no reading, or none has, as where they all come from a fuel card's file.
TEST_F(VehicleRules, LastKnownOdometerReadsOnlyTheNewestRecords) {
    constexpr int Stored = 200;
    const int vehicle = addVehicle();
    // A second vehicle with as many records, so a query that reads by date without limiting itself
    // to the vehicle shows in the counts.
    const int other = addVehicle("Fabia");
    const int carded = addVehicle("Superb", {{"tachometr", 100}});
    const QDate first(2025, 1, 1);
    for (int day = 0; day < Stored; ++day) {
        const int reading = 1000 + day * 500;
        for (const int car : {vehicle, other}) {
            addRefuelling(car, first.addDays(day), reading);
            addTrip(car, first.addDays(day), reading - 400, reading);
            addRow("historie_servis",
                   {{"aid", car}, {"typ", 0}, {"datum", first.addDays(day)}, {"tachometr", reading}});
        }
        addRefuelling(carded, first.addDays(day), 0);
    }
    // 1000 + 199 * 500 = 100500. The refuelling added next makes the expected answer 100510, and
    // three newer ones without a reading have to be passed over to reach it.
    const int last = 1000 + (Stored - 1) * 500;
    addRefuelling(vehicle, first.addDays(Stored), last + 10);
    for (int day = 1; day <= 3; ++day)
        addRefuelling(vehicle, first.addDays(Stored + day), 0);

    // Checks the answer and returns how many records each of the three tables had read for it.
    const auto reads = [&](int car, int expected) {
        return recordsRead([&] { EXPECT_EQ(db::Read(db_, LastKnownOdometer, car), expected); },
                           {"jizdy", "tankovani", "historie_servis"});
    };
    EXPECT_THAT(reads(vehicle, last + 10), Each(Pair(_, Lt(10))));
    EXPECT_THAT(reads(carded, 100), Each(Pair(_, Lt(10))));
    // Also where the engine knows how selective each index is.
    measureIndexes();
    EXPECT_THAT(reads(vehicle, last + 10), Each(Pair(_, Lt(10))));
    EXPECT_THAT(reads(carded, 100), Each(Pair(_, Lt(10))));
    // After an exchange, only what was read since.
    addExchange(vehicle, first.addDays(Stored - 2), last, 5);
    EXPECT_THAT(reads(vehicle, last + 10), Each(Pair(_, Lt(10))));
}

TEST_F(VehicleRules, ExchangeOnTheDayCountsAsBefore) {
    const int vehicle = addVehicle();
    // Stored out of date order, with two exchanges on 10 March. Looking back, the second of them
    // counts (new reading 2); looking ahead from 9 March, the first (old reading 900). With none
    // ahead, afterOld is INT_MAX, which as an upper limit restricts nothing.
    addExchange(vehicle, March(20), 500, 3);
    addExchange(vehicle, March(10), 900, 1);
    addExchange(vehicle, March(10), 1, 2);
    db::Transaction tx(db_);

    const TOdometerExchangeInfo info = FindOdometerExchanges(tx, vehicle, March(10));
    EXPECT_EQ(std::tie(info.beforeDate, info.beforeNew, info.afterDate, info.afterOld),
              std::tuple(March(10), 2, March(20), 500));
    EXPECT_EQ(FindOdometerExchanges(tx, vehicle, March(9)).afterOld, 900);
    EXPECT_EQ(FindOdometerExchanges(tx, vehicle, March(20)).afterOld, INT_MAX);
    EXPECT_FALSE(LastOdometerExchangeBefore(tx, vehicle, March(9)));
}

TEST_F(VehicleRules, EarlierRecordMayMoveTheVehiclesStart) {
    const int vehicle = addVehicle("Octavia", {{"tachometr", 1000}, {"koupeno", March(10)}});
    const auto confirm = [&](QDate date, int odometer, bool afterExchange = false) {
        return db::Write(db_, ConfirmVehicleStart, vehicle, date, odometer, afterExchange, AskVehicleStart(nullptr));
    };
    // Neither earlier nor lower than the vehicle's start, so nothing has to be asked.
    EXPECT_TRUE(confirm(March(10), 1000));
    // After an exchange a low reading says nothing about the start, so 5 passes although the
    // vehicle began at 1000.
    EXPECT_TRUE(confirm(March(10), 5, true));
    // Answer 2 stops the saving, 1 goes on and leaves the vehicle as it is, and 0 moves its start
    // to the record. The last call is both earlier and lower, so date and odometer move together.
    user_.willAnswer(2);
    EXPECT_FALSE(confirm(March(10), 900));
    user_.willAnswer(1);
    EXPECT_TRUE(confirm(March(9), 1000));
    EXPECT_EQ(count("auta WHERE tachometr = 1000 AND koupeno = '2026-03-10'"), 1);

    user_.willAnswer(0);
    EXPECT_TRUE(confirm(March(9), 900));
    EXPECT_EQ(user_.takeMessages().last().count("\n\n"), 2);
    EXPECT_EQ(count("auta WHERE tachometr = 900 AND koupeno = '2026-03-09'"), 1);
}

// The span opened by the full tank at 100 closes at 600: the 20 and 15 litres over 500 km give 7.
// Records of one day are sorted by reading and not by insertion, with the exchange taken into
// account: 99 on the new instrument follows 999 on the old one, 99 - (-1) = 100 km later.
TEST_F(VehicleRules, ConsumptionRunsFromFullTankToFullTankAcrossExchanges) {
    const int vehicle = addVehicle();
    addRefuelling(vehicle, March(1), 50, 99, {{"plna", "n"}});
    addRefuelling(vehicle, March(2), 100, 99, {{"plna", "A"}});
    addRefuelling(vehicle, March(3), 600, 15);
    addRefuelling(vehicle, March(3), 400, 20, {{"plna", "n"}});
    addRefuelling(vehicle, March(4), 600, 99); // No distance: its litres count nowhere.
    addRefuelling(vehicle, March(5), 99, 4);
    addExchange(vehicle, March(5), 1000, 0); // Shifts the reading 999 to -1.
    addRefuelling(vehicle, March(5), 999, 39.9);

    const TConsumptionCalculator calculator = CalculateConsumption(db::Read(db_, LoadVehicleHistory, vehicle));
    QStringList rows;
    for (const TRefuelStat& row : calculator.stats)
        rows << QString("%1 %2 %3").arg(row.odometer).arg(row.distance).arg(row.consumption);
    EXPECT_THAT(rows, testing::ElementsAre("50 0 0", "100 50 0", "400 300 0", "600 200 7", "600 0 0", "999 399 10",
                                           "99 100 4"));
    // 35 + 39.9 + 4 litres over 500 + 399 + 100 km. Fuel up to and including the first full tank
    // is left out, as it is unknown how much of it was used.
    EXPECT_DOUBLE_EQ(calculator.averageConsumption, 78.9 / 999 * 100);
}

// The span from 1500 crosses the exchange: 1800 - 1500 on the old instrument and 200 on the new
// make 500 km. Both refuellings without a reading add their litres to it, 20 + 10 + 5 = 35, which
// gives 7. The average then takes 30 + 35 litres over 1000 km and leaves the last 8 out.
TEST_F(VehicleRules, RefuellingWithoutReadingBendsNoDistanceAndCountsItsLitres) {
    const int vehicle = addVehicle();
    addRefuelling(vehicle, March(1), 1000, 40);
    addRefuelling(vehicle, March(5), 1500, 30);
    addRefuelling(vehicle, March(8), 0, 20, {{"plna", "n"}});
    addRefuelling(vehicle, March(9), 0, 10); // A full tank without a reading closes no span.
    addExchange(vehicle, March(10), 1800, 0);
    addRefuelling(vehicle, March(12), 200, 5);
    addRefuelling(vehicle, March(14), 0, 8); // After the last full tank: its litres wait for the next one.

    const TConsumptionCalculator calculator = CalculateConsumption(db::Read(db_, LoadVehicleHistory, vehicle));
    QStringList rows;
    for (const TRefuelStat& row : calculator.stats)
        rows << QString("%1 %2 %3 %4")
                    .arg(row.odometer)
                    .arg(row.distance)
                    .arg(row.fullTankDistance)
                    .arg(row.consumption);
    EXPECT_THAT(rows,
                testing::ElementsAre("1000 0 0 0", "1500 500 500 6", "0 0 0 0", "0 0 0 0", "200 500 500 7", "0 0 0 0"));
    EXPECT_DOUBLE_EQ(calculator.averageConsumption, 65.0 / 1000 * 100);
}

// The lower limit is 6 less 30 %, so 4.2. The upper one is 6 plus 30 %, raised by another 10 %:
// 7.8 * 1.1 = 8.58. Without a rated consumption there is no band to leave, and the lower limit
// never drops under 0.1.
TEST(ConsumptionRules, BandWidensUpwardsInWinter) {
    const ConsumptionBand band = ConsumptionOutOfBand(9, 6, 30, 10);
    EXPECT_TRUE(band);
    EXPECT_DOUBLE_EQ(band.minAllowed, 4.2);
    EXPECT_DOUBLE_EQ(band.maxAllowed, 8.58);
    EXPECT_FALSE(ConsumptionOutOfBand(8.5, 6, 30, 10));
    EXPECT_FALSE(ConsumptionOutOfBand(5, 0, 30, 0));
    EXPECT_EQ(ConsumptionOutOfBand(5, 6, 100, 0).minAllowed, 0.1);
}

// Of two values the mean counts, of three the last. A "/100" belongs to the unit and is no second
// value, so "7/100" is 7 and not 53.5.
TEST(ConsumptionRules, RatedConsumptionIsReadFromFreeText) {
    for (const auto& [text, expected] : {std::pair{"5,8", 5.8},
                                         {"6.5 l/100km", 6.5},
                                         {"5/7 l / 100 KM", 6},
                                         {"5/6/8", 8},
                                         {"approx 7 l", 7},
                                         {"7/100", 7},
                                         {"n/a", 0},
                                         {"", 0}})
        EXPECT_DOUBLE_EQ(ParseConsumptionText(text), expected) << text;
}

} // namespace
} // namespace karvon
