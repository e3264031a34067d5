/*
 * Changes vehicle and period in one step and emits `changed` only when either differs.
 */
#include "ui/selection.h"

namespace karvon {

void Selection::set(const SelectedVehicle& vehicle, Period period) {
    if (period.isAll())
        period = {};
    if (vehicle == vehicle_ && period == period_)
        return;
    vehicle_ = vehicle;
    period_ = period;
    emit changed();
}

} // namespace karvon
