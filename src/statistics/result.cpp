/*
 * Merges the totals of vehicles into those of a fleet: amounts and counts are summed, while the
 * date span and the distance source follow rules of their own.
 */
#include "statistics/result.h"

#include "foundation/vehicle_rules/vehicle_types.h"
#include "statistics/arithmetic.h"

namespace karvon {

bool TAutoZaklad::isTrailer() const {
    return IsTrailer(vehicleTypeId);
}

void StatTotals::extendDateSpan(QDate date) {
    if (!stats::IsRealDate(date))
        return;
    // The first real date becomes both ends of the span.
    if (!firstDate.isValid() || date < firstDate)
        firstDate = date;
    if (!lastDate.isValid() || date > lastDate)
        lastDate = date;
}

void StatTotals::add(const StatTotals& other) {
    extendDateSpan(other.firstDate);
    extendDateSpan(other.lastDate);
    distance += other.distance;
    // Refuellings prevail over the logbook, whichever is added first, and None never replaces a
    // known source. Logbook plus Refuellings gives Refuellings; Logbook plus None stays Logbook.
    if (distanceSource == StatDistanceSource::None || other.distanceSource == StatDistanceSource::Refuellings)
        distanceSource = other.distanceSource;
    fuelCost += other.fuelCost;
    otherCosts += other.otherCosts;
    repairCount += other.repairCount;
    repairCosts += other.repairCosts;
    incomes += other.incomes;
    tripCount += other.tripCount;
    businessTripCount += other.businessTripCount;
    privateTripCount += other.privateTripCount;
    tripDistance += other.tripDistance;
    businessDistance += other.businessDistance;
    privateDistance += other.privateDistance;
    minutesOnRoad += other.minutesOnRoad;
    travelAllowances += other.travelAllowances;
}

} // namespace karvon
