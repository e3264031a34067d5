/*
 * Checks the statistics engine and the code that turns its results into text and charts. Most
 * tests share a fixture with one car, whose records are small enough to work out by hand. They
 * change the records or the parameters, call compute(), and compare the result either directly or
 * as the text of its metric rows. Parameter changes add up within a test, so the order of its
 * steps matters, while a new test starts from a fresh fixture. The tests on word forms and digit
 * grouping fill a result by hand instead, and the last one needs no database.
 */
#include "foundation/common/formats.h"
#include "foundation/common/language.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "statistics/chart_scales.h"
#include "statistics/comparison.h"
#include "statistics/overview.h"
#include "statistics/records_ahead.h"
#include "statistics/trend_charts.h"
#include "statistics/tyre_usage.h"
#include "statistics_test.h"

#include <QThread>

namespace karvon::test {
namespace {

using testing::ElementsAre;
using Engine = StatisticsTest;

/// "value ; note" by metric, with plain blanks.
QMap<QString, QString> Metrics(const TStatVysledek& result) {
    // A row without a note keeps a trailing " ;" after the trim, as in "1 167 km ;", so callers
    // compare beginnings rather than whole texts. If two rows had the same metric, the later one
    // would win.
    QMap<QString, QString> texts;
    for (const stats::MetricRow& row : stats::MetricRows(result))
        texts[row.metric] = QString(row.value + " ; " + row.note).replace(QChar::Nbsp, ' ').trimmed();
    return texts;
}

// The amounts follow from the fixture. Fuel is 760 + 1400 + 1470 + 400 = 4030 for 100 l, thus
// 40.30 per litre; December's refuelling lies before the period and is left out. With expenses of
// 1210 and 2420 the operation costs 7660, or 4.26 for each of the 1800 km. Adding the purchase
// price of 100 000 gives 59.81.
TEST_F(Engine, WorksOutEveryFigureOfAVehicle) {
    const QMap<QString, QString> metrics = Metrics(compute());
    // Business trips get 600 of the 1800 km driven, so 7660 * 600 / 1800 = 2553.33, although they
    // make up 60 % of the logbook's 1000 km. The next refuelling counts from the full tank at 300
    // km: 50 - 8 + 10 = 52 l at 6 l/100 km reach 867 km further, to 1167. The 166 days run from 1
    // January to 15 June, the tests' present day.
    const std::pair<const char*, const char*> expected[]{
        {"Current odometer reading", "600 km ; Price: 100 000 Kč"},
        {"Average consumption", "6,00 l\u2060/\u2060100 km ; Weighted average from full tank to full tank"},
        {"Compared with the manufacturer's figure",
         "+1,00 l\u2060/\u2060100 km (+20,0 %) ; Manufacturer's figure: 5,00 l\u2060/\u2060100 km"},
        {"Average price/l", "40,30 Kč ; Number of refuellings: 4 (full: 2)"},
        {"Lowest price per l", "38,00 Kč ; 10.01.2026"},
        {"Highest price per l", "42,00 Kč ; 11.03.2026"},
        {"Total refuelled / used", "100,00 l ; Used in cycles: 90,00 l"},
        {"Estimated range on a full tank", "833 km ; Tank volume: 50,00 l"},
        {"Estimated range on the reserve", "133 km ; Reserve: 8,00 l"},
        {"Expected odometer at the next refuelling", "1 167 km"},
        {"Unit cost (fuel | operation | with purchase)",
         "4,26 Kč\u2060/\u2060km ; Fuel only: 2,24 Kč\u2060/\u2060km  |  With purchase: 59,81 Kč\u2060/\u2060km"},
        {"Average monthly costs", "1 404,53 Kč ; Over 5,5 months"},
        {"Other expenses (without repairs)", "1 210,00 Kč"},
        {"Repairs (count and cost)", "2 420,00 Kč ; Count: 1"},
        {"Overall balance (incomes - expenses)", "-6 660,00 Kč"},
        {"Business trips", "600 km ; 60,0 %  (2 trips)"},
        {"Private trips", "400 km ; 40,0 %  (1 trip)"},
        {"Costs allocated to business trips", "2 553,33 Kč"},
        {"Travel allowances from the logbook", "500,00 Kč"},
        {"Average daily distance", "10,8 km ; Over 166 days"},
        {"Average trip length", "333,3 km"},
        {"Total time on the road", "2 h 0 min"},
        {"Average time between refuellings", "30,0 days"},
    };
    // The actual text is cut to the expected length, so an entry may leave out the end of a note.
    // A metric that is missing reads as an empty string and fails.
    for (const auto& [metric, text] : expected)
        EXPECT_EQ(metrics[metric].left(QString(text).size()), text) << metric;
}

// Miles per gallon run the other way from litres: 6 l/100 km is 39.20 mpg and the manufacturer's 5
// l is 47.04, hence -7.84. The percentage still compares the litres, so it stays at +20 %.
TEST_F(Engine, ShowsMilesAndGallons) {
    UseConsumptionUnit(ConsumptionUnit::MpgUs);
    settings::DistanceUnit.set("mi");
    const TStatVysledek result = compute();
    const QMap<QString, QString> metrics = Metrics(result);
    EXPECT_TRUE(metrics["Compared with the manufacturer's figure"].startsWith("-7,84 mpg (US) (+20,0 %)"));
    EXPECT_TRUE(metrics["Average price/l"].startsWith("152,55 Kč"));
    EXPECT_TRUE(metrics["Business trips"].startsWith("372,8 "));
    EXPECT_TRUE(stats::KpiCards(result)[2].value.startsWith("6,85\u00a0Kč"));
    EXPECT_EQ(stats::KpiCards(result)[2].title, "Cost per mi");
    const stats::Chart chart = stats::TrendChart(result, stats::Trend::Consumption, {});
    // The first point is the cycle closed in February: 20 + 35 = 55 l over 1000 km, or 5.5 l/100
    // km, which is 42.77 mpg.
    EXPECT_EQ(std::get<stats::TimePlot>(chart.plot).points.at(0).value, 42.77);
}

TEST_F(Engine, FiltersNarrowTheirOwnFigures) {
    // The fixture's refuellings have neither a net price nor a rate, and the expected amounts are
    // their prices divided by 1.21, such as 760 / 1.21 = 628.10. The repair has its own net price,
    // 1900, which is used as it stands. The income stays at 1000.
    params_.withoutVat = true;
    TStatVysledek result = compute();
    EXPECT_NEAR(result.fuelCost, 628.10 + 1157.02 + 1214.88 + 330.58, 1e-6);
    EXPECT_EQ(result.repairCosts, 1900);
    EXPECT_EQ(result.incomes, 1000);

    // A trip kind takes the distance from the logbook, here the single private trip of 400 km, but
    // leaves the refuellings alone.
    params_.tripKind = StatTripKind::Private;
    result = compute();
    EXPECT_EQ(result.distance, 400);
    EXPECT_EQ(result.distanceSource, StatDistanceSource::Logbook);
    EXPECT_EQ(result.fuel.refuelCount, 4);

    // Moving the last refuelling to a fuel of its own leaves that fuel without a closed full-tank
    // cycle, so the consumption is not a measured one. The value equals its 10 l over the 300 km
    // since the refuelling before it, at 300 km.
    params_.fuelId = addRow("nazvy_paliv", {{"nazev", "Premium"}});
    execute("UPDATE tankovani SET phm = :phm WHERE tachometr = 600", {{"phm", params_.fuelId}});
    result = compute();
    EXPECT_FALSE(result.fuel.measured);
    EXPECT_NEAR(result.fuel.consumption, 10.0 / 3, 1e-9);
}

TEST_F(Engine, CountsThePeriodsDaysSoFar) {
    // Periods that are still running end on the present day, 15 June 2026: this month has 15 days,
    // and the last twelve months have 366 because both 15 Junes count. The whole history starts
    // with the refuelling of 20 December, 12 + 166 = 178 days. The custom range is given back to
    // front and shrinks to its first day, 1 February, with that day's expense of 1210.
    const std::tuple<StatPeriod, int, double> cases[]{
        {StatPeriod::ThisMonth, 15, 0},        {StatPeriod::LastMonth, 31, 2420}, {StatPeriod::LastYear, 365, 1600},
        {StatPeriod::Last12Months, 366, 9260}, {StatPeriod::All, 178, 9260},      {StatPeriod::Custom, 1, 1210}};
    for (const auto& [period, days, costs] : cases) {
        params_.choosePeriod(period, {{2026, 2, 1}, {2026, 1, 1}});
        const TStatVysledek result = compute();
        EXPECT_EQ(result.days, days);
        EXPECT_EQ(result.operatingCosts(), costs) << days;
    }
    // A record dated after the present day stretches the running period up to itself, from 15 days
    // to 20.
    addExpense(car_, {2026, 6, 20}, 1);
    params_.choosePeriod(StatPeriod::ThisMonth);
    EXPECT_EQ(compute().days, 20);

    // A departure at 23:30 on the last day still belongs to the month, so the end of a period must
    // cover that whole day.
    addTrip(car_, WallTime({2026, 5, 31}, {23, 30}), 700, 710);
    params_.choosePeriod(StatPeriod::LastMonth);
    EXPECT_EQ(compute().tripCount, 1);
}

TEST_F(Engine, PredictsTheNextRefuellingOnThePresentOdometer) {
    // The prediction of 1167 km was made on the old odometer. The exchange from 700 to 5000 moves
    // it by 4300, so the result is a reading the driver will see on the present one.
    addExchange(car_, {2026, 5, 1}, 700, 5000);
    EXPECT_EQ(compute().fuel.nextRefuelOdometer, 1167 + 4300);
}

TEST_F(Engine, RefuellingsWithoutReadingCountTheirLitresInTheirCycle) {
    // An odometer of 0 stands for a missing reading. These 5 l fall into the cycle that closes in
    // February and raise the total from 90 l to 95 l. The 8 l of April are marked full, yet
    // without a reading they close no cycle and stay out of the 95.
    refuel({2026, 1, 1}, 0, 5, 200, "P");
    refuel({2026, 4, 20}, 0, 8, 320, "P");
    const TStatVysledek result = compute();
    EXPECT_EQ(result.distance, 1800);
    EXPECT_EQ(result.fuel.consumptionLitres, 95);
    EXPECT_DOUBLE_EQ(result.fuel.consumption, 95.0 / 1500 * 100);
    // From the full tank at 300 km: the tank less its reserve, with the 10 and 8 litres since.
    EXPECT_EQ(result.fuel.nextRefuelOdometer, 1247);
}

TEST_F(Engine, SplitsCostsAndDistanceByMonthAndCategory) {
    // Costs appear for January to May. February is 1400 of fuel and 1210 of expenses, and May is
    // an income of 1000 less the repair of 2420. The second category is that repair, 2420 of 7660.
    // The logbook has trips in January and March, so its second entry is March, with the 200
    // business kilometres driven across the odometer exchange.
    const TStatGrafyData charts = compute().charts;
    ASSERT_EQ(charts.monthlyCosts.size(), 5);
    EXPECT_EQ(charts.monthlyCosts[1].label, "02/2026");
    EXPECT_EQ(charts.monthlyCosts[1].costs(), 2610);
    EXPECT_EQ(charts.monthlyCosts[4].balance(), -1420);
    ASSERT_EQ(charts.expenseCategories.size(), 3);
    EXPECT_TRUE(charts.expenseCategories[0].isFuel);
    EXPECT_NEAR(charts.expenseCategories[1].percent, 31.59, 0.01);
    ASSERT_EQ(charts.monthlyDistance.size(), 2);
    EXPECT_EQ(charts.monthlyDistance[1].businessKm, 200);

    // Without trips the monthly distance comes from the refuellings and counts as private. The
    // fourth month is April, from 300 to 600 km.
    execute("DELETE FROM jizdy");
    EXPECT_EQ(compute().charts.monthlyDistance.at(3).privateKm, 300);
}

TEST_F(Engine, AddsUpTheFleetAndComparesIt) {
    // The trailer's rated consumption of 99 and its refuelling are bait: neither may reach the
    // fleet's figures. The scrapped vehicle has no records and must not appear at all.
    const int trailer = addVehicle("Trailer", {{"typ_vozidla", 8}, {"spotreba", "99"}});
    addRefuelling(trailer, {2026, 1, 1}, 5, 40, {{"rid", driver_}});
    addTrip(trailer, QDate(2026, 1, 2), 0, 50, {{"rid", driver_}});
    addExpense(addVehicle("Sold", {{"vyrazeno", 1}, {"spotreba", "7"}}), {2026, 1, 1}, 9000);
    addVehicle("Scrapped", {{"vyrazeno", 1}});
    // The loop reads a member of a temporary result directly, which keeps the whole result alive
    // until the loop ends. Names come with distances so that one comparison checks the order as
    // well.
    const auto compared = [&] {
        QStringList names;
        for (const auto& row : compute().vehicleComparison)
            names << row.name + ' ' + QString::number(row.distance);
        return names;
    };
    EXPECT_THAT(compared(), ElementsAre("Octavia 1800", "Trailer 50"));
    EXPECT_EQ(compute().driverComparison.at(0).distance, 600);

    // The order matches falling costs, 9000, 7660 and 0, rather than distance. The rated
    // consumption is the mean of 5 and 7, without the trailer. The costs are 7660 + 9000, and the
    // driver's fuel is the February refuelling of 1400, both without the trailer's 40 l.
    params_.scope = StatScope::Fleet;
    params_.includeDecommissioned = true;
    EXPECT_THAT(compared(), ElementsAre("Sold 0", "Octavia 1800", "Trailer 50"));
    const TStatVysledek fleet = compute();
    EXPECT_EQ(fleet.vehicle.vehicleCount, 3);
    EXPECT_EQ(fleet.vehicle.ratedConsumption, 6);
    EXPECT_EQ(fleet.distance, 1850);
    EXPECT_EQ(fleet.distanceSource, StatDistanceSource::Refuellings);
    EXPECT_EQ(fleet.operatingCosts(), 16'660);
    ASSERT_EQ(fleet.driverComparison.size(), 1);
    EXPECT_EQ(fleet.driverComparison[0].distance, 650);
    EXPECT_EQ(fleet.driverComparison[0].fuelCost, 1400);
}

TEST_F(Engine, FollowsTyresAcrossAnExchange) {
    params_.vehicleId = addVehicle("Van");
    const auto mount = [&](QDate day, int odometer, int kind) {
        addRow("pneu", {{"aid", params_.vehicleId}, {"datum", day}, {"tachometr", odometer}, {"typ_pneu", kind}});
    };
    // On the present odometer, which starts at 0 after 40 500, the last reading before the year is
    // -400 and the summer tyres go on at -1. Winter therefore gets 399 km and summer 121, from -1
    // to 120. The winter tyres were mounted in 2025, so the year counts no change to them.
    mount({2025, 11, 1}, 40'000, 2);
    addTrip(params_.vehicleId, QDate(2025, 12, 1), 40'000, 40'100);
    // The exchange shifts this reading to -1.
    mount({2026, 4, 1}, 40'499, 1);
    addExchange(params_.vehicleId, {2026, 4, 1}, 40'500, 0);
    mount({2026, 4, 1}, 120, 7);
    const TStatPneuVernost tyres = compute().tyresLoyalty;
    EXPECT_EQ(std::tuple(tyres.winterKm, tyres.summerKm, tyres.universalKm), std::tuple(399, 121, 0));
    EXPECT_EQ(std::tuple(tyres.winterChanges, tyres.summerChanges, tyres.universalChanges), std::tuple(0, 1, 1));
}

TEST_F(Engine, CountsThePeriodsTyresFromTheTripsAroundItAsFromTheWholeLogbook) {
    const int van = params_.vehicleId = addVehicle("Van");
    const auto mount = [&](QDate day, int odometer, int kind) {
        addRow("pneu", {{"aid", van}, {"datum", day}, {"tachometr", odometer}, {"typ_pneu", kind}});
    };
    // An invalid arrival is stored as null, which makes a trip without an arrival.
    const auto drive = [&](QDateTime departure, int start, int end, QDateTime arrival) {
        addTrip(van, departure, start, end, {{"datum_prijezdu", arrival.isValid() ? db::Value(arrival) : db::Value()}});
    };
    const auto at = [](QDate day, int hour = 8) { return WallTime(day, {hour, 0}); };
    mount({2025, 3, 1}, 1'000, 1);
    drive(at({2025, 3, 2}), 1'000, 1'400, at({2025, 3, 2}, 9));
    mount({2025, 11, 1}, 5'000, 2);
    drive(at({2025, 11, 2}), 5'000, 5'100, at({2025, 11, 2}, 9));
    // The latest reading before the year is the end of a trip without an arrival; a trip with no readings follows.
    drive(at({2025, 12, 20}), 5'100, 5'300, {});
    drive(at({2025, 12, 28}), 0, 0, at({2025, 12, 28}, 9));
    // Over New Year, and a trip that arrives before it sets out.
    drive(at({2025, 12, 31}, 20), 5'300, 5'500, at({2026, 1, 2}));
    drive(at({2026, 1, 5}), 5'450, 5'600, at({2025, 12, 30}));
    addRefuelling(van, {2026, 1, 20}, 5'700);
    addRow("historie_servis", {{"aid", van}, {"typ", 1}, {"datum", QDate(2026, 2, 1)}, {"tachometr", 5'650}});
    addExchange(van, {2026, 3, 1}, 5'900, 0);
    drive(at({2026, 3, 2}), 10, 300, at({2026, 3, 2}, 9));
    mount({2026, 4, 1}, 300, 1);
    drive(at({2026, 4, 2}), 300, 800, at({2026, 4, 3}));
    drive(at({2027, 1, 2}), 800, 900, at({2027, 1, 2}, 9));

    const auto usage = [](const TStatPneuVernost& tyres) {
        return std::tuple(tyres.summerKm, tyres.winterKm, tyres.summerChanges, tyres.winterChanges);
    };
    // Works out the expected figures from the complete logbook, with trips of both kinds, so that
    // trips missed by the engine's narrower reading would show up as a difference.
    const auto fromWholeLogbook = [&] {
        db::Transaction tx(db_);
        const std::vector<TVymenaTachoVstup> exchanges = LoadOdometerExchanges(tx, van);
        stats::TyreTimeline timeline(tx, van, exchanges);
        timeline.addTrips(stats::LoadTrips(tx, van, std::nullopt, StatTripKind::All));
        TStatPneuVernost tyres;
        timeline.computeTyreUsage(params_, tyres);
        return usage(tyres);
    };
    // The bounds fall on awkward days: the arrival after New Year, the day of the exchange, the
    // days around the trip without readings, the very start of the logbook and a stretch into the
    // next year.
    const DateRange periods[]{{{2026, 1, 1}, {2026, 12, 31}},   {{2026, 1, 2}, {2026, 1, 2}},
                              {{2025, 12, 29}, {2026, 1, 4}},   {{2026, 1, 3}, {2026, 3, 1}},
                              {{2025, 12, 25}, {2025, 12, 30}}, {{2025, 1, 1}, {2025, 3, 2}},
                              {{2026, 4, 3}, {2027, 6, 30}}};
    // The expected figures ignore the trip kind, so choosing private trips must leave the tyres'
    // kilometres unchanged.
    for (const StatTripKind kind : {StatTripKind::All, StatTripKind::Private}) {
        params_.tripKind = kind;
        for (const DateRange& period : periods) {
            params_.range = period;
            EXPECT_EQ(usage(compute().tyresLoyalty), fromWholeLogbook()) << period.from.toString(Qt::ISODate);
        }
    }
    params_.tripKind = StatTripKind::All;
    params_.range = DateRange{{2026, 1, 1}, {2026, 12, 31}};
    // Pins the figures themselves, since the comparison above would miss an error common to both
    // ways. Winter adds up the forward steps: 5300 to 5500, 5450 to 5700, 5650 to 5900 and 300 on
    // the new odometer, 1000 km. The drops to 5450 and 5650 take nothing off. Summer is 300 to
    // 800.
    EXPECT_EQ(usage(compute().tyresLoyalty), std::tuple(500, 1000, 1, 0));
}

TEST_F(Engine, ReadsAFleetSideBySideToTheSameFiguresAsOneVehicleAfterAnother) {
    // Vehicles of every kind, so that a helper's records counted for another vehicle, or out of order, would show.
    const int van = addVehicle("Van", {{"spotreba", "8"}});
    addRow("pneu", {{"aid", van}, {"datum", QDate(2025, 10, 1)}, {"tachometr", 20'000}, {"typ_pneu", 2}});
    addRow("pneu", {{"aid", van}, {"datum", QDate(2026, 4, 1)}, {"tachometr", 23'000}, {"typ_pneu", 1}});
    addExchange(van, {2026, 5, 1}, 24'000, 0);
    const int second = addDriver("Eva", "Malá");
    for (int month = 1; month <= 12; ++month) {
        // Steps 1 to 6 give February, April and so on to December 2025, and steps 7 to 12 the same
        // months of 2026. For example, step 7 gives 2025 + 1 and 13 % 12 + 1 = 2.
        const QDate day(2025 + month / 7, (month * 2 - 1) % 12 + 1, 3);
        // From the exchange on 1 May 2026 the readings start again near zero, so step 8 begins at
        // 23 200 and step 9 at 3600.
        const int start = day < QDate(2026, 5, 1) ? 20'000 + month * 400 : month * 400;
        addTrip(van, day, start, start + 350,
                {{"rid", month % 3 ? driver_ : second}, {"typ_jizdy", month % 2}, {"celkova_nahrada", month * 10}});
        addRefuelling(van, day.addDays(1), start + 350, 30 + month, {{"rid", second}, {"plna", month % 4 ? "P" : "n"}});
        addExpense(van, day.addDays(2), 100 * month, {{"sazba_dph", month % 2 ? 21 : 10}});
    }
    const int trailer = addVehicle("Trailer", {{"typ_vozidla", 8}});
    addTrip(trailer, QDate(2026, 2, 2), 0, 80, {{"rid", second}});
    addExpense(trailer, {2026, 2, 2}, 450);
    addExpense(addVehicle("Sold", {{"vyrazeno", 1}}), {2025, 6, 1}, 9000);
    addRow("prijmy", {{"aid", van}, {"cena", 5000}, {"datum", QDate(2026, 7, 1)}});

    // One engine computes the same parameters twice, first with its default reading helpers and
    // then with none, so a difference can only come from how the records were read.
    const auto both = [&] {
        TStatistikyEngine engine(db_);
        const TStatVysledek sideBySide = engine.compute(params_);
        engine.setReadingHelpers(0);
        return std::pair(sideBySide, engine.compute(params_));
    };
    const auto check = [&](const char* what) {
        const auto [sideBySide, inTurn] = both();
        EXPECT_EQ(sideBySide, inTurn) << what;
        // Guards against an empty success: two equal results prove little unless several vehicles
        // were read.
        EXPECT_GT(inTurn.vehicleComparison.size(), 2) << what;
    };
    params_.scope = StatScope::Fleet;
    params_.range.reset();
    check("the fleet over all years");
    params_.includeDecommissioned = true;
    params_.withoutVat = true;
    check("with decommissioned vehicles, without VAT");
    params_.range = DateRange{{2026, 1, 1}, {2026, 12, 31}};
    params_.tripKind = StatTripKind::Private;
    check("private trips of a year");
    params_ = TStatistikyEngine::defaultParams(van, false);
    check("one vehicle compared with the others");

    // Equal results would also come out if no helper ever ran, so this asserts that more than one
    // does. A machine with a single thread is exempt.
    if (QThread::idealThreadCount() > 1) {
        db::Transaction tx(db_);
        const std::vector<TAutoZaklad> vehicles = stats::LoadVehicles(tx);
        // The entries point into the vehicles above, which must stay alive and in place while the
        // records are read.
        std::vector<stats::RecordsAhead::Vehicle> listed;
        for (const TAutoZaklad& vehicle : vehicles)
            listed.push_back({&vehicle, true});
        EXPECT_GT(stats::RecordsAhead(tx, db_.path(), 4, listed, params_).helpers(), 1);
    }
}

TEST_F(Engine, TellsWhichInspectionsAreDue) {
    const auto watch = [&](int vehicle, const char* name, QDate day, std::optional<int> odometer) {
        addRow("prohlidky",
               {{"aid", vehicle}, {"popis", name}, {"datum", day}, {"tachometr", odometer}, {"statistiky", 1}});
    };
    // An inspection with neither a date nor a reading is still listed, but is not due.
    watch(car_, "Undated", {}, {});
    watch(car_, "Oil", Today().addDays(-5), 480);
    watch(addVehicle("Van"), "Test", Today().addDays(30), {});
    // Just past both limits: 31 days away, where the van's 30 days count as due, and 1601 - 600 =
    // 1001 km to go.
    watch(car_, "Belt", Today().addDays(31), 1601);
    EXPECT_EQ(Metrics(compute())["Oil"], "10.06.2026 / 480 km ; Overdue by 5 days | Exceeded by 120 km");
    EXPECT_EQ(compute().vehicle.inspections.size(), 3);

    params_.scope = StatScope::Fleet;
    std::vector<InspectionState> states;
    // In the fleet the van's inspection joins the car's three, and those that are due come before
    // the rest.
    for (const TStatProhlidkaItem& item : compute().vehicle.inspections)
        states.push_back(item.state);
    using enum InspectionState;
    EXPECT_THAT(states, ElementsAre(Due, DueOnOtherVehicle, NotDue, NotDue));
}

// One language and number, with fragments that must occur somewhere in the joined texts.
struct CountCase {
    const char* language;
    double count;
    std::vector<const char*> shown;
};

/// Czech and Slovak words agree with the number before them, and a decimal takes the genitive singular.
TEST_F(Engine, WordsAfterACountAgreeWithIt) {
    const CountCase cases[]{
        {"czech", 1, {"Za 1,0 měsíce", "Za 1 den", "1,0 dne", "(1 jízda)", "1 tankování", "Do termínu: 1 den"}},
        {"czech", 2, {"Za 2,0 měsíce", "Za 2 dny", "2,0 dne", "(2 jízdy)", "Po termínu: 2 dny"}},
        {"czech", 5, {"Za 5,0 měsíce", "Za 5 dnů", "5,0 dne", "(5 jízd)", "Do termínu: 5 dnů"}},
        {"czech", 1.5, {"Za 1,5 měsíce", "1,5 dne"}},
        {"slovak", 1, {"Za 1,0 mesiaca", "Za 1 deň", "1,0 dňa", "(1 jazda)", "1 tankovanie", "Do termínu: 1 deň"}},
        {"slovak", 2, {"Za 2 dni", "(2 jazdy)", "2 tankovania", "Po termíne: 2 dni"}},
        {"slovak", 5, {"Za 5 dní", "(5 jázd)", "5 tankovaní", "Do termínu: 5 dní"}},
        {"slovak", 1.5, {"Za 1,5 mesiaca", "1,5 dňa"}},
        {"english", 1, {"Over 1.0 months", "Over 1 day", "(1 trip)", "Due in 1 day"}},
        {"english", 2, {"Over 2 days", "(2 trips)", "Overdue by 2 days"}},
    };
    for (const CountCase& test : cases) {
        SetCurrentLanguage(test.language);
        // Slovak uses the Czech number format too. The std::string makes this a comparison of
        // contents; two plain literals would compare their addresses.
        SetFormatLocale(QLocale(test.language == std::string("english") ? QLocale::English : QLocale::Czech));
        // Whole counts drop the fraction, so 1.5 becomes 1 and its cases list just the decimal
        // forms.
        const int whole = static_cast<int>(test.count);
        TStatVysledek result;
        result.months = test.count;
        result.days = whole;
        result.avgRefuelIntervalDays = test.count;
        result.tripDistance = result.businessDistance = 100;
        result.businessTripCount = whole;
        result.fuel.refuelCount = whole;
        // Even counts turn negative and read as overdue, odd ones as still to come, so 2 tests the
        // overdue wording and 1 and 5 the other. The wording follows daysLeft, not the date.
        result.vehicle.inspections.push_back(
            {.description = "STK", .dueDate = Today(), .hasDate = true, .daysLeft = whole % 2 == 0 ? -whole : whole});
        QStringList shown{stats::KpiCards(result)[0].subtitle};
        for (const stats::MetricRow& row : stats::MetricRows(result))
            shown << row.note << row.value;
        const QString all = shown.join(" ; ").replace(QChar::Nbsp, ' ');
        for (const char* text : test.shown)
            EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << test.language << ' ' << test.count << ": " << text;
    }
}

TEST_F(Engine, GroupsTheThousandsOfCountsAndHours) {
    SetCurrentLanguage("czech");
    SetFormatLocale(QLocale(QLocale::Czech));
    TStatVysledek result;
    result.tripCount = 2500;
    // Hours are not folded into days: 150 000 minutes must read 2 500 h 0 min.
    result.minutesOnRoad = 2500 * 60;
    result.fuel.refuelCount = 2000;
    result.fuel.fullRefuelCount = 1999;
    result.repairCount = 1000;
    result.driverComparison.push_back({.name = "Novák", .tripCount = 2500, .minutesOnRoad = 60, .refuelCount = 2000});
    QStringList shown;
    for (const stats::MetricRow& row : stats::MetricRows(result))
        shown << row.note << row.value;
    shown << stats::ComparisonTable(result, stats::ComparisonMode::Drivers).rows.at(0);
    const QString all = shown.join(" ; ").replace(QChar::Nbsp, ' ');
    // The last fragment spans neighbouring cells of the driver's row, so it also fixes the order
    // of trips, time and refuellings.
    for (const char* text : {"Počet jízd: 2 500", "2 500 h 0 min", "Počet tankování: 2 000 (plných: 1 999)",
                             "Počet: 1 000", " ; 2 500 ; 1 h 0 min ; 2 000"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << " in " << all.toStdString();
}

TEST(ChartScales, ThinningKeepsPeaksAndOrder) {
    std::vector<stats::TimePoint> points;
    // Six points share a date, and a single peak of 99 stands among values from 0 to 6, so
    // thinning that simply skipped points would probably lose it. The order check accepts equal
    // dates.
    for (int point = 0; point < 20'000; ++point)
        points.push_back({QDate(2016, 1, 1).addDays(point / 6), point == 777 ? 99.0 : point % 7});
    const auto kept = stats::Thinned(points);
    EXPECT_LE(kept.size(), 600);
    EXPECT_EQ(std::ranges::max(kept, {}, &stats::TimePoint::value).value, 99);
    EXPECT_TRUE(std::ranges::is_sorted(kept, std::less{}, &stats::TimePoint::date));
}

} // namespace
} // namespace karvon::test
