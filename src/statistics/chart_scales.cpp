/*
 * Picks round steps and a readable number of marks for chart axes, and reduces long lines to their
 * extremes. RoundStep serves the value axis directly and, through MonthStep, long time axes and
 * label rows. Nothing is kept between calls.
 */
#include "statistics/chart_scales.h"

#include "foundation/common/formats.h"

#include <cmath>

namespace karvon::stats {
namespace {

constexpr int MostDateTicks = 10;

/// 1, 2 or 5 times a power of ten.
double RoundStep(double atLeast) {
    // The argument must be above 0 because of the logarithm. For 30 the magnitude is 10; 10 and 20
    // are too small, so the step is 50. For 70 it is 100.
    const double magnitude = std::pow(10, std::floor(std::log10(atLeast)));
    for (const double multiple : {1, 2, 5}) {
        if (multiple * magnitude >= atLeast)
            return multiple * magnitude;
    }
    return 10 * magnitude;
}

/// A number of months that divides a year, or is whole years.
int MonthStep(double atLeast) {
    for (const int months : {1, 2, 3, 6, 12}) {
        if (months >= atLeast)
            return months;
    }
    return 12 * static_cast<int>(RoundStep(atLeast / 12));
}

} // namespace

ValueScale ScaleFor(double lowest, double highest) {
    constexpr double mostSteps = 8;
    constexpr double roomShare = 0.08;
    // Equal ends would make the step 0, so 5 alone becomes 4 to 6, and 0 alone becomes 0 to 1.
    if (lowest == highest)
        return ScaleFor(lowest == 0 ? 0 : lowest - 1, highest + 1);
    const double room = (highest - lowest) * roomShare;
    const double low = lowest < 0 ? lowest - room : std::max(0.0, lowest - room);
    const double high = highest + room;
    const double step = RoundStep((high - low) / mostSteps);
    // For 0 to 100 the room is 8 and the step RoundStep(13.5) = 20, so the axis ends at 120. A
    // step of 0.5 gets one decimal.
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step,
            std::max(0, -static_cast<int>(std::floor(std::log10(step))))};
}

std::vector<Tick> DateTicks(DateRange days) {
    constexpr double daysPerMonth = 31;
    constexpr int longestInDays = 100;
    const qint64 length = days.from.daysTo(days.to);
    std::vector<Tick> ticks;
    if (length <= longestInDays) {
        const qint64 step = length / (MostDateTicks - 3) + 1;
        for (QDate day = days.from; day <= days.to; day = day.addDays(step))
            ticks.push_back({double(day.toJulianDay()), FormatDate(day)});
        return ticks;
    }
    const int step = MonthStep(double(length) / daysPerMonth / MostDateTicks);
    // Counting from January keeps a step of 6 on January and July, wherever the range starts.
    for (QDate day(days.from.year(), 1, 1); day <= days.to; day = day.addMonths(step)) {
        if (day >= days.from)
            ticks.push_back({double(day.toJulianDay()), day.toString(step < 12 ? u"MM/yyyy" : u"yyyy")});
    }
    return ticks;
}

std::vector<Tick> SpacedTicks(const QStringList& labels, int most) {
    const int step = MonthStep(double(labels.size()) / most);
    std::vector<Tick> ticks;
    for (int position = 0; position < labels.size(); position += step)
        ticks.push_back({double(position), labels[position]});
    return ticks;
}

std::vector<TimePoint> Thinned(const std::vector<TimePoint>& points) {
    constexpr qint64 stretches = 300;
    if (std::ssize(points) <= 2 * stretches)
        return points;
    // The points must be in date order for the search below. 3000 days give stretches of 11 days;
    // there are at most 300 stretches, hence at most 600 points.
    const qint64 daysEach = points.front().date.daysTo(points.back().date) / stretches + 1;
    std::vector<TimePoint> kept;
    for (auto first = points.begin(); first != points.end();) {
        const auto last =
            std::ranges::lower_bound(first, points.end(), first->date.addDays(daysEach), std::less{}, &TimePoint::date);
        const auto [lowest, highest] = std::ranges::minmax_element(first, last, {}, &TimePoint::value);
        kept.push_back(*std::min(lowest, highest));
        // Comparing the iterators, not the values, keeps the pair in time order. They coincide
        // when the stretch holds a single point.
        if (lowest != highest)
            kept.push_back(*std::max(lowest, highest));
        first = last;
    }
    return kept;
}

} // namespace karvon::stats
