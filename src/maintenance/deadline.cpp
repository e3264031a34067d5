/*
 * Rates deadlines against a horizon of days and kilometres, and moves repeating ones forward.
 * `DueHorizonAt` fixes the present and the limits once, so that many items can be rated by
 * `stateOf` against the same values.
 */
#include "maintenance/deadline.h"

#include "foundation/common/clock.h"
#include "foundation/common/error.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"

#include <utility>

namespace karvon {
namespace {

// Both bounds are inclusive. At 100000 km with a limit of 101000, a job due at 100000 is Overdue,
// one at 101000 is Warning and one at 101001 is NotDue.
template <typename Point>
DueState StateAt(Point due, Point present, Point limit) {
    if (due <= present)
        return DueState::Overdue;
    return due <= limit ? DueState::Warning : DueState::NotDue;
}

template <typename Stored>
Stored Narrowed(qint64 value) {
    if (!std::in_range<Stored>(value))
        throw Error(lng::Dialogs("ValueTooLarge").format(value));
    return static_cast<Stored>(value);
}

} // namespace

DueState DueHorizon::stateOf(Watch watch, int dueReading, QDate dueDate) const {
    DueState state = DueState::NotDue;
    if (WatchesOdometer(watch) && dueReading > 0)
        state = StateAt<qint64>(dueReading, odometer, limitKm);
    // Relies on the order of `DueState`: the more urgent of the two sides wins.
    if (WatchesDate(watch) && dueDate.isValid())
        state = std::max(state, StateAt(dueDate, today, limitDate));
    return state;
}

DueHorizon DueHorizonAt(int odometer) {
    return {Today(), Today().addMonths(settings::DueHorizonMonths.get()), odometer,
            qint64{odometer} + settings::DueHorizonKm.get()};
}

QDate DueDateOrUnset(QDate stored) {
    return stored > QDate(1899, 12, 30) ? stored : QDate();
}

int StorableReading(qint64 reading) {
    return Narrowed<int>(reading);
}

QDate MonthsLater(QDate date, int months) {
    return date.addMonths(Narrowed<qint16>(months));
}

// An invalid date comes back unchanged. A step below 1 would never reach `earliest`.
QDate RepeatUntil(QDate date, int months, QDate earliest) {
    while (date.isValid() && date < earliest)
        date = MonthsLater(date, months);
    return date;
}

// Rounds the shortfall up to whole steps. From 10000 by 15000 to at least 45000: (35000 + 14999) /
// 15000 = 3 steps, which gives 55000. A reading already at or above `lowest` takes 0 steps.
int RepeatUntil(qint64 reading, int distance, qint64 lowest) {
    const qint64 steps = (std::max<qint64>(lowest - reading, 0) + distance - 1) / distance;
    return StorableReading(reading + steps * distance);
}

} // namespace karvon
