/*
 * Turns a period choice into dates and takes the warning horizons from the settings.
 */
#include "statistics/params.h"

#include "foundation/common/clock.h"
#include "foundation/common/numbers.h"
#include "foundation/common/settings/general.h"

namespace karvon {

std::optional<DateRange> StatPeriodRange(StatPeriod kind) {
    // Read once, so that both ends of a range rest on the same day.
    const QDate today = Today();
    const auto monthOf = [](QDate day) { return Period{day.year(), day.month()}.range(); };
    switch (kind) {
    case StatPeriod::ThisMonth:
        return monthOf(today);
    case StatPeriod::LastMonth:
        // QDate shortens the day where needed: 31 March goes to the end of February, still the
        // right month.
        return monthOf(today.addMonths(-1));
    case StatPeriod::ThisYear:
        return Period{today.year()}.range();
    case StatPeriod::LastYear:
        return Period{today.year() - 1}.range();
    case StatPeriod::Last12Months:
        return DateRange{today.addMonths(-12), today};
    case StatPeriod::Custom:
        return DateRange{QDate(today.year(), 1, 1), today};
    case StatPeriod::All:
        break;
    }
    // No range means no limit, not an empty period.
    return std::nullopt;
}

void TStatParams::choosePeriod(StatPeriod kind, DateRange custom) {
    periodKind = kind;
    range =
        kind == StatPeriod::Custom ? DateRange{custom.from, std::max(custom.from, custom.to)} : StatPeriodRange(kind);
}

void TStatParams::useConfiguredWarnings() {
    constexpr qint64 daysPerMonth = 30;
    // At least one month counts, so a setting of 0 gives 30 days. The product is 64-bit and is
    // clamped only afterwards, which keeps large settings from overflowing.
    inspectionWarnDays = ClampToInt(std::max(1, settings::DueHorizonMonths.get()) * daysPerMonth);
    inspectionWarnKm = std::max(0, settings::DueHorizonKm.get());
}

} // namespace karvon
