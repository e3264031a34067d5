/*
 * Checks the calendar of workdays and the loading of anchors, the known odometer readings between
 * which a period is reconstructed. The fixture's tests store refuellings, services, trips and
 * exchanges for one vehicle, then load the chain with config_ and look at its gaps, messages,
 * adjusted configuration or routes. Changes to config_ must come before load, which passes it to
 * the query.
 */
#include "reconstruction/anchor_loading.h"
#include "reconstruction/work_calendar.h"
#include "support/database_test.h"

namespace karvon {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QDate March(int day) {
    return {2026, 3, day};
}

TEST(WorkCalendar, FollowsTheHolidayLawsOfEachYear) {
    using enum Jurisdiction;
    // The flag is true for a workday. Neighbouring years show a law changing: Good Friday is a
    // workday in CZ in 2015 but not in 2016, and 8 May stops being a day off in SK between 2025
    // and 2026. 7 March 2026 is a Saturday.
    const std::tuple<QDate, Jurisdiction, bool> cases[]{
        {{2015, 4, 3}, CZ, true},   {{2015, 4, 3}, SK, false},  {{2016, 3, 25}, CZ, false}, {{2024, 4, 1}, CZ, false},
        {{2025, 4, 21}, SK, false}, {{2026, 4, 6}, CZ, false},  {{2026, 4, 7}, CZ, true},   {{2025, 5, 8}, SK, false},
        {{2026, 5, 8}, SK, true},   {{2026, 5, 8}, CZ, false},  {{2027, 9, 15}, SK, false}, {{2023, 9, 1}, SK, false},
        {{2025, 9, 1}, SK, true},   {{2025, 11, 17}, SK, true}, {{2026, 3, 7}, CZ, false},  {{2025, 11, 17}, CZ, false},
    };
    for (const auto& [day, country, workday] : cases)
        EXPECT_EQ(IsWorkday(day, country), workday) << qPrintable(day.toString() + JurisdictionCode(country));
}

class AnchorsTest : public test::DatabaseTest {
protected:
    AnchorChain load() { return db::Read(db_, LoadAnchors, config_); }

    void addService(QDate day, int odometer) {
        addRow("historie_servis", {{"aid", car_}, {"typ", 1}, {"datum", day}, {"tachometr", odometer}});
    }

    static std::vector<int> gapKm(const AnchorChain& chain) {
        std::vector<int> km;
        for (const TReconGapSegment& gap : chain.gaps)
            km.push_back(gap.kmToFill());
        return km;
    }

    // Must stay declared before config_, whose initializer reads it, as members are initialized in
    // order of declaration.
    const int car_ = addVehicle();
    TReconConfig config_{.vehicleId = car_, .dateFrom = March(1), .dateTo = March(31), .today = Today()};
};

TEST_F(AnchorsTest, TheStartIsTheLastEarlierReadingOnlyWhileThatIsRecent) {
    const struct {
        int daysBefore, first;
        bool allowFuture;
        int start;
    } cases[]{{60, 11000, false, 11000}, {60, 11000, true, 10000}, {3, 12000, false, 12000}, {3, 11000, false, 10000}};
    // With the earlier reading three days old, a rise of 1000 km keeps the start at 10000, while
    // 2000 km moves it to the first reading in the period. At sixty days even 1000 km moves it,
    // unless future dates are allowed.
    for (const auto& [daysBefore, first, allowFuture, start] : cases) {
        execute("DELETE FROM tankovani");
        addRefuelling(car_, March(1).addDays(-daysBefore), 10000);
        addRefuelling(car_, March(2), first);
        config_.allowFutureDates = allowFuture;
        EXPECT_EQ(load().config.startOdometer, start) << daysBefore << " " << first;
    }
}

TEST_F(AnchorsTest, AnExchangeOnTheFirstDayAndReadingsOfZeroRaiseNoFalseError) {
    addRefuelling(car_, {2026, 2, 20}, 149500);
    addService(March(1), 150000);
    addExchange(car_, March(1), 150000, 10);
    addRefuelling(car_, March(10), 510);
    // If this zero counted as a later reading, the closing 510 would be reported as higher than
    // it.
    addRefuelling(car_, {2026, 4, 2}, 0);

    const AnchorChain chain = load();
    EXPECT_THAT(chain.messages, IsEmpty());
    EXPECT_EQ(chain.config.startOdometer, 149500);
    EXPECT_EQ(chain.config.endOdometer, 510);
    // The exchange splits the distance: 149500 to 150000 on the old instrument, then 10 to 510 on
    // the new one.
    EXPECT_THAT(gapKm(chain), ElementsAre(500, 500));
}

TEST_F(AnchorsTest, TripsAcrossTheEndsOfThePeriodMoveThemAndStopsWithinATripMakeNoGap) {
    const QDateTime arrival = WallTime(March(2), {15, 0});
    addRefuelling(car_, {2026, 2, 27}, 8990);
    addTrip(car_, QDate(2026, 2, 28), 9000, 9500, {{"datum_prijezdu", arrival}});
    addTrip(car_, March(10), 10000, 10100);
    // This stop and the refuelling at 10700 lie inside trips, so they open no gap. What remains is
    // 9500 to 10000 and 10100 to 10400, starting at the arrival of the first trip and ending at
    // the departure of the last.
    addService(March(10), 10050);
    addTrip(car_, March(30), 10400, 11000, {{"datum_prijezdu", WallTime({2026, 4, 2})}});
    addRefuelling(car_, March(31), 10700);

    const AnchorChain chain = load();
    EXPECT_THAT(chain.messages, IsEmpty());
    ASSERT_THAT(gapKm(chain), ElementsAre(500, 300));
    EXPECT_EQ(chain.gaps[0].dateFrom, arrival);
    EXPECT_EQ(chain.gaps[1].dateTo, WallTime(March(30), {8, 0}));
}

TEST_F(AnchorsTest, ContradictionsAreExplained) {
    addRefuelling(car_, March(1), 10000);
    addRefuelling(car_, March(2), 9900);
    addTrip(car_, March(10), 10000, 11000, {{"datum_prijezdu", WallTime(March(12), {9, 0})}});
    addRefuelling(car_, March(11), 10800);
    // Readings taken during the trip are compared with each other, so the fall is from 10800 and
    // not from the trip's end. The closing reading is still the 11000 of the arrival, and its
    // message comes before the dated falls.
    addService(March(12), 10700);
    addRefuelling(car_, {2026, 4, 5}, 10900);

    const AnchorChain chain = load();
    EXPECT_THAT(
        chain.messages,
        ElementsAre(
            "The closing odometer reading 11\u00a0000 is higher than the reading 10\u00a0900 recorded after the "
            "period, on 05.04.2026.",
            "On 02.03.2026 the odometer falls from 10\u00a0000 to 9\u00a0900 (-100\u00a0km).",
            "On 12.03.2026 the odometer falls from 10\u00a0800 to 10\u00a0700 (-100\u00a0km)."));
    EXPECT_EQ(chain.anchors[2].deltaKm, -100);
    EXPECT_TRUE(chain.anchors.back().hasError());
}

TEST_F(AnchorsTest, SlovakConsumptionHasANarrowerUpperBound) {
    addRefuelling(car_, March(1), 10000);
    addRefuelling(car_, March(10), 11000, 75);
    // Over 1000 km each, 75 and 45 litres make 7.5 and 4.5 against a usual 6.0, a deviation of 25
    // % up and down. For SK only the upward one exceeds its bound.
    addRefuelling(car_, March(20), 12000, 45);
    EXPECT_FALSE(load().gaps[0].fuelWarning());

    config_.country = Jurisdiction::SK;
    const AnchorChain chain = load();
    EXPECT_EQ(chain.gaps[0].fuelWarningText, "Suspicious consumption: 7,50\u00a0l\u2060/\u2060100\u00a0km against the "
                                             "usual 6,00\u00a0l\u2060/\u2060100\u00a0km (allowed deviation "
                                             "20\u00a0%).");
    EXPECT_FALSE(chain.gaps[1].fuelWarning());
}

TEST_F(AnchorsTest, ATripAndItsReverseBecomeOneRoundTripFromTheHomeBase) {
    addTrip(car_, QDate(2025, 1, 6), 0, 200);
    // The reverse direction must match despite the lower case and the trailing space. The three
    // trips of 200, 200 and 211 km then form one route of weight 3 and 205 km.
    addTrip(car_, QDate(2025, 1, 7), 200, 400, {{"odkud", "brno"}, {"kam", "Praha "}});
    addTrip(car_, QDate(2025, 1, 8), 400, 611);

    const AnchorChain chain = load();
    EXPECT_EQ(chain.config.homeBase, "Praha");
    ASSERT_EQ(chain.historyRoutes.size(), 1u);
    const TReconRouteTemplate& route = chain.historyRoutes.front();
    EXPECT_EQ(std::tuple(route.km, route.weight, route.roundTrip), std::tuple(205, 3, true));
}

} // namespace
} // namespace karvon
