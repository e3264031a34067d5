/*
 * Computes the meal allowance of a trip by cutting it into calendar days, finding the band for the
 * hours of each and taking off the free meals. Days without a band drop out before the meals are
 * dealt out. Slovak and Czech days differ in how a meal reduces the amount, but share the bands,
 * the dealing and the sum.
 */
#include "trips/rates/per_diem.h"

#include "trips/rates/allowance_rounding.h"
#include "trips/rates/free_meals.h"

#include <algorithm>

namespace karvon {
namespace {

constexpr qint64 MsPerHour = 60 * 60 * 1000;
constexpr qint64 MsPerDay = 24 * MsPerHour;

constexpr double SelfEmployedUnpaidHours = 12;
constexpr int MealsPerDay = 3;

// The Slovak reductions, in per cent of the top band.
constexpr int BreakfastPercent = 25;
constexpr int LunchPercent = 40;
constexpr int DinnerPercent = 35;
// Used when only the number of meals is known: one counts as a lunch (40), two as lunch and
// breakfast (65), three take everything. `MealsOnDay` never gives more than three, which keeps the
// index in range.
constexpr int PercentByMealCount[MealsPerDay + 1]{0, LunchPercent, LunchPercent + BreakfastPercent, 100};

/// Whole milliseconds with 24 hours in every day, so that the limits of the bands hold exactly.
qint64 WallClockMs(const QDateTime& moment) {
    return moment.date().toJulianDay() * MsPerDay + moment.time().msecsSinceStartOfDay();
}

double Hours(qint64 milliseconds) {
    return static_cast<double>(milliseconds) / MsPerHour;
}

std::vector<double> HoursPerCalendarDay(qint64 start, qint64 end) {
    std::vector<double> hours;
    for (qint64 midnight = start - start % MsPerDay; midnight <= end; midnight += MsPerDay)
        hours.push_back(Hours(std::min(end, midnight + MsPerDay) - std::max(start, midnight)));
    return hours;
}

/// The meals that fall to one of the days when they are dealt out in turn.
int MealsOnDay(int meals, int day, int dayCount) {
    // Earlier days take the remainder: 4 meals over 3 days fall as 2, 1 and 1. Meals beyond three
    // a day are dropped.
    return std::min(meals / dayCount + (day < meals % dayCount ? 1 : 0), MealsPerDay);
}

// Needs at least one band. Here that holds, because a day is priced only after a band was found
// for it.
double TopBandAmount(const std::vector<TPasmoStravneho>& bands) {
    const auto openEnded = std::ranges::find_if(bands, &TPasmoStravneho::isOpenEnded);
    return openEnded != bands.end() ? openEnded->amount : std::ranges::max(bands, {}, &TPasmoStravneho::amount).amount;
}

int SlovakReductionPercent(const ProvidedMeals& meals, int day, int dayCount) {
    if (!meals.typed)
        return PercentByMealCount[MealsOnDay(meals.total, day, dayCount)];
    // Each kind is dealt one a day from the first paid day on. Two breakfasts and one lunch over
    // three days give 65, 25 and 0 per cent.
    return (day < meals.breakfasts ? BreakfastPercent : 0) + (day < meals.lunches ? LunchPercent : 0) +
           (day < meals.dinners ? DinnerPercent : 0);
}

double SlovakDayAmount(const TSazbyNahrad& rates, const TPasmoStravneho& band, int reductionPercent) {
    if (reductionPercent >= 100)
        return 0;
    // The percentage is of the top band but comes off the day's own band. With a band of 9 and a
    // top of 20, a lunch takes 8 and leaves 1. A negative remainder becomes 0 in `CentsRoundedUp`.
    return CentsRoundedUp(band.amount - reductionPercent / 100.0 * TopBandAmount(rates.bands)) / 100;
}

double CzechDayAmount(const TPasmoStravneho& band, int meals) {
    // Here the reduction is a share of the day's own band: two meals at 35 per cent leave 60 of
    // 200. The cap keeps many meals from making the amount negative.
    const double reductionPercent = std::min(meals * band.mealReductionPercent, 100.0);
    return Round2((1 - reductionPercent / 100) * band.amount);
}

double PerDiemForDays(const TSazbyNahrad& rates, const std::vector<double>& dayHours, const ProvidedMeals& meals,
                      bool selfEmployed) {
    // Free meals are spread only over the days that earn something.
    std::vector<TPasmoStravneho> days;
    for (const double hours : dayHours) {
        if (const std::optional<TPasmoStravneho> band = FindPerDiemBand(rates, hours, selfEmployed))
            days.push_back(*band);
    }

    const bool slovak = rates.isOf(Jurisdiction::SK);
    const int dayCount = static_cast<int>(days.size());
    double sum = 0;
    for (int day = 0; day < dayCount; ++day) {
        sum += slovak ? SlovakDayAmount(rates, days[day], SlovakReductionPercent(meals, day, dayCount))
                      : CzechDayAmount(days[day], MealsOnDay(meals.total, day, dayCount));
    }
    return Round2(sum);
}

} // namespace

std::optional<TPasmoStravneho> FindPerDiemBand(const TSazbyNahrad& rates, double hours, bool selfEmployed) {
    // Exactly 12 hours still earn nothing.
    if (selfEmployed && hours <= SelfEmployedUnpaidHours && rates.isOf(Jurisdiction::CZ))
        return std::nullopt;
    for (const TPasmoStravneho& band : rates.bands) {
        // A limit shared by two bands belongs to the lower one, so only the first band includes
        // its own start. With bands 5 to 12 and 12 to 18, both 5 and 12 hours fall into the first
        // and 12.5 into the second. The address comparison needs `band` to stay a reference.
        const bool includesStart = &band == &rates.bands.front() && !band.isOpenEnded();
        const bool longEnough = includesStart ? hours >= band.fromHours : hours > band.fromHours;
        if (longEnough && (band.isOpenEnded() || hours <= band.toHours))
            return band;
    }
    return std::nullopt;
}

double TripPerDiem(const TSazbyNahrad& rates, const QDateTime& departure, const QDateTime& arrival, int freeMeals,
                   bool selfEmployed) {
    if (!departure.isValid() || !arrival.isValid())
        return 0;
    const qint64 start = WallClockMs(departure);
    const qint64 end = WallClockMs(arrival);
    if (end <= start)
        return 0;

    const ProvidedMeals meals = UnpackProvidedMeals(freeMeals);
    const std::vector<double> dayHours = HoursPerCalendarDay(start, end);
    const double dayByDay = PerDiemForDays(rates, dayHours, meals, selfEmployed);
    // From 22:00 to 6:00 the days have 2 and 6 hours, while the trip as one day has 8 and may
    // reach a band that neither part does. The meals are dealt out anew for that reckoning.
    if (dayHours.size() != 2)
        return dayByDay;
    // A trip over one midnight counts as a single day when that is better for the traveller.
    return std::max(dayByDay, PerDiemForDays(rates, {Hours(end - start)}, meals, selfEmployed));
}

} // namespace karvon
