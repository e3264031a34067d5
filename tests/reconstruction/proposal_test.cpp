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
    TReconAnchor anchor{.Kind = kind, .City = town};
    anchor.setReading(WallTime(day), odometer);
    return anchor;
}

class ProposalTest : public test::AppTest {
protected:
    void setPeriod(QDate from, QDate to, int km) {
        engine.Chain = {.Config = {.DateFrom = from, .DateTo = to, .Today = to, .HomeBase = "Praha", .EndOdometer = km},
                        .Anchors = {{.Kind = AnchorKind::Start}, {.Kind = AnchorKind::End}},
                        .StartAnchorDate = WallTime(from)};
    }

    void addRefuelling(QDate day, int odometer, const QString& town) {
        engine.Chain.Anchors.push_back(Reading(AnchorKind::Refuelling, day, odometer, town));
    }

    void addTrip(const QDateTime& departure, int start, int end, const QString& from, const QString& to) {
        const int id = static_cast<int>(engine.Chain.ExistingTrips.size()) + 1;
        const QDateTime arrival = departure.addSecs(3600);
        engine.Chain.ExistingTrips.push_back({true, id, -1, departure, arrival, start, end, from, {}, to});
        engine.Chain.Anchors.push_back({AnchorKind::ExistingTrip, id, true, departure, arrival, start, end});
    }

    void addRoute(const QString& to, int km) {
        engine.Routes.push_back({.FromPlace = "Praha", .ToPlace = to, .Km = km, .RoundTrip = true});
    }

    QStringList outline() const {
        QStringList trips;
        for (const TReconTripPreview& trip : engine.Proposals)
            trips << QString("%1 %2-%3 %4").arg(trip.day().day()).arg(trip.FromPlace, trip.ToPlace).arg(trip.km());
        return trips;
    }

    void inventLogbook(unsigned seed) {
        std::mt19937 random(seed);
        const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
        const QStringList towns{"Praha", "Kolín", "Beroun", "Brno", "Nowhere", ""};
        setPeriod(March(1), March(1).addDays(100), 0);
        TReconConfig& config = engine.Chain.Config;
        config.Mode = below(2) ? ReconMode::Combined : ReconMode::BusinessOnly;
        config.PrivateSharePct = below(101);
        engine.Blocked = {MakeBlockedPeriod(March(1).addDays(below(40)), March(1).addDays(below(40)), {})};
        engine.Routes.clear();
        for (int count = below(4); count > 0; --count)
            engine.Routes.push_back({.FromPlace = towns[below(2)],
                                     .ToPlace = towns[below(4)],
                                     .Km = below(120),
                                     .RoundTrip = below(3) > 0,
                                     .Weight = below(20)});

        int& odometer = config.EndOdometer;
        for (QDate day = March(1); day < config.DateTo; day = day.addDays(below(12))) {
            odometer += 1 + below(below(3) ? 900 : 15);
            if (const int kind = below(4); kind == 0) {
                const int km = 1 + below(90);
                addTrip(WallTime(day, {7 + below(10), 0}), odometer, odometer + km, towns[below(6)], towns[below(6)]);
                odometer += km;
                day = day.addDays(1);
            } else if (kind == 1) {
                TReconAnchor service = Reading(AnchorKind::Service, day, odometer);
                service.ServiceRoundTrip = true;
                service.ServiceDestination = towns[below(6)];
                service.ServiceKm = below(2) * below(50);
                engine.Chain.Anchors.push_back(service);
            } else {
                addRefuelling(day, odometer, towns[below(6)]);
            }
        }
        odometer += below(300);
    }

    void expectWholeChain() const {
        int odometer = 0;
        QDateTime free = WallTime(engine.Chain.Config.DateFrom);
        for (const TReconTripPreview& trip : engine.Proposals) {
            ASSERT_EQ(trip.OdoStart, odometer);
            ASSERT_GT(trip.km(), 0);
            ASSERT_GE(trip.Departure, free);
            ASSERT_GE(trip.Arrival, trip.Departure);
            odometer = trip.OdoEnd;
            free = trip.Arrival;
            if (trip.Existing)
                continue;
            const TReconGapSegment& gap = engine.Chain.Gaps.at(trip.GapIndex);
            ASSERT_TRUE(gap.OdoFrom <= trip.OdoStart && trip.OdoEnd <= gap.OdoTo);
            ASSERT_TRUE(gap.firstDay() <= trip.day() && trip.day() <= gap.lastDay());
        }
        ASSERT_EQ(odometer, engine.Chain.Config.EndOdometer);
    }

    static RouteResult Map(const QString& from, const QString& to) {
        if (from == "Nowhere" || to == "Nowhere")
            return {.error = "ROUTE_NOT_FOUND"};
        return {.route = {60, 50}};
    }

    TLogbookReconstructor engine{{.service = Map}};
};

TEST_F(ProposalTest, FillsEveryGapExactlyAndTheSameWayEachTime) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        inventLogbook(seed);
        GenerateTrips(engine);
        ASSERT_NO_FATAL_FAILURE(expectWholeChain());
        if (engine.Chain.Config.Mode == ReconMode::BusinessOnly) {
            ASSERT_EQ(RecountTotals(engine.Proposals).PrivateKm, 0);
        }

        const Proposal first = engine.Proposals;
        GenerateTrips(engine);
        ASSERT_TRUE(engine.Proposals == first);

        for (const auto change : {DissolveTrip, MoveTripToWorkday, MakeTripPrivate}) {
            change(engine, static_cast<int>(seed % engine.Proposals.size()));
            ASSERT_EQ(RecountTotals(engine.Proposals).TotalKm(), engine.Chain.Config.EndOdometer);
        }
    }
}

TEST_F(ProposalTest, DrivesToARefuellingAndBackInTheNextGap) {
    setPeriod(March(2), March(6), 125);
    addRefuelling(March(4), 60, "Kolín");
    GenerateTrips(engine);
    EXPECT_THAT(outline(), ElementsAre("4 Praha-Kolín 60", "4 Kolín-Praha 60", "5 Praha-Praha 5"));

    // Scheduling either gap again keeps the way back behind the way there.
    for (const int row : {1, 0}) {
        ASSERT_TRUE(MakeTripPrivate(engine, row));
        expectWholeChain();
    }
}

TEST_F(ProposalTest, TheWayToARefuellingEndsBeforeARecordedTripOfThatDay) {
    setPeriod(March(2), March(2), 100);
    addRefuelling(March(2), 60, "Kolín");
    addTrip(WallTime(March(2), {9, 0}), 61, 100, "Praha", "Praha");
    GenerateTrips(engine);
    expectWholeChain();
}

TEST_F(ProposalTest, RoutesTakeTurnsOnTheDaysThatAreOpenToThem) {
    setPeriod(March(30), {2026, 4, 7}, 40); // Easter falls on 5 April.
    addRoute("Kolín", 5);
    addRoute("Beroun", 5);
    engine.Blocked = {MakeBlockedPeriod({2026, 4, 1}, March(31), {})};
    GenerateTrips(engine);
    EXPECT_THAT(outline(), ElementsAre("30 Praha-Kolín 5", "30 Kolín-Praha 5", "2 Praha-Beroun 5", "2 Beroun-Praha 5",
                                       "7 Praha-Kolín 5", "7 Kolín-Praha 5", "7 Praha-Beroun 5", "7 Beroun-Praha 5"));
}

TEST_F(ProposalTest, ThePrivateShareGoesToDaysOffAndAWeekendWithoutItIsFlagged) {
    setPeriod(March(2), March(8), 101);
    engine.Chain.Config.Mode = ReconMode::Combined;
    engine.Chain.Config.PrivateSharePct = 20;
    GenerateTrips(engine);
    EXPECT_EQ(outline().last(), "8 Praha-Praha 20");
    EXPECT_EQ(RecountTotals(engine.Proposals).BusinessKm, 81);

    setPeriod(March(7), March(7), 61);
    GenerateTrips(engine);
    EXPECT_EQ(engine.Proposals.at(0).WarningsText.split('\n').size(), 2) << "a Saturday, and long for a local trip";
    EXPECT_FALSE(MoveTripToWorkday(engine, 0));
    ApplyTripEdit(engine, 0, {"Praha", "Praha", {}, true, 61, March(9), true});
    EXPECT_THAT(outline(), ElementsAre("7 Praha-Praha 61"));
    EXPECT_FALSE(engine.Proposals[0].HasWarnings());
}

TEST_F(ProposalTest, DissolvingKeepsTheWayToTheDestinationAndDeletingLeavesAGap) {
    setPeriod(March(2), March(6), 200);
    addTrip(WallTime(March(6), {15, 0}), 120, 200, "Nowhere", "Brno");
    GenerateTrips(engine);
    ASSERT_THAT(outline(), ElementsAre("6 Praha-Nowhere 120", "6 Nowhere-Brno 80"));
    EXPECT_FALSE(DissolveTrip(engine, 1));

    ASSERT_TRUE(DissolveTrip(engine, 0));
    EXPECT_THAT(outline(), ElementsAre("2 Praha-Praha 40", "3 Praha-Praha 40", "6 Praha-Nowhere 40", testing::_));
    expectWholeChain();
    EXPECT_EQ(RecountTotals(engine.Proposals).WarningCount, 0);

    DeleteProposal(engine, 1);
    EXPECT_TRUE(engine.Proposals[1].HasWarnings());
    EXPECT_EQ(RecountTotals(engine.Proposals).WarningCount, 1);
}

TEST(TripTimes, LongBusinessDrivesGetBreaksAndAFullDayCutsATripShort) {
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
    EXPECT_EQ(distances.LegDriveMinutes("A", {}, "B", 60, March(2), 0), 45);
    for (const auto& [from, to] : {std::pair("b ", "a"), {"A", "X"}, {"X", "A"}, {"A", "Y"}, {"C", "D"}})
        distances.wholeKm(from, {}, to);
    EXPECT_THAT(asked, ElementsAre("AB", "AX", "AY"));

    distances.PruneRouteCache();
    EXPECT_EQ(distances.wholeKm("A", "B", "C"), 240);
    EXPECT_EQ(asked.size(), 4);
}

} // namespace
} // namespace karvon
