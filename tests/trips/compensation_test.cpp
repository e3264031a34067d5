/*
 * Compares the calculation of travel allowances with amounts worked out by hand. Small builders
 * make the input of a trip, and tables pair it with the per diem or the full set of amounts
 * expected in each country. Further tests cover the rounding over thousands of distances, a per
 * diem that the user keeps, the two forms of free meals, and the rates and fuel prices chosen for
 * a vehicle.
 */
#include "foundation/common/clock.h"
#include "support/app_test.h"
#include "trips/rates/compensation.h"
#include "trips/rates/vehicle_rates.h"

namespace karvon {
namespace {

using enum Jurisdiction;
using enum CompensationType;

/// "dd.MM. HH:mm" in 2026, when the clocks change on 29 March and 25 October.
QDateTime At(const QString& text) {
    // Day, month and time are cut out by position, so both parts of the date need two digits:
    // "29.03. 01:00" gives 1 o'clock on 29 March.
    return WallTime(QDate(2026, text.mid(3, 2).toInt(), text.left(2).toInt()), QTime::fromString(text.right(5)));
}

// Over midnight the better reckoning wins. From 20:00 to 16:00 the next day, two days of 4 and 16
// hours earn 0 + 236, one stretch of 20 hours earns 370. From 08:00 to 16:00 the next day, two
// days of 16 hours earn 472, which is more than 370 for one stretch.
TEST(Compensation, PerDiemsWorkedByHand) {
    const struct {
        Jurisdiction country;
        const char* departure;
        const char* arrival;
        double expected;
        int meals = 0;
        bool selfEmployed = false;
    } cases[]{
        // The limits of the bands
        {CZ, "10.06. 07:10", "10.06. 12:09", 0},
        {CZ, "10.06. 07:10", "10.06. 12:10", 155},
        {CZ, "10.06. 07:10", "10.06. 19:10", 155},
        {CZ, "10.06. 07:10", "10.06. 19:11", 236},
        {CZ, "10.06. 01:20", "10.06. 19:20", 236},
        {CZ, "10.06. 01:20", "10.06. 19:21", 370},
        {SK, "10.06. 07:10", "10.06. 12:10", 8.8},
        {SK, "10.06. 07:10", "10.06. 19:10", 8.8},
        {SK, "10.06. 01:20", "10.06. 19:20", 13.1},
        {CZ, "10.06. 18:00", "10.06. 08:00", 0},
        // Over midnight: the better of two days and one; never for three days
        {CZ, "10.06. 21:00", "11.06. 04:00", 155},
        {CZ, "10.06. 20:00", "11.06. 16:00", 370},
        {CZ, "10.06. 08:00", "11.06. 16:00", 236 + 236},
        {CZ, "10.06. 10:00", "11.06. 00:00", 236},
        {CZ, "10.06. 08:00", "12.06. 10:00", 236 + 370 + 155},
        {CZ, "10.06. 22:00", "12.06. 00:00", 370},
        // The clock on the wall counts on the days it changes
        {CZ, "29.03. 01:00", "29.03. 06:00", 155},
        {CZ, "25.10. 00:30", "25.10. 12:30", 155},
        {CZ, "24.10. 21:00", "25.10. 09:00", 155},
        // Czech meals: 70, 35 or 25 % each, dealt out over the days that earn something
        {CZ, "10.06. 08:00", "10.06. 16:00", 46.5, 1},
        {CZ, "10.06. 08:00", "10.06. 18:00", 0, 3},
        {CZ, "10.06. 01:00", "10.06. 23:00", 92.5, 9},
        {CZ, "10.06. 08:00", "12.06. 10:00", 70.8 + 277.5 + 46.5, 4},
        {CZ, "10.06. 08:00", "12.06. 10:00", 70.8 + 277.5 + 46.5, PackProvidedMeals(2, 1, 1)},
        {CZ, "10.06. 22:00", "12.06. 10:00", 277.5 + 155, 1},
        // Slovak meals: 25, 40 and 35 % of 19.50, each day rounded up
        {SK, "10.06. 08:00", "10.06. 18:00", 3.93, PackProvidedMeals(1, 0, 0)},
        {SK, "10.06. 08:00", "10.06. 18:00", 0, PackProvidedMeals(1, 1, 0)},
        {SK, "10.06. 01:00", "10.06. 21:00", 0, PackProvidedMeals(1, 1, 1)},
        {SK, "10.06. 08:00", "12.06. 10:00", 1.4 + 14.63 + 8.8, PackProvidedMeals(2, 0, 1)},
        {SK, "10.06. 01:00", "10.06. 21:00", 11.7, 1},
        {SK, "10.06. 01:00", "10.06. 21:00", 6.83, 2},
        {SK, "10.06. 14:00", "12.06. 12:00", 0 + 11.7 + 1, 4},
        // The self-employed
        {CZ, "10.06. 07:00", "10.06. 19:00", 0, 0, true},
        {CZ, "10.06. 07:00", "10.06. 19:30", 236, 0, true},
        {CZ, "10.06. 20:00", "11.06. 09:00", 153.4, 1, true},
        {SK, "10.06. 07:00", "10.06. 19:00", 8.8, 0, true},
    };
    // In the Czech row with four meals over three days, the days get two, one and one: 236 less
    // twice 35 % is 70.80, 370 less 25 % is 277.50 and 155 less 70 % is 46.50. The first Slovak
    // row with meals takes 25 % of 19.50, which is 4.875, from 8.80; the remaining 3.925 is
    // rounded up to 3.93.
    for (const auto& c : cases) {
        const TTripCompensationInput input{.type = PerDiemCompanyVehicle,
                                           .departure = At(c.departure),
                                           .arrival = At(c.arrival),
                                           .freeMeals = c.meals,
                                           .selfEmployed = c.selfEmployed};
        // The expected sums are rounded because adding decimals such as 70.8 and 277.5 in binary
        // can miss the exact cent.
        EXPECT_EQ(CalcTripCompensation(DefaultRates(c.country), input).perDiem, Round2(c.expected))
            << JurisdictionCode(c.country) << ' ' << c.departure << " - " << c.arrival << ", meals " << c.meals;
    }
}

/// Eight hours in one's own car.
TTripCompensationInput Drive(int km, double rate, double consumption, double price, double incidentals = 0) {
    // The times earn the lowest band, 155 in CZ and 8.80 in SK, so these turn up in the totals
    // below. The consumption is in litres per 100 km.
    return {.type = PerDiemPrivateVehicle,
            .departure = At("10.06. 08:00"),
            .arrival = At("10.06. 16:00"),
            .distance = km,
            .perKmRate = rate,
            .fuelPrice = price,
            .consumption = consumption,
            .incidentals = incidentals};
}

// Works on a copy, so one trip can serve as the base of several cases that differ in a single
// member.
template <typename Value>
TTripCompensationInput With(TTripCompensationInput input, Value TTripCompensationInput::*member, Value value) {
    input.*member = value;
    return input;
}

// Puts the amounts in the order of the tables' columns, so a failure prints them side by side.
auto Amounts(const TTripCompensation& c) {
    return std::array{c.basic, c.fuel, c.perDiem, c.incidentals, c.rounding, c.total};
}

TEST(Compensation, TotalsWorkedByHand) {
    using Input = TTripCompensationInput;
    // The base case by hand: 200 km at 5.90 make 1180, and 13 litres at 41.80 make 543.40. With
    // 155 per diem and 100 incidentals that is 1978.40, so 0.60 of rounding brings it to 1979.
    const Input trip = Drive(200, 5.9, 6.5, 41.8, 100);
    const std::tuple<Jurisdiction, Input, TTripCompensation> cases[]{
        {CZ, trip, {1180, 543.4, 155, 100, 0.6, 1979}},
        {CZ, With(trip, &Input::fuelPriceSource, FuelPriceSource::FuelSrcCompanyCard), {1180, 0, 155, 100, 0, 1435}},
        {CZ, With(trip, &Input::type, PerDiemCompanyVehicle), {0, 0, 155, 100, 0, 255}},
        {CZ, With(trip, &Input::type, PerDiemNone), {}},
        {CZ, Drive(0, 5.9, 6.5, 41.8, 1079.01), {0, 0, 155, 1079.01, 0.99, 1235}},
        {CZ, Drive(1, -1, 5, 41.1, -20), {0, 2.05, 155, 0, 0.95, 158}},
        {SK, Drive(1, 10.001, 0, 0, 2.5), {10, 0, 8.8, 2.5, 0.01, 21.31}},
        {SK, Drive(100, 0.281, 5, 1.5), {28.1, 7.5, 8.8, 0, 0, 44.4}},
        // Whole cents stay whole, though 0.1 or 1.1 hundreds of kilometres are a hair more in single precision.
        {SK, Drive(110, 0.281, 5, 1.5), {30.91, 8.25, 8.8, 0, 0, 47.96}},
        {SK, Drive(10, 0, 5, 1.6), {0, 0.8, 8.8, 0, 0, 9.6}},
        {SK, Drive(20, 0, 5, 1.5), {0, 1.5, 8.8, 0, 0, 10.3}},
        {SK, Drive(10, 0.281, 5, 1.6), {2.81, 0.8, 8.8, 0, 0, 12.41}},
    };
    // Keeping the very per diem that was computed must change nothing, rounding included. Negative
    // rates and incidentals in the table count as zero.
    for (const auto& [country, input, expected] : cases) {
        const TTripCompensation computed = CalcTripCompensation(DefaultRates(country), input);
        EXPECT_EQ(Amounts(computed), Amounts(expected));
        EXPECT_EQ(WithKeptPerDiem(DefaultRates(country), computed, computed.perDiem), computed);
    }
}

/// A Slovak trip pays for the vehicle what covers the exact amount in cents: 0.281 a kilometre and 5 l at 1.60
/// make 36.1 cents a kilometre, which is whole cents every tenth kilometre and a fraction otherwise.
TEST(Compensation, SlovakVehicleAmountsRoundUpOnlyWhatIsAFraction) {
    // The expected amount is worked out in whole tenths of a cent, so no binary fraction can
    // disturb it; adding 9 before the division by 10 rounds up. 3 km make 1083 tenths and so 109
    // cents, 10 km make 3610 and exactly 361 cents. Arrival equals departure, so no per diem is
    // mixed in.
    const TSazbyNahrad rates = DefaultRatesSK();
    for (int km = 1; km <= 5000; ++km) {
        TTripCompensationInput input = Drive(km, 0.281, 5, 1.6);
        input.type = PerDiemPrivateVehicle;
        input.arrival = input.departure;
        const qint64 tenthsOfCents = qint64(km) * 361;
        const qint64 centsRoundedUp = (tenthsOfCents + 9) / 10;
        const double exact = static_cast<double>(centsRoundedUp) / 100;
        ASSERT_EQ(CalcTripCompensation(rates, input).total, exact) << km << " km";
    }
    // Slovak amounts go up to the next cent, Czech ones to the next whole crown, and a whole
    // amount stays. The f matters, as the float nearest to 10.01 is not equal to the double.
    EXPECT_EQ(RoundAllowanceUp(Jurisdiction::SK, 10.001), 10.01f);
    EXPECT_EQ(RoundAllowanceUp(Jurisdiction::CZ, 1234.000001), 1235);
    EXPECT_EQ(RoundAllowanceUp(Jurisdiction::CZ, 1234), 1234);
}

TEST(Compensation, AKeptPerDiemIsTotalledByTheCountrysRule) {
    // Replaces the computed per diem and totals again. In the first case 100.10 + 50 make 150.10,
    // and 0.90 of rounding gives 151. In the third, 3 km make 0.843, shown as 0.84; with 5.55 the
    // exact sum of 6.393 goes up to 6.40. A negative per diem counts as none.
    const auto kept = [](Jurisdiction country, const TTripCompensationInput& input, double perDiem) {
        const TSazbyNahrad rates = DefaultRates(country);
        return Amounts(WithKeptPerDiem(rates, CalcTripCompensation(rates, input), perDiem));
    };
    EXPECT_EQ(kept(CZ, Drive(10, 10.01, 0, 0), 50.004), Amounts({100.1, 0, 50, 0, 0.9, 151}));
    EXPECT_EQ(kept(SK, Drive(110, 0.281, 5, 1.5), 5.55), Amounts({30.91, 8.25, 5.55, 0, 0, 44.71}));
    EXPECT_EQ(kept(SK, Drive(3, 0.281, 0, 0), 5.55), Amounts({0.84, 0, 5.55, 0, 0.01, 6.40}));
    EXPECT_EQ(kept(CZ, Drive(0, 0, 0, 0), -5), Amounts({}));
}

// A plain number is a mere count of meals. The packed form adds 0x4000 and keeps each kind in four
// bits, so a count is held between 0 and 15: 20 becomes F and -1 becomes 0. No meals at all pack
// to a plain 0, without the mark.
TEST(Compensation, FreeMealsInBothForms) {
    EXPECT_EQ(PackProvidedMeals(20, -1, 0), 0x400F);
    EXPECT_EQ(PackProvidedMeals(0, 0, 0), 0);
    EXPECT_EQ(ProvidedMealsTotal(-3), 0);
    EXPECT_EQ(FormatProvidedMeals(3, SK), "3");
    EXPECT_EQ(FormatProvidedMeals(0x4000, SK), "0");
    EXPECT_EQ(FormatProvidedMeals(0x4111, SK), "R:1 O:1 V:1");
    EXPECT_EQ(FormatProvidedMeals(PackProvidedMeals(2, 0, 1), CZ), "S:2 O:0 V:1");
}

TEST(Compensation, RatesFollowTheVehicle) {
    const TSazbyNahrad rates = DefaultRatesCZ();
    for (const auto& [type, rate] : {std::pair{1, 5.9}, {3, 11.8}, {5, 1.6}, {6, 11.8}, {8, 0}, {9, 0}, {10, 5.9}})
        EXPECT_EQ(PerKmRate(rates, type), rate) << type;
    EXPECT_EQ(PerKmRate(DefaultRatesSK(), 6), 0);

    // The price is picked by the fuel's name. Names such as "Hybrid" or "Benzín + LPG" give 0
    // instead of a price that would fit only in part, and a blank name gives the same 44.5 as
    // "Nafta B7".
    const std::pair<const char*, double> fuels[]{
        {"Natural 95", 41.8},   {"Gasoline", 41.8}, {"Benzín 100", 39},  {"BA 98", 39}, {"Nafta B7", 44.5},
        {"Elektřina kWh", 7.2}, {"Natural gas", 0}, {"Benzín + LPG", 0}, {"Hybrid", 0}, {" ", 44.5},
    };
    for (const auto& [name, price] : fuels)
        EXPECT_EQ(AverageFuelPrice(rates, 2, name), price) << name;
}

} // namespace
} // namespace karvon
