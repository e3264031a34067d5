#include "foundation/vehicle_rules/trip_anomalies.h"
#include "support/database_test.h"

namespace karvon {
namespace {

using TripAnomalyCheck = test::DatabaseTest;

QDate March(int day) {
    return {2026, 3, day};
}

TJizdaKontrolaVstup Trip(int day, int start, int end, int leaves = 8, int hours = 1) {
    const QDateTime departure = WallTime(March(day), {leaves, 0});
    return {start, departure, departure.addSecs(hours * 3600), start, end};
}

TEST_F(TripAnomalyCheck, EachFaultMarksTheRightTrips) {
    struct Case {
        const char* name;
        std::vector<TJizdaKontrolaVstup> trips;
        std::vector<int> flags;
        AnomalyOptions options = AnomalyOptions::all();
        std::vector<TTankoKontrolaVstup> refuellings;
        std::vector<TVymenaTachoVstup> exchanges;
    };
    const auto all = AnomalyOptions::all();
    const Case cases[]{
        {"sound, out of order", {Trip(2, 150, 200), Trip(1, 100, 150)}, {0, 0}},
        {"no distance", {Trip(1, 100, 100)}, {16}},
        {"arrives before it leaves", {Trip(1, 100, 150, 8, -1)}, {16}},
        {"gap", {Trip(1, 100, 150), Trip(2, 160, 200)}, {1, 1}},
        {"gap, later trip only", {Trip(1, 100, 150), Trip(2, 160, 200)}, {0, 1}, {.checkGaps = true}},
        {"gap not asked for", {Trip(1, 100, 150), Trip(2, 160, 200)}, {0, 0}, {}},
        {"overlap", {Trip(1, 100, 150), Trip(2, 140, 200)}, {0, 2}, {}},
        {"long trip over two", {Trip(1, 1, 2, 8, 72), Trip(2, 2, 3), Trip(3, 3, 4)}, {0, 4, 4}, {}},
        {"no time of day", {Trip(1, 1, 2, 8, 24), Trip(2, 2, 3, 0)}, {0, 0}},
        {"exchange between", {Trip(1, 800, 900), Trip(3, 0, 50)}, {0, 0}, all, {}, {{March(2), 900, 0}}},
        {"exchange day",
         {Trip(2, 0, 50, 0, 0), Trip(2, 800, 900, 0, 0), Trip(3, 55, 60)},
         {1, 0, 1},
         all,
         {},
         {{March(2), 900, 0}}},
        {"refuelled on the way", {Trip(1, 100, 600, 8, 48)}, {0}, all, {{1, March(2), 500}}},
        {"refuelling below the trip before",
         {Trip(1, 1, 100), Trip(2, 100, 600), Trip(4, 600, 700)},
         {0, 8, 0},
         all,
         {{1, March(3), 500}}},
        {"refuelling above the trip after",
         {Trip(1, 1, 400), Trip(4, 400, 450), Trip(5, 450, 460)},
         {0, 8, 0},
         all,
         {{1, March(3), 500}}},
        {"refuelling after an exchange", {Trip(1, 800, 900)}, {0}, all, {{1, March(3), 20}}, {{March(2), 900, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<int> flags;
        for (const TJizdaKontrolaVysledek& finding : CheckTripAnomalies(c.trips, c.refuellings, c.exchanges, c.options))
            flags.push_back(finding.priznaky.toInt());
        EXPECT_EQ(flags, c.flags) << c.name;
    }
}

TEST_F(TripAnomalyCheck, StoredRefuellingsAndDatesAreUsedAndFindingsExplained) {
    const int vehicle = addVehicle("Octavia", {{"koupeno", March(2)}});
    addRefuelling(vehicle, March(4), 180);
    std::vector trips{Trip(1, 100, 150), Trip(3, 150, 200), Trip(5, 200, 300)};
    trips[0].kam = "Brno";
    trips[1].odkud = "Brnov";

    const auto findings = db::Read(db_, CheckRefuelOdometers, vehicle, trips, AnomalyOptions::all());
    EXPECT_EQ(ProblemCount(findings), 2);
    EXPECT_EQ(findings[0].priznaky, TripAnomaly::OutsideOwnership | TripAnomaly::PlaceMismatch);
    EXPECT_EQ(findings[FindCheckResult(findings, 150)].zprava,
              "The trip starts in \"Brnov\", but the previous one ended in \"Brno\".\n"
              "The later refuelling on 04.03.2026 has the reading 180, below the end of this trip (200).");
}

TEST(Places, ATownMatchesItsQuarters) {
    for (const auto& [destination, origin, match] : {std::tuple{"Brno", "brno ", true},
                                                     {"Brno-Sever", "Brno", true},
                                                     {"ÚSTÍ", "Ústí nad Labem", true},
                                                     {"", "Brno", true},
                                                     {"Brno", "Brnov", false},
                                                     {"Ost", "Ost rava", false}})
        EXPECT_EQ(PlacesMatch(destination, origin), match) << destination << ", " << origin;
}

} // namespace
} // namespace karvon
