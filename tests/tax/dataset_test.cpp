/*
 * Builds one vehicle's tax figures from database rows and compares them with amounts worked out by
 * hand, then does the same for the warnings raised before an export. Each test adds rows through
 * the TaxTest fixture, sets options_ and asks dataset() for a result that reflects both. Several
 * tests change rows or options and ask again, so the order of steps inside a test matters and
 * earlier rows still count unless they are deleted. The preflight tests read the same tables
 * through PreflightChecker, which holds on to its findings until told to forget them.
 */
#include "statistics/tax/claims.h"
#include "statistics/tax/preflight.h"
#include "tax_test.h"

namespace karvon::tax {
namespace {

using testing::ElementsAre;
using testing::Field;
using TaxDataset = TaxTest;

// An absent claim makes value() throw, so a case that expects an empty list needs a claim that
// exists but has no amounts. That differs from having no claim at all, which is tested with
// EXPECT_FALSE.
std::vector<double> Amounts(const std::optional<Claim>& claim) {
    std::vector<double> amounts;
    for (const ClaimedAmount& claimed : claim.value().amounts)
        amounts.push_back(claimed.amount);
    return amounts;
}

// Both late trips start at 23:30 on 31 December. The one from 2024 arrives in 2025 and is counted,
// the one from 2025 arrives in 2026 and is not. Rows are added out of order to show that the
// dataset sorts them by time.
TEST_F(TaxDataset, CountsTripsByTheirArrivalDay) {
    addTrip(car_, WallTime({2025, 12, 31}, {23, 30}), 400, 500);
    addTrip(car_, QDate(2025, 6, 1), 300, 20);
    addTrip(car_, QDate(2025, 3, 1), 200, 300, ownCar(5, 40, {{"typ_jizdy", 0}}));
    addTrip(car_, WallTime({2024, 12, 31}, {23, 30}), 50, 200);

    const TTaxVehicleDataset data = dataset();
    // The last trip runs from 300 down to 20, and a falling odometer counts as 0 km instead of
    // -280.
    EXPECT_THAT(data.trips, ElementsAre(Field(&TTaxTripRow::distance, 150), Field(&TTaxTripRow::distance, 100),
                                        Field(&TTaxTripRow::distance, 0)));
    EXPECT_EQ(data.odoFirst, 50);
    EXPECT_EQ(data.odoLast, 20);
    // The 100 km trip is private, so 150 of 250 km are business, which is 60 %. Being private also
    // keeps it off the allowance list, although it carries own-car rates.
    EXPECT_EQ(data.businessShare, 60);
    EXPECT_TRUE(data.allowanceTrips.empty());
}

TEST_F(TaxDataset, RecomputesAllowances) {
    struct Case {
        const char* what;
        Jurisdiction country;
        db::Parameters columns;
        TTripCompensation expected;
        bool differs = false;
    };
    using enum Jurisdiction;
    // Each trip is 10 km long. In the first case 5.81 per km gives 58.10, and 5 l/100 km at 40
    // gives 20; the sum of 78.10 is rounded up to 79, with 0.90 shown as rounding. The Slovak case
    // rounds up to cents: fuel is 0.832, so the exact sum of 12.432 becomes 12.44, although the
    // printed parts add up to 12.43.
    const Case cases[]{
        {"rated consumption, whole crowns", CZ, ownCar(5.81, 40), {58.1, 20, 0, 0, 0.9, 79}},
        {"stored consumption", CZ, ownCar(0, 40, {{"spotreba_phm", 10}}), {0, 40, 0, 0, 0, 40}},
        {"fuel on the firm's card", CZ, ownCar(5, 40, {{"zdroj_ceny_phm", 2}}), {50, 0, 0, 0, 0, 50}},
        {"amounts without a type", CZ, {{"sazba_amortizace", 5}}, {50, 0, 0, 0, 0, 50}},
        {"stored meal allowance", CZ, {{"typ_nahrady", 2}, {"stravne", 150.5}}, {0, 0, 150.5, 0, 0.5, 151}},
        {"stored unrounded total", CZ, ownCar(5.81, 0, {{"celkova_nahrada", 58.1}}), {58.1, 0, 0, 0, 0.9, 59}},
        {"stored total a cent off", CZ, ownCar(15, 0, {{"celkova_nahrada", 150.01}}), {150, 0, 0, 0, 0, 150}},
        {"stored wrong total", CZ, ownCar(5, 0, {{"celkova_nahrada", 70}}), {50, 0, 0, 0, 0, 50}, true},
        {"up to cents",
         SK,
         ownCar(0.28, 1.6, {{"spotreba_phm", 5.2}, {"stravne", 8.8}}),
         {2.8, 0.83, 8.8, 0, 0.01, 12.44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so the previous trip has to go or its allowance would be
        // added to this one.
        execute("DELETE FROM jizdy");
        addTrip(car_, QDate(2025, 3, 1), 0, 10, c.columns);
        options_.taxpayer.jurisdiction = c.country;
        const TTaxVehicleDataset data = dataset();
        EXPECT_EQ(data.allowanceSum, c.expected);
        // A stored total only counts as a mismatch when it is really different: the unrounded
        // 58.10 against 59 and 150.01 against 150 both pass, 70 against 50 does not.
        EXPECT_EQ(data.allowanceMismatchCount, c.differs);
    }
}

TEST_F(TaxDataset, GivesTheSelfEmployedNoMealAllowanceForAShortDay) {
    addTrip(car_, QDate(2025, 3, 1), 0, 10, {{"typ_nahrady", 2}, {"datum_prijezdu", WallTime({2025, 3, 1}, {16, 0})}});
    EXPECT_GT(dataset().allowanceSum.perDiem, 0);
    options_.selfEmployed = true;
    EXPECT_EQ(dataset().allowanceSum.perDiem, 0);
}

TEST_F(TaxDataset, SplitsVatAndKeepsForeignVatApart) {
    options_.taxpayer.vatPayer = true;
    addRefuelling(car_, {2025, 1, 1}, 100, 30, paidInEuros(std::nullopt));
    addRefuelling(car_, {2025, 2, 1}, 200, 30, paidInEuros(20));
    // A net price of 0 with no rate is treated as not filled in: 21 % is assumed, so 1210 holds
    // 210 of VAT.
    addRefuelling(car_, {2025, 3, 1}, 300, 30,
                  {{"celkova_cena", 1210}, {"cena_bez_dph", 0}, {"sazba_dph", std::nullopt}});
    addExpense(car_, {2025, 1, 1}, 112, {{"cena_bez_dph", 0}, {"sazba_dph", 12}, {"typ", std::nullopt}});
    addExpense(car_, {2025, 1, 2}, 50, {{"cena_bez_dph", std::nullopt}, {"sazba_dph", std::nullopt}});
    addExpense(car_, {2025, 1, 3}, 121);

    const TTaxVehicleDataset data = dataset();
    const auto rate = [](int percent, double vat) {
        return AllOf(Field(&TTaxVatRecapRow::vatRate, percent), Field(&VatAmounts::vat, vat));
    };
    EXPECT_THAT(data.fuelVatRecap.rows, ElementsAre(rate(21, 210), rate(0, 0)));
    // The total holds 210 of domestic VAT and 200 from the 1200 paid abroad at 20 %. The recap
    // above leaves the foreign 200 out.
    EXPECT_EQ(data.fuelSum.vat, 410);
    EXPECT_EQ(data.foreignVatTotal, 1200);
    EXPECT_NEAR(data.fuel.back().unitPrice, 40.333, 0.001);
    EXPECT_THAT(data.expenseVatRecap.rows, ElementsAre(rate(21, 21), rate(12, 12), rate(0, 0)));
    EXPECT_EQ(data.expenses.front().category, "Not specified");
    EXPECT_EQ(data.expenseCategoryRecap.size(), 2);
}

// Three sources are tried from weakest to strongest. Fuel bought in the period over the distance
// driven gives 50 l on 1000 km, or 5. Full tanks from before the period give 70 l between 1500 and
// 2500 km, or 7. A full tank inside the period gives 50 l between 2500 and 3000 km, or 10. The
// refuelling in 2026 would give 9 and is never used.
TEST_F(TaxDataset, MeasuresConsumptionFromTheBestThatIsKnown) {
    addTrip(car_, QDate(2025, 3, 1), 2000, 3000);
    const int inPeriod = addRefuelling(car_, {2025, 3, 1}, 3000, 50, {{"plna", "n"}});
    addRefuelling(car_, {2026, 1, 1}, 4000, 90);
    EXPECT_DOUBLE_EQ(dataset().realConsumption, 5);

    addRefuelling(car_, {2024, 11, 1}, 1500);
    addRefuelling(car_, {2024, 12, 1}, 2500, 70);
    EXPECT_DOUBLE_EQ(dataset().realConsumption, 7);

    execute("UPDATE tankovani SET plna = 'p' WHERE id = :id", {{"id", inPeriod}});
    EXPECT_DOUBLE_EQ(dataset().realConsumption, 10);
}

TEST_F(TaxDataset, ClaimsFollowTheFuelModeAndTheCountry) {
    addRefuelling(car_, {2025, 3, 1}, 100, 30, {{"celkova_cena", 11000}, {"cena_bez_dph", 10000}});
    addExpense(car_, {2025, 3, 1}, 1210);
    options_.fuelMode = FuelCostMode::Proportional;
    EXPECT_FALSE(FuelClaim(dataset(), options_)) << "There is no distance to take a share of";
    addTrip(car_, QDate(2025, 3, 1), 0, 625);
    addTrip(car_, QDate(2025, 3, 2), 625, 1000, {{"typ_jizdy", 0}});

    using enum Jurisdiction;
    using enum FuelCostMode;
    // Business trips make up 625 of 1000 km. A VAT payer claims net cost and VAT separately: 10000
    // gives 6250, while the VAT of 1000 gives 630 in CZ, where the share is rounded up to 63 %,
    // and 625 in SK, where it stays at 62.5 %. The flat rate is 80 % of the fuel in SK, yields no
    // amounts in CZ and claims no other expenses.
    const std::tuple<FuelCostMode, Jurisdiction, bool, std::vector<double>, std::vector<double>> cases[]{
        {Proportional, CZ, false, {6875}, {756.25}},
        {Proportional, CZ, true, {6250, 630}, {625, 132.3}},
        {Proportional, SK, true, {6250, 625}, {625, 131.25}},
        {FlatRate, CZ, true, {}, {}},
        {FlatRate, SK, false, {8800}, {}},
        {FlatRate, SK, true, {8000}, {}},
    };
    for (const auto& [mode, country, vatPayer, fuel, expenses] : cases) {
        options_.fuelMode = mode;
        options_.taxpayer = {.jurisdiction = country, .vatPayer = vatPayer};
        EXPECT_EQ(Amounts(FuelClaim(dataset(), options_)), fuel);
        EXPECT_EQ(Amounts(ExpenseClaim(dataset(), options_)), expenses);
    }
    options_.fuelMode = Full;
    EXPECT_FALSE(FuelClaim(dataset(), options_));
}

TEST_F(TaxDataset, PreflightWarnsOfTheForeignRefuellingsThatThePackLeavesOut) {
    options_.taxpayer.vatPayer = true;
    int day = 0;
    for (const db::Value& rate : {db::Value(), db::Value(0), db::Value(20), db::Value(21)}) {
        ++day;
        addRefuelling(car_, {2025, 1, day}, day * 100, 30, paidInEuros(rate));
    }

    // Only the refuellings at 20 and 21 % carry foreign VAT; a missing or zero rate does not
    // count. The dataset and the preflight must arrive at the same number.
    EXPECT_EQ(dataset().foreignVatCount, 2);
    EXPECT_EQ(PreflightChecker().preflight(db_, {car_}, options_.dates).back().foreignVatRefuels, 2);
}

TEST_F(TaxDataset, PreflightFindsProblemsAndKeepsThemUntilToldToForget) {
    const int trailer =
        addVehicle("Trailer", {{"typ_vozidla", 8}, {"spz", ""}, {"datum_uzaverky", QDate(2025, 6, 30)}});
    addTrip(trailer, QDate(2025, 1, 1), 5, 5);
    // A purpose made of spaces counts as missing. The private trip below has none either, but only
    // business trips need one, so the count stays at 1.
    addTrip(car_, QDate(2025, 1, 1), 0, 100, {{"ucel_jizdy", "  "}});
    addTrip(car_, QDate(2025, 1, 2), 150, 200, {{"ucel_jizdy", ""}, {"typ_jizdy", 0}});
    addTrip(car_, QDate(2025, 1, 3), 200, 200);
    addRefuelling(car_, {2025, 1, 4}, 200, 30, paidInEuros(20));
    addRefuelling(car_, {2025, 1, 5}, 200, 30, paidInEuros(0));

    PreflightChecker checker;
    // The unknown id 999 yields no line of its own, and the car stays last, which is why back() is
    // used for it below.
    const auto check = [&] { return checker.preflight(db_, {trailer, 999, car_}, options_.dates); };
    const auto line = [](const char* end) {
        return testing::Truly([end](const QString& text) { return text.endsWith(end); });
    };
    EXPECT_THAT(PreflightLines(check(), true),
                ElementsAre("[!] Trailer: not filled in: number plate, VIN.", line("time: 2."), line("purpose: 1."),
                            line("domestic return."), "", "[i] Trailer: records are closed up to 30.06.2025.",
                            line("can still be changed.")));
    EXPECT_EQ(check().back().foreignVatRefuels, 1);
    EXPECT_EQ(FirstVehicleToValidate(check(), false), car_);

    options_.reports = TaxReportFuel | TaxReportExpenses;
    EXPECT_FALSE(PreflightQuestion(check(), options_));
    options_.taxpayer.vatPayer = true;
    // With only the fuel and expense reports chosen, trip problems are left out of the question,
    // so it says 0 although one purpose is missing. Foreign VAT alone is reason to ask, and only
    // for a VAT payer.
    EXPECT_TRUE(PreflightQuestion(check(), options_).value().contains("purpose: 0"));

    execute("DELETE FROM jizdy");
    // The checker still answers from what it found earlier, although the trips are gone. Only
    // forget() makes it read the database again.
    EXPECT_TRUE(check().back().hasTripProblems());
    checker.forget();
    EXPECT_FALSE(check().back().hasTripProblems());
}

} // namespace
} // namespace karvon::tax
