/*
 * Checks the trip anomaly rules in two ways. Small hand-made logbooks with known flags and
 * messages pin down single rules, one of them with refuellings and dates read from the database.
 * Random logbooks then go through long series of changes, and after each change the findings that
 * KeptTripJudgement keeps up to date are compared with a fresh CheckTripAnomalies over the whole
 * logbook. That comparison takes CheckTripAnomalies as the truth, so a rule wrong in both would
 * only show in the small cases.
 */
#include "foundation/vehicle_rules/trip_anomalies.h"
#include "support/database_test.h"

#include <map>
#include <random>

namespace karvon {
namespace {

using TripAnomalyCheck = test::DatabaseTest;

QDate March(int day) {
    return {2026, 3, day};
}

// The start reading doubles as the trip's id, so trips of one logbook need different start
// readings. With leaves = 0 the trip departs at midnight, which the rules take as having no time
// of day; a negative number of hours makes it arrive before it leaves.
TJizdaKontrolaVstup Trip(int day, int start, int end, int leaves = 8, int hours = 1) {
    const QDateTime departure = WallTime(March(day), {leaves, 0});
    return {start, departure, departure.addSecs(hours * 3600), start, end};
}

TEST_F(TripAnomalyCheck, EachFaultMarksTheRightTrips) {
    struct Case {
        const char* name;
        std::vector<TJizdaKontrolaVstup> trips;
        // The flags of each finding as one number, in the order in which the trips are given, not
        // by time: in "exchange day" the trip listed first is the second one driven.
        std::vector<int> flags;
        // Cases that write {} here run with the optional checks off. Overlaps (2) and trips inside
        // a longer one (4) are still flagged then, while gaps (1) are not.
        AnomalyOptions options = AnomalyOptions::all();
        std::vector<TTankoKontrolaVstup> refuellings;
        std::vector<TVymenaTachoVstup> exchanges;
    };
    const auto all = AnomalyOptions::all();
    // Exchanges are date, old reading, new reading. On the exchange day the two trips without a
    // time are ordered by their readings, 800 to 900 and then 0 to 50, so the gap lies between 50
    // and the 55 of the next day and marks those two trips. A refuelling is held against the trips
    // around its date: 500 on 3 March is below the 600 at which the trip of 2 March ended, and
    // above the 400 at which the trip of 4 March starts. A reading of 0 is left out of the
    // comparison.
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
        {"refuelling without a reading", {Trip(1, 100, 150), Trip(3, 150, 200)}, {0, 0}, all, {{1, March(2), 0}}},
    };
    for (const Case& c : cases) {
        std::vector<int> flags;
        for (const TJizdaKontrolaVysledek& finding : CheckTripAnomalies(c.trips, c.refuellings, c.exchanges, c.options))
            flags.push_back(finding.priznaky.toInt());
        EXPECT_EQ(flags, c.flags) << c.name;
    }
}

// Only the vehicle and the refuelling are stored; the trips are passed in. The trip of 1 March
// lies before the purchase on 2 March, and the one that starts at 150 ends at 200, above the 180
// refuelled a day later. Its finding has two reasons, one on each line of the message, yet counts
// as one problem.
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

/// Logbooks of a month with every awkward case the rules know: equal keys, trips without a time of day, long and
/// backward trips, gaps and overlaps of readings, places that differ in case or by a quarter, an odometer exchange
/// and trips outside the time of ownership.
class RandomLogbook {
public:
    explicit RandomLogbook(unsigned seed) : random_(seed) {}

    // On this day both instruments are in use, so trips and refuellings may carry a reading of
    // either.
    static constexpr int ExchangeDay = 15;
    // The old instrument stops at 760, inside the 730 to 770 that readingOn gives for it on that
    // day, so readings fall on both sides of the exchange.
    const std::vector<TVymenaTachoVstup> exchanges{{March(ExchangeDay), 760, 0}};
    // Trips are drawn from days 1 to 30, so some leave before the purchase and some after the
    // decommissioning.
    const VehicleDates dates{.purchased = March(3), .decommissioned = March(28)};

    // Both ends are included. All draws come from one generator, so adding, dropping or reordering
    // a draw changes everything that follows it for the same seed.
    int pick(int from, int to) { return std::uniform_int_distribution(from, to)(random_); }

    /// Where the odometer stands about that day, on the instrument of the day.
    int readingOn(int day) {
        // The vehicle covers about 50 km a day with a jitter of up to 20: day 10 gives 480 to 520,
        // day 17 on the new instrument 80 to 120. The jitter is what makes gaps and overlaps.
        const bool newInstrument = day > ExchangeDay || (day == ExchangeDay && pick(0, 1));
        return (newInstrument ? (day - ExchangeDay) * 50 : day * 50) + pick(-2, 2) * 10;
    }

    // The id is the caller's to choose. About one trip in six copies the departure and start
    // reading of another, which leaves the rules two trips with an equal sorting key; the test for
    // an empty map must stay first, as there would be nothing to pick from.
    TJizdaKontrolaVstup trip(int id, const std::map<int, TJizdaKontrolaVstup>& others) {
        TJizdaKontrolaVstup trip{.id = id};
        if (!others.empty() && pick(0, 5) == 0) {
            // Leaves with another, from the same reading.
            const TJizdaKontrolaVstup& other = std::next(others.begin(), pick(0, int(others.size()) - 1))->second;
            trip.odjezd = other.odjezd;
            trip.tachoStart = other.tachoStart;
        } else {
            const int day = pick(1, 30);
            // One in four leaves at midnight, that is without a time of day. The others leave on
            // the hour or half hour from 12:00 to 18:30, so equal departures also come up by
            // chance.
            trip.odjezd = WallTime(March(day), pick(0, 3) == 0 ? QTime(0, 0) : QTime(pick(6, 9) * 2, pick(0, 1) * 30));
            trip.tachoStart = readingOn(day);
        }
        const int length = pick(0, 9);
        // Length 0 arrives an hour before it leaves, 1 takes three days and 2 twenty days, enough
        // to span many later trips. Lengths 3 to 9 are ordinary trips of 1.5 to 4.5 hours.
        trip.prijezd = trip.odjezd.addSecs(length == 0   ? -3600
                                           : length == 1 ? 3 * 24 * 3600
                                           : length == 2 ? 20 * 24 * 3600
                                                         : length * 1800);
        setReadings(trip);
        setPlaces(trip);
        return trip;
    }

    // The end lies from 10 below the start to 60 above it, so trips that run backwards or cover no
    // distance occur too.
    void setReadings(TJizdaKontrolaVstup& trip) { trip.tachoCil = trip.tachoStart + pick(-1, 6) * 10; }

    void setPlaces(TJizdaKontrolaVstup& trip) {
        static const QString places[]{"Brno", "brno", "Brno-Sever", "Vyškov", ""};
        trip.odkud = places[pick(0, 4)];
        trip.kam = places[pick(0, 4)];
    }

    std::vector<TTankoKontrolaVstup> refuellings(int count) {
        std::vector<TTankoKontrolaVstup> refuellings;
        for (int id = 1; id <= count; ++id)
            refuellings.push_back(refuelling(id));
        return refuellings;
    }

    TTankoKontrolaVstup refuelling(int id) {
        const int day = pick(1, 30);
        if (pick(0, 9) == 0)
            return {id, March(day), 0}; // Stored without a reading.
        // The last draw moves the reading off the steps of ten that trips use, so a refuelling can
        // miss a trip's reading by a single kilometre.
        return {id, March(day), readingOn(day) + pick(0, 5) * 10 + pick(-1, 1)};
    }

private:
    std::mt19937 random_;
};

TEST(KeptTripJudgement, EqualsACheckOfTheWholeLogbookAfterEveryChange) {
    for (const unsigned seed : {1U, 2U, 3U}) {
        RandomLogbook make(seed);
        std::map<int, TJizdaKontrolaVstup> trips;
        int nextId = 1;
        // The new trip is made before the map gets its entry, since the right side of an
        // assignment is evaluated first. The trip therefore cannot copy its departure from its own
        // blank entry.
        for (; nextId <= 60; ++nextId)
            trips[nextId] = make.trip(nextId, trips);
        std::vector<TTankoKontrolaVstup> refuellings = make.refuellings(12);

        // Judges the present trips and refuellings from scratch at each call and keys the findings
        // by trip id.
        const auto checkAll = [&] {
            std::vector<TJizdaKontrolaVstup> byId;
            for (const auto& [id, trip] : trips)
                byId.push_back(trip);
            std::map<int, TJizdaKontrolaVysledek> findings;
            for (TJizdaKontrolaVysledek& finding :
                 CheckTripAnomalies(byId, refuellings, make.exchanges, AnomalyOptions::all(), make.dates))
                findings[finding.id] = std::move(finding);
            return findings;
        };
        const auto keys = [](const auto& map) {
            std::vector<int> ids;
            for (const auto& entry : map)
                ids.push_back(entry.first);
            return ids;
        };

        KeptTripJudgement kept(make.exchanges, AnomalyOptions::all(), make.dates);
        std::vector<TJizdaKontrolaVstup> all;
        for (const auto& [id, trip] : trips)
            all.push_back(trip);
        // The only time the whole logbook is handed over. From here on the object gets nothing but
        // changes.
        kept.judge(all, refuellings);
        std::map<int, TJizdaKontrolaVysledek> before = checkAll();

        for (int step = 0; step < 150; ++step) {
            std::vector<int> ids;
            // Set only when the refuellings change; left without a value, it tells update that
            // they are as before.
            std::optional<std::vector<TTankoKontrolaVstup>> newRefuellings;
            const auto someTrip = [&] { return std::next(trips.begin(), make.pick(0, int(trips.size()) - 1))->first; };
            // Redraws the whole trip (0), its end reading (1) or its places (2). A bulk change may
            // hit the same trip twice, so ids and the stored trips can hold duplicates that update
            // has to bear.
            const auto edit = [&](int id, int how) {
                TJizdaKontrolaVstup& trip = trips[id];
                if (how == 0)
                    trip = make.trip(id, trips);
                else if (how == 1)
                    make.setReadings(trip);
                else
                    make.setPlaces(trip);
                ids.push_back(id);
            };
            // With fewer than five trips a new one is forced, so picking an existing trip never
            // meets an empty map.
            const int kind = trips.size() < 5 ? 0 : make.pick(0, 8);
            const char* const kinds[]{"new",  "moved",  "readings", "deleted",    "last to arrive deleted",
                                      "bulk", "import", "places",   "refuellings"};
            if (kind == 0) {
                trips[nextId] = make.trip(nextId, trips);
                ids.push_back(nextId++);
            } else if (kind <= 2 || kind == 7) {
                edit(someTrip(), kind == 1 ? 0 : kind == 2 ? 1 : 2);
            } else if (kind == 3) {
                ids.push_back(someTrip());
                trips.erase(ids.back());
            } else if (kind == 4) {
                // Among equal arrivals the lowest id wins because ids are compared negated: of 4
                // and 9, -4 is the greater.
                const auto last = std::ranges::max_element(
                    trips, {}, [](const auto& entry) { return std::pair(entry.second.prijezd, -entry.first); });
                // The id has to be read before the erase, which invalidates the iterator.
                ids.push_back(last->first);
                trips.erase(last);
            } else if (kind == 5) {
                for (int count = make.pick(2, 5); count > 0; --count)
                    edit(someTrip(), make.pick(0, 2));
            } else if (kind == 6) {
                for (int count = make.pick(8, 24); count > 0; --count) {
                    trips[nextId] = make.trip(nextId, trips);
                    ids.push_back(nextId++);
                }
            } else {
                const int which = make.pick(0, int(refuellings.size()));
                // Also the branch taken when no refuelling is left. New ids stay distinct: the
                // step grows by one each time, while a step removes at most one refuelling, so
                // size plus step is higher at each later insertion.
                if (which == int(refuellings.size()))
                    refuellings.push_back(make.refuelling(int(refuellings.size()) + 100 + step));
                else if (make.pick(0, 1))
                    refuellings[which] = make.refuelling(refuellings[which].id);
                else
                    refuellings.erase(refuellings.begin() + which);
                newRefuellings = refuellings;
            }

            // A deleted trip is named in ids but missing here, and that is how update learns of
            // the deletion.
            std::vector<TJizdaKontrolaVstup> stored;
            for (const int id : ids) {
                if (trips.contains(id))
                    stored.push_back(trips[id]);
            }
            const std::vector<int> differing = kept.update(ids, stored, newRefuellings);
            const std::map<int, TJizdaKontrolaVysledek> after = checkAll();
            const std::string where =
                "seed " + std::to_string(seed) + ", change " + std::to_string(step) + ": " + kinds[kind];

            // Equal sizes and a finding for each expected id together mean that no finding of a
            // deleted trip is left behind. The asserts end the test at the first difference, as
            // later steps would only repeat it.
            ASSERT_EQ(kept.size(), after.size()) << where;
            for (const auto& [id, expected] : after) {
                const TJizdaKontrolaVysledek* finding = kept.finding(id);
                ASSERT_TRUE(finding) << where << ", trip " << id;
                ASSERT_EQ(finding->priznaky, expected.priznaky) << where << ", trip " << id;
                ASSERT_EQ(finding->zprava, expected.zprava) << where << ", trip " << id;
                ASSERT_EQ(finding->problem, expected.problem) << where << ", trip " << id;
            }
            // Whoever shows the trips learns of every finding that differs.
            std::set<int> due(ids.begin(), ids.end());
            for (const auto& [id, finding] : after) {
                const auto old = before.find(id);
                if (old == before.end() || old->second.zprava != finding.zprava ||
                    old->second.priznaky != finding.priznaky)
                    due.insert(id);
            }
            // Extra ids are allowed, missing ones are not. The algorithm needs both ranges sorted,
            // so update must return its ids in ascending order, the changed and deleted ones among
            // them.
            EXPECT_TRUE(std::ranges::includes(differing, due)) << where;
            EXPECT_EQ(keys(after).size(), trips.size()) << where;
            before = after;
        }
    }
}

// Case and outer spaces do not matter, and an empty place fits any other. A town fits a longer
// name only where a word ends: "Brno" fits "Brno-Sever" but not "Brnov". The three letters of
// "Ost" do not suffice even before a space.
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
