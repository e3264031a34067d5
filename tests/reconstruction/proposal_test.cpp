/*
 * Tests the engine that fills the kilometres between known odometer readings with proposed trips,
 * together with the edits, warnings, trip times and route distances that belong to it. Most cases
 * put a period, anchors, recorded trips and routes into the fixture's engine, call GenerateTrips
 * and read the proposals back as a short outline or as a chain of readings. setPeriod has to come
 * first, because it replaces the chain to which the other helpers append. Seeded random logbooks
 * check general rules, and small hand-made ones pin exact trips.
 */
#include "foundation/common/clock.h"
#include "reconstruction/proposal_edits.h"
#include "reconstruction/proposal_review.h"
#include "reconstruction/trip_generation.h"
#include "reconstruction/trip_times.h"
#include "support/app_test.h"

#include <random>

namespace karvon {
namespace {

using testing::ElementsAre;

// The second is a Monday.
QDate March(int day) {
    return {2026, 3, day};
}

TReconAnchor Reading(AnchorKind kind, QDate day, int odometer, const QString& town = {}) {
    TReconAnchor anchor{.kind = kind, .city = town};
    anchor.setReading(WallTime(day), odometer);
    return anchor;
}

class ProposalTest : public test::AppTest {
protected:
    // Assigns a whole new chain, so earlier anchors, recorded trips, gaps, mode and private share
    // are gone afterwards, while routes and blocked periods stay in the engine. The period's last
    // day doubles as today.
    void setPeriod(QDate from, QDate to, int km) {
        engine_.chain = {
            .config = {.dateFrom = from, .dateTo = to, .today = to, .homeBase = "Praha", .endOdometer = km},
            .anchors = {{.kind = AnchorKind::Start}, {.kind = AnchorKind::End}},
            .startAnchorDate = WallTime(from)};
    }

    void addRefuelling(QDate day, int odometer, const QString& town) {
        engine_.chain.anchors.push_back(Reading(AnchorKind::Refuelling, day, odometer, town));
    }

    // A recorded trip goes in twice under one id: as the trip itself and as an anchor with the
    // same times and readings. The two have to agree. Ids count up from 1, and the trip lasts an
    // hour.
    void addTrip(const QDateTime& departure, int start, int end, const QString& from, const QString& to) {
        const int id = static_cast<int>(engine_.chain.existingTrips.size()) + 1;
        const QDateTime arrival = departure.addSecs(3600);
        engine_.chain.existingTrips.push_back({true, id, -1, departure, arrival, start, end, from, {}, to});
        engine_.chain.anchors.push_back({AnchorKind::ExistingTrip, id, true, departure, arrival, start, end});
    }

    void addRoute(const QString& to, int km) {
        engine_.routes.push_back({.fromPlace = "Praha", .toPlace = to, .km = km, .roundTrip = true});
    }

    // Gives one line for each proposal, recorded trips included: day of the month, places and
    // kilometres, as in "4 Praha-Kolín 60".
    QStringList outline() const {
        QStringList trips;
        for (const TReconTripPreview& trip : engine_.proposals)
            trips << QString("%1 %2-%3 %4").arg(trip.day().day()).arg(trip.fromPlace, trip.toPlace).arg(trip.km());
        return trips;
    }

    // Builds a random logbook of a hundred days from the seed, with awkward values on purpose:
    // unknown or empty towns, routes of 0 km or weight 0, and several anchors on one day.
    void inventLogbook(unsigned seed) {
        std::mt19937 random(seed);
        // Yields 0 to limit - 1, so the limit must be at least 1.
        const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
        const QStringList towns{"Praha", "Kolín", "Beroun", "Brno", "Nowhere", ""};
        setPeriod(March(1), March(1).addDays(100), 0);
        TReconConfig& config = engine_.chain.config;
        config.mode = below(2) ? ReconMode::Combined : ReconMode::BusinessOnly;
        config.privateSharePct = below(101);
        // Both days are drawn independently, so the period may come out reversed.
        engine_.blocked = {MakeBlockedPeriod(March(1).addDays(below(40)), March(1).addDays(below(40)), {})};
        engine_.routes.clear();
        for (int count = below(4); count > 0; --count)
            engine_.routes.push_back({.fromPlace = towns[below(2)],
                                      .toPlace = towns[below(4)],
                                      .km = below(120),
                                      .roundTrip = below(3) > 0,
                                      .weight = below(20)});

        // The running reading is the end odometer of the config itself, so whatever the loop adds
        // moves the end along. It is bound after setPeriod, which overwrites the config.
        int& odometer = config.endOdometer;
        for (QDate day = March(1); day < config.dateTo; day = day.addDays(below(12))) {
            // Adding at least 1 keeps the readings rising. One draw in three leaves a gap of at
            // most 15 km, the others one of up to 900 km.
            odometer += 1 + below(below(3) ? 900 : 15);
            if (const int kind = below(4); kind == 0) {
                const int km = 1 + below(90);
                addTrip(WallTime(day, {7 + below(10), 0}), odometer, odometer + km, towns[below(6)], towns[below(6)]);
                odometer += km;
                // Nothing more is drawn for the day of a recorded trip, since a refuelling or
                // service added later would have a higher reading but no time of day to place it
                // after the trip.
                day = day.addDays(1);
            } else if (kind == 1) {
                TReconAnchor service = Reading(AnchorKind::Service, day, odometer);
                service.serviceRoundTrip = true;
                service.serviceDestination = towns[below(6)];
                // Half of the services have no distance at all, and a few more draw 0.
                service.serviceKm = below(2) * below(50);
                engine_.chain.anchors.push_back(service);
            } else {
                addRefuelling(day, odometer, towns[below(6)]);
            }
        }
        // May add nothing, which leaves no gap after the last anchor.
        odometer += below(300);
    }

    // Checks that the proposals run from 0 to the end odometer without a hole or overlap, in order
    // of time, and that each generated trip stays within the readings and days of its own gap. A
    // failed ASSERT leaves just this method, so a caller that must stop has to wrap the call.
    void expectWholeChain() const {
        int odometer = 0;
        QDateTime free = WallTime(engine_.chain.config.dateFrom);
        for (const TReconTripPreview& trip : engine_.proposals) {
            ASSERT_EQ(trip.odoStart, odometer);
            ASSERT_GT(trip.km(), 0);
            ASSERT_GE(trip.departure, free);
            ASSERT_GE(trip.arrival, trip.departure);
            odometer = trip.odoEnd;
            free = trip.arrival;
            if (trip.existing)
                continue;
            const TReconGapSegment& gap = engine_.chain.gaps.at(trip.gapIndex);
            ASSERT_TRUE(gap.odoFrom <= trip.odoStart && trip.odoEnd <= gap.odoTo);
            ASSERT_TRUE(gap.firstDay() <= trip.day() && trip.day() <= gap.lastDay());
        }
        ASSERT_EQ(odometer, engine_.chain.config.endOdometer);
    }

    // Stands in for the routing service: 60 km and 50 minutes between any two towns, and an error
    // as soon as "Nowhere" is one of them.
    static RouteResult map(const QString& from, const QString& to) {
        if (from == "Nowhere" || to == "Nowhere")
            return {.error = "ROUTE_NOT_FOUND"};
        return {.route = {60, 50}};
    }

    TLogbookReconstructor engine_{{.service = map}};
};

TEST_F(ProposalTest, FillsEveryGapExactlyAndTheSameWayEachTime) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // Names the seed in a failure message, which is enough to rebuild the same logbook.
        SCOPED_TRACE(seed);
        inventLogbook(seed);
        GenerateTrips(engine_);
        ASSERT_NO_FATAL_FAILURE(expectWholeChain());
        if (engine_.chain.config.mode == ReconMode::BusinessOnly) {
            ASSERT_EQ(RecountTotals(engine_.proposals).privateKm, 0);
        }

        // A copy, because the second run writes to the same member. Equality also shows that a run
        // starts afresh and does not add to the previous result.
        const Proposal first = engine_.proposals;
        GenerateTrips(engine_);
        ASSERT_TRUE(engine_.proposals == first);

        // The edits build on one another and may refuse, so their results are ignored; done or
        // refused, the total must stay. The row is worked out anew each time because an edit can
        // change the number of trips. The list has at least one, as the end odometer is above 0.
        for (const auto change : {DissolveTrip, MoveTripToWorkday, MakeTripPrivate}) {
            change(engine_, static_cast<int>(seed % engine_.proposals.size()));
            ASSERT_EQ(RecountTotals(engine_.proposals).totalKm(), engine_.chain.config.endOdometer);
        }
    }
}

TEST_F(ProposalTest, DrivesToARefuellingAndBackInTheNextGap) {
    setPeriod(March(2), March(6), 125);
    addRefuelling(March(4), 60, "Kolín");
    GenerateTrips(engine_);
    // The first gap of 60 km is just the way to Kolín. The second, 125 - 60 = 65 km, holds the 60
    // km back and leaves 5 km for a local trip.
    EXPECT_THAT(outline(), ElementsAre("4 Praha-Kolín 60", "4 Kolín-Praha 60", "5 Praha-Praha 5"));

    // Scheduling either gap again keeps the way back behind the way there.
    for (const int row : {1, 0}) {
        ASSERT_TRUE(MakeTripPrivate(engine_, row));
        expectWholeChain();
    }
}

TEST_F(ProposalTest, TheWayToARefuellingEndsBeforeARecordedTripOfThatDay) {
    setPeriod(March(2), March(2), 100);
    addRefuelling(March(2), 60, "Kolín");
    // Leaves a gap of a single kilometre, 60 to 61, between the refuelling and the departure at
    // nine, so both generated stretches must be over by then.
    addTrip(WallTime(March(2), {9, 0}), 61, 100, "Praha", "Praha");
    GenerateTrips(engine_);
    expectWholeChain();
}

TEST_F(ProposalTest, RoutesTakeTurnsOnTheDaysThatAreOpenToThem) {
    setPeriod(March(30), {2026, 4, 7}, 40); // Easter falls on 5 April.
    addRoute("Kolín", 5);
    addRoute("Beroun", 5);
    // Given back to front, yet 31 March and 1 April are both closed. With Good Friday, the weekend
    // and Easter Monday out as well, 30 March, 2 April and 7 April remain. Four round trips of 10
    // km make up the 40 km, so the last day takes two.
    engine_.blocked = {MakeBlockedPeriod({2026, 4, 1}, March(31), {})};
    GenerateTrips(engine_);
    EXPECT_THAT(outline(), ElementsAre("30 Praha-Kolín 5", "30 Kolín-Praha 5", "2 Praha-Beroun 5", "2 Beroun-Praha 5",
                                       "7 Praha-Kolín 5", "7 Kolín-Praha 5", "7 Praha-Beroun 5", "7 Beroun-Praha 5"));
}

TEST_F(ProposalTest, ThePrivateShareGoesToDaysOffAndAWeekendWithoutItIsFlagged) {
    setPeriod(March(2), March(8), 101);
    engine_.chain.config.mode = ReconMode::Combined;
    engine_.chain.config.privateSharePct = 20;
    GenerateTrips(engine_);
    // 20 % of 101 km is 20.2, rounded to 20 km on the Sunday, which leaves 81 km for business.
    EXPECT_EQ(outline().last(), "8 Praha-Praha 20");
    EXPECT_EQ(RecountTotals(engine_.proposals).businessKm, 81);

    // The new config no longer has the private share, so the single Saturday has to take a
    // business trip.
    setPeriod(March(7), March(7), 61);
    GenerateTrips(engine_);
    EXPECT_EQ(engine_.proposals.at(0).warningsText.split('\n').size(), 2) << "a Saturday, and long for a local trip";
    // The period has no workday to move to. The edit below asks for 9 March, outside the period,
    // and the trip stays on the 7th.
    EXPECT_FALSE(MoveTripToWorkday(engine_, 0));
    ApplyTripEdit(engine_, 0, {"Praha", "Praha", {}, true, 61, March(9), true});
    EXPECT_THAT(outline(), ElementsAre("7 Praha-Praha 61"));
    EXPECT_FALSE(engine_.proposals[0].hasWarnings());
}

TEST_F(ProposalTest, DissolvingKeepsTheWayToTheDestinationAndDeletingLeavesAGap) {
    setPeriod(March(2), March(6), 200);
    addTrip(WallTime(March(6), {15, 0}), 120, 200, "Nowhere", "Brno");
    GenerateTrips(engine_);
    // No route to Nowhere is known, so the whole gap of 120 km becomes one trip there. Dissolving
    // it gives three trips of 40 km, and the last still has to arrive where the recorded trip
    // departs.
    ASSERT_THAT(outline(), ElementsAre("6 Praha-Nowhere 120", "6 Nowhere-Brno 80"));
    EXPECT_FALSE(DissolveTrip(engine_, 1));

    ASSERT_TRUE(DissolveTrip(engine_, 0));
    EXPECT_THAT(outline(), ElementsAre("2 Praha-Praha 40", "3 Praha-Praha 40", "6 Praha-Nowhere 40", testing::_));
    expectWholeChain();
    EXPECT_EQ(RecountTotals(engine_.proposals).warningCount, 0);

    // Removes the trip from 40 to 80 km. Row 1 is now the following trip, which starts at 80 after
    // an end at 40 and carries the warning.
    DeleteProposal(engine_, 1);
    EXPECT_TRUE(engine_.proposals[1].hasWarnings());
    EXPECT_EQ(RecountTotals(engine_.proposals).warningCount, 1);
}

TEST_F(ProposalTest, APaceThatTheLogbookCheckRefusesIsWarnedOfEvenWhereWarningsAreIgnored) {
    const auto trip = [](bool existing, int day, QTime departure, int minutes, int start, int end) {
        const QDateTime leaves = WallTime(March(day), departure);
        return TReconTripPreview{.existing = existing,
                                 .departure = leaves,
                                 .arrival = leaves.addSecs(minutes * 60),
                                 .odoStart = start,
                                 .odoEnd = end,
                                 .ignoreWarnings = true};
    };
    setPeriod(March(2), March(6), 175);
    // The rows are a recorded trip without duration, 30 km in no time, 50 km in a quarter of an
    // hour (200 km/h), 19 km in one minute, and 46 km at midnight, which counts as having no time.
    Proposal proposal{trip(true, 2, {23, 55}, 0, 0, 30), trip(false, 3, {23, 55}, 0, 30, 60),
                      trip(false, 4, {8, 0}, 15, 60, 110), trip(false, 5, {8, 0}, 1, 110, 129),
                      trip(false, 6, {0, 0}, 0, 129, 175)};
    CollectWarnings(proposal, engine_.chain);
    QStringList warnings;
    for (const TReconTripPreview& row : proposal)
        warnings << row.warningsText;
    EXPECT_THAT(warnings,
                ElementsAre("", "A trip of 30\u00a0km takes no time.",
                            "An average speed of 200\u00a0km\u2060/\u2060h over 50\u00a0km is not realistic.", "", ""))
        << "a recorded trip is the logbook's own; under 20 km, or without a time of day, nothing is judged";
    EXPECT_EQ(RecountTotals(proposal).warningCount, 2);
}

TEST(TripTimes, LongBusinessDrivesGetBreaksAndAFullDayCutsATripShort) {
    // The 1000 km rows show a limit of 720 minutes of driving, to which a business trip adds two
    // breaks of 30, making 780. The last two rows both fit a day that opens at six: until 7:00
    // there are 60 minutes, and until 6:20 there are 20, although 4:00 was allowed.
    const struct {
        TimeRequest trip;
        int minutes, breaks;
    } cases[]{
        {{.km = 3}, 10, 0},
        {{.km = 1000, .business = false}, 720, 0},
        {{.km = 1000}, 780, 2},
        {{.km = 500, .driveMinutes = 600}, 660, 2},
        {{.km = 90, .notAfter = QTime(7, 0)}, 60, 0},
        {{.km = 90, .notBefore = QTime(4, 0), .notAfter = QTime(6, 20)}, 20, 0},
    };
    // Taken by value so that the common day and break length can be filled in. Each row gets its
    // own empty slots, or earlier trips would push later ones aside.
    for (auto [trip, minutes, breaks] : cases) {
        trip.day = March(2);
        trip.breakLength = 30;
        TimeSlots occupied;
        const TripTimes times = ScheduleTripTimes(occupied, trip);
        EXPECT_EQ(std::pair(times.departure.secsTo(times.arrival) / 60, times.breaks),
                  std::pair(qint64(minutes), breaks));
    }
}

TEST_F(ProposalTest, TheServiceIsAskedOncePerPairAndNotAtAllAfterItFailed) {
    QStringList asked;
    RouteDistances distances({.service = [&](const QString& from, const QString& to) {
        asked << from + to;
        return RouteResult{{120, 90}, to == "X" ? "ROUTE_NOT_FOUND" : to == "Y" ? "HTTP 500" : ""};
    }});
    // Half of the 120 km takes half of the 90 minutes.
    EXPECT_EQ(distances.legDriveMinutes("A", {}, "B", 60, March(2), 0), 45);
    // "b " to "a" is the known pair A and B despite case, space and direction, and X to A repeats
    // a pair without a route. After the HTTP error for Y the service is left alone, so C to D is
    // not asked.
    for (const auto& [from, to] : {std::pair("b ", "a"), {"A", "X"}, {"X", "A"}, {"A", "Y"}, {"C", "D"}})
        distances.wholeKm(from, {}, to);
    EXPECT_THAT(asked, ElementsAre("AB", "AX", "AY"));

    distances.pruneRouteCache();
    // A to B is still remembered after pruning, so B to C is the one new question, and the service
    // is asked again despite its earlier failure. The two legs make 240 km.
    EXPECT_EQ(distances.wholeKm("A", "B", "C"), 240);
    EXPECT_EQ(asked.size(), 4);
}

} // namespace
} // namespace karvon
