#pragma once

#include "foundation/common/period.h"
#include "statistics/chart.h"

// The arithmetic that keeps a chart readable with a week of data and with a decade.
namespace karvon::stats {

/// A value axis whose ends and steps are round numbers.
struct ValueScale {
    double low = 0;
    double high = 1;
    double step = 1;
    int decimals = 0;
};

/// Covers the values with some room for their labels; an end at 0 stays there.
ValueScale ScaleFor(double lowest, double highest);

struct Tick {
    double position = 0;
    QString label;
};

/// About ten days, months or years within the range, at their Julian days.
std::vector<Tick> DateTicks(DateRange days);

/// Labels at 0, 1, 2 and so on; of a long row only every second, third or further one.
std::vector<Tick> SpacedTicks(const QStringList& labels, int most);

/// Of more points than a screen can tell apart, the lowest and the highest of each short stretch of time.
std::vector<TimePoint> Thinned(const std::vector<TimePoint>& points);

} // namespace karvon::stats
