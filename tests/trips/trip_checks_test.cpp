/*
 * Checks whether CheckTrip accepts a trip in view of what is stored: the vehicle's other trips,
 * refuellings and odometer exchanges, the driver's trips and the closed period. A test stores
 * records, builds a trip with trip() and compares the result of verdict(). Questions about
 * odometer gaps are answered from acceptGaps_ and remembered in gapQuestion_. A declined question
 * gives an empty message, which differs from both a refusal with text and "accepted".
 */
#include "trips/trip_checks.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "support/database_test.h"

namespace karvon {
namespace {

using testing::_;
using testing::Each;
using testing::HasSubstr;
using testing::Lt;
using testing::Pair;

QDateTime May(int day, int hour, int minute = 0) {
    return WallTime({2026, 5, day}, {hour, minute});
}

class TripChecks : public test::DatabaseTest {
protected:
    Trip trip(const QDateTime& departure, const QDateTime& arrival, std::optional<int> start, std::optional<int> end) {
        // Id 0 stands for a trip not stored yet, so no stored record is left out of the comparison
        // as its own.
        return {0, vehicle_, departure, arrival, start, end};
    }

    /// The refusal's message, or "accepted".
    std::string verdict(const Trip& trip, TripCheckDepth depth = TripCheckDepth::Full) {
        // The comma keeps the question first and then gives the prepared answer.
        const TripPrompts prompts{[this](const QString& question) { return gapQuestion_ = question, acceptGaps_; },
                                  [](const QString&) { return VehicleStartAnswer::Cancel; }};
        const std::optional<Problem> problem = db::Read(db_, CheckTrip, trip, depth, prompts);
        return problem ? problem->message.toStdString() : "accepted";
    }

    // Runs for every test before its body, when the base class is already constructed, so each
    // test has its own vehicle.
    const int vehicle_ = addVehicle();
    // Not cleared between verdicts, so it is only worth reading after one that has asked.
    QString gapQuestion_;
    bool acceptGaps_ = true;
};

TEST_F(TripChecks, RefuseWhatContradictsItselfOrTheOtherRecords) {
    addTrip(vehicle_, May(10, 12), 1000, 1100);
    addTrip(vehicle_, May(20, 12), 1500, 1600);
    addRefuelling(vehicle_, {2026, 5, 15}, 1300);
    const QDateTime today = WallTime(Today(), {20, 0});
    // Readings are formatted as the messages format them, separators included.
    const auto reading = [](int odometer) { return FormatNumber(odometer).toStdString(); };
    // Limits are tried on both sides. Arriving at 12:00, just when the next trip departs, is
    // accepted, and 12:01 is not. The refuelling at 1300 on 15 May lets a trip on 14 May end at
    // 1300, but 1301 would have to arrive from 15 May on. In the same way a trip on 16 May may
    // start at 1300, while 1299 belongs to 15 May or before. Where no refuelling sets a bound, the
    // message shows 01.01.1900 or 15.06.2026.
    const std::pair<Trip, std::string> cases[]{
        {trip(May(11, 8), May(11, 9), 1100, {}), "Fill in the odometer"},
        {trip(May(11, 8), May(11, 9), 1100, 1100), "must not be the same"},
        {trip(May(11, 8), May(11, 9), 1100, 1000), "above the end reading"},
        {trip(today, today.addSecs(60), 1600, 1700), "accepted"},
        {trip(today, today.addDays(1), 1600, 1700), "future"},
        {trip(May(11, 8), May(11, 7, 59), 1100, 1200), "Check the dates and times"},
        {trip(May(11, 8), May(11, 8), 1100, 1200), "same time"},
        {trip(May(10, 10), May(10, 12), 900, 1000), "accepted"},
        {trip(May(10, 10), May(10, 12, 1), 900, 1000), "Departure: 10.05.2026 12:00"},
        {trip(May(11, 8), May(11, 9), 1099, 1150), "Odometer: " + reading(1000) + " - " + reading(1100)},
        {trip(May(11, 8), May(11, 9), 1600, 1700), "between " + reading(1100) + " and " + reading(1500)},
        // Nothing follows the last trip.
        {trip(May(21, 8), May(21, 9), 1400, 1450), "They must be at least " + reading(1600) + "."},
        {trip(May(14, 8), May(14, 9), 1200, 1300), "accepted"},
        {trip(May(14, 8), May(14, 9), 1200, 1301), "arrive between 15.05.2026 and 15.06.2026"},
        {trip(May(16, 8), May(16, 9), 1300, 1400), "accepted"},
        {trip(May(16, 8), May(16, 9), 1299, 1400), "depart between 01.01.1900 and 15.05.2026"},
    };
    for (const auto& [entered, expected] : cases)
        EXPECT_THAT(verdict(entered), HasSubstr(expected));
}

TEST_F(TripChecks, RefuellingsAgainstTheOrderOfDaysBoundATripByTheLatestBelowAndTheEarliestAbove) {
    addRefuelling(vehicle_, {2026, 5, 1}, 500);
    addRefuelling(vehicle_, {2026, 5, 5}, 300);
    addRefuelling(vehicle_, {2026, 5, 9}, 700);
    addRefuelling(vehicle_, {2026, 5, 3}, 900);
    // For a start at 310 the only lower reading is 300, of 5 May, and the earliest day with a
    // higher one is 1 May. The range runs backwards, so no date can satisfy it.
    EXPECT_THAT(verdict(trip(May(4, 8), May(4, 9), 310, 320)), HasSubstr("depart between 05.05.2026 and 01.05.2026"));
    // Departing on 6 May respects the reading of 5 May, but arriving then is still later than 1
    // May, so here the arrival is named.
    EXPECT_THAT(verdict(trip(May(6, 8), May(6, 9), 310, 320)), HasSubstr("arrive between 05.05.2026 and 01.05.2026"));
    EXPECT_THAT(verdict(trip(May(9, 10), May(9, 11), 700, 800)),
                HasSubstr("depart between 09.05.2026 and 03.05.2026, and arrive between 09.05.2026 and 03.05.2026"));
    // No reading lies above 901, so the arrival has no refuelling to bound it from above.
    EXPECT_THAT(verdict(trip(May(9, 10), May(9, 11), 700, 901)), HasSubstr("arrive between 09.05.2026 and 15.06.2026"));
}

// A fuel-card row whose file had no odometer column is stored with 0, which lies nowhere on the odometer.
TEST_F(TripChecks, ARefuellingWithoutAReadingBoundsNoTrip) {
    addRefuelling(vehicle_, {2026, 5, 1}, 500);
    // If this 0 counted, it would be the latest reading below 600, and the trip of 4 May would
    // have to depart from 8 May on.
    addRefuelling(vehicle_, {2026, 5, 8}, 0);
    addRefuelling(vehicle_, {2026, 5, 15}, 900);
    EXPECT_EQ(verdict(trip(May(4, 8), May(4, 9), 600, 700)), "accepted");
    EXPECT_THAT(verdict(trip(May(16, 8), May(16, 9), 600, 700)), HasSubstr("depart between 01.05.2026 and 15.05.2026"));
}

TEST_F(TripChecks, CompareReadingsOnlyWithinOneOdometer) {
    addTrip(vehicle_, May(1, 8), 100, 200);
    addRefuelling(vehicle_, {2026, 5, 1}, 200);
    // The old odometer ends at 300 and the new one starts at 50.
    addExchange(vehicle_, {2026, 5, 10}, 300, 50);
    // A start at 50 is fine although an earlier trip reached 200, since that was on the old
    // odometer.
    EXPECT_EQ(verdict(trip(May(11, 8), May(11, 9), 50, 150)), "accepted");
    EXPECT_THAT(verdict(trip(May(11, 8), May(11, 9), 49, 150)), HasSubstr("below 50"));
    EXPECT_EQ(verdict(trip(May(9, 8), May(9, 9), 200, 300)), "accepted");
    EXPECT_THAT(verdict(trip(May(9, 8), May(9, 9), 200, 301)), HasSubstr("replaced at a reading of 300"));
    // The readings would fit the old odometer, but the trip runs past midnight into the day of the
    // exchange.
    EXPECT_THAT(verdict(trip(May(9, 8), May(10, 1), 200, 300)), HasSubstr("replaced at a reading of 300"));
}

TEST_F(TripChecks, IgnoreTheOldOdometersReadingsOfTheExchangeDay) {
    addTrip(vehicle_, May(10, 8), 90'000, 90'100);
    addRefuelling(vehicle_, {2026, 5, 10}, 90'100);
    addExchange(vehicle_, {2026, 5, 10}, 90'100, 0);
    // Entered on the day of the exchange but read from the new odometer, so it counts for later
    // trips: 20 is accepted as a start and 19 is not.
    addRefuelling(vehicle_, {2026, 5, 10}, 20);
    EXPECT_EQ(verdict(trip(May(11, 8), May(11, 9), 20, 150)), "accepted");
    EXPECT_THAT(verdict(trip(May(11, 8), May(11, 9), 19, 150)), HasSubstr("refuelling log"));
    // A trip on the morning of the exchange is still measured on the old odometer, where 90 001
    // reaches into the trip from 90 000 to 90 100.
    EXPECT_THAT(verdict(trip(May(10, 6), May(10, 7), 89'990, 90'001)),
                HasSubstr("Odometer: 90\u00a0000 - 90\u00a0100"));
}

TEST_F(TripChecks, AnEditedTripIsMeasuredAgainstTheOthersAloneAndNotItsStoredSelf) {
    addTrip(vehicle_, May(1, 8), 100, 200);
    const int moved = addTrip(vehicle_, May(3, 8), 300, 400);
    addTrip(vehicle_, May(9, 8), 600, 700);
    // Fits exactly between the 200 and the 600 of the neighbours. Measured against its own stored
    // 300 to 400 as well, it would be refused.
    Trip later = trip(May(5, 8), May(5, 9), 200, 600);
    later.id = moved;
    // From here a question about a gap is declined, so "accepted" also proves that none was asked.
    acceptGaps_ = false;
    EXPECT_EQ(verdict(later), "accepted");
    later.startOdometer = 250;
    EXPECT_EQ(verdict(later), "");
    EXPECT_THAT(gapQuestion_.toStdString(), HasSubstr("a gap of 50\u00a0km before"));
    // A new trip without the id, so the stored one of 3 May counts again and its time collides.
    later = trip(May(3, 8, 30), May(3, 9), 350, 360);
    EXPECT_THAT(verdict(later), HasSubstr("Departure: 03.05.2026 08:00"));
}

TEST_F(TripChecks, AskAboutGapsUnlessSwitchedOff) {
    addTrip(vehicle_, May(1, 8), 900, 1000);
    addTrip(vehicle_, May(3, 8), 1200, 1300);
    // Leaves 1040 - 1000 = 40 km before and 1200 - 1150 = 50 km after, and one question names
    // both.
    const Trip between = trip(May(2, 8), May(2, 9), 1040, 1150);
    acceptGaps_ = false;
    EXPECT_EQ(verdict(between), "");
    EXPECT_THAT(gapQuestion_.toStdString(), AllOf(HasSubstr("a gap of 40\u00a0km before"), HasSubstr("50\u00a0km")));
    settings::WarnOdometerGap.set(false);
    // Accepted although acceptGaps_ is still false, because nothing is asked any more.
    EXPECT_EQ(verdict(between), "accepted");
}

TEST_F(TripChecks, ShiftSkipsTheVehiclesRecordsButNotTheDriverNorTheClosedPeriod) {
    const int driver = addDriver();
    addTrip(addVehicle("Fabia"), May(2, 8), 0, 10, {{"rid", driver}});
    const int stored = addTrip(vehicle_, May(2, 8), 1000, 1100);

    // Overlaps the vehicle's stored trip in both time and readings, which SkipOtherRecords must
    // let pass.
    Trip entered = trip(May(2, 8), May(2, 9), 1050, 1150);
    EXPECT_EQ(verdict(entered, TripCheckDepth::SkipOtherRecords), "accepted");
    // The driver is already under way in the other vehicle at this hour, and that is checked at
    // either depth.
    entered.driver.id = driver;
    EXPECT_THAT(verdict(entered, TripCheckDepth::SkipOtherRecords), HasSubstr("Vehicle: Fabia"));

    Trip moved = db::Read(db_, LoadTrip, stored).value();
    EXPECT_EQ(verdict(moved), "accepted") << "a trip does not collide with itself";
    // The new date lies after the closing date set below, but the stored trip is from 2 May. Being
    // moved out of the closed period is what gets it refused.
    moved.departure = May(20, 8);
    moved.arrival = May(20, 9);
    execute("UPDATE auta SET datum_uzaverky = '2026-05-10'");
    EXPECT_THAT(verdict(moved, TripCheckDepth::SkipOtherRecords), HasSubstr("10.05.2026"));
}

TEST_F(TripChecks, ReadOnlyTheNeighboursOfALongHistory) {
    // Over a year of trips by one driver, refuelled after every tenth, and a trip entered after the last.
    constexpr int Days = 400;
    const int driver = addDriver();
    // The last of the 400 days is 3 February 2025.
    const QDate first(2024, 1, 1);
    for (int day = 0; day < Days; ++day) {
        // Each trip starts at the reading where the one before ended, so the history has no gaps
        // to ask about.
        addTrip(vehicle_, first.addDays(day), day * 100, day * 100 + 100, {{"rid", driver}});
        if (day % 10 == 9)
            addRefuelling(vehicle_, first.addDays(day), day * 100 + 100);
    }
    const QDateTime last = WallTime(first.addDays(Days - 1), {12, 0});
    // Starts at 40 000, exactly where the last stored trip ended.
    Trip entered = trip(last, last.addSecs(3600), Days * 100, Days * 100 + 10);
    entered.driver.id = driver;
    EXPECT_EQ(verdict(entered), "accepted");

    // The limit holds for each table by itself, against 400 trips and 40 refuellings stored. A
    // check that walked through the history would exceed it at once.
    EXPECT_THAT(recordsRead([&] { verdict(entered); }, {"jizdy", "tankovani"}), Each(Pair(_, Lt(10))));
    // Also where the engine knows how selective each index is.
    measureIndexes();
    EXPECT_THAT(recordsRead([&] { verdict(entered); }, {"jizdy", "tankovani"}), Each(Pair(_, Lt(10))));
}

} // namespace
} // namespace karvon
