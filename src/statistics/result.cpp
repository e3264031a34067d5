#include "statistics/result.h"

#include "foundation/vehicle_rules/vehicle_types.h"
#include "statistics/arithmetic.h"

namespace karvon {

bool TAutoZaklad::isTrailer() const {
    return IsTrailer(VehicleTypeId);
}

void StatTotals::ExtendDateSpan(QDate date) {
    if (!stats::IsRealDate(date))
        return;
    if (!FirstDate.isValid() || date < FirstDate)
        FirstDate = date;
    if (!LastDate.isValid() || date > LastDate)
        LastDate = date;
}

void StatTotals::add(const StatTotals& other) {
    ExtendDateSpan(other.FirstDate);
    ExtendDateSpan(other.LastDate);
    Distance += other.Distance;
    if (DistanceSource == StatDistanceSource::None || other.DistanceSource == StatDistanceSource::Refuellings)
        DistanceSource = other.DistanceSource;
    FuelCost += other.FuelCost;
    OtherCosts += other.OtherCosts;
    RepairCount += other.RepairCount;
    RepairCosts += other.RepairCosts;
    Incomes += other.Incomes;
    TripCount += other.TripCount;
    BusinessTripCount += other.BusinessTripCount;
    PrivateTripCount += other.PrivateTripCount;
    TripDistance += other.TripDistance;
    BusinessDistance += other.BusinessDistance;
    PrivateDistance += other.PrivateDistance;
    MinutesOnRoad += other.MinutesOnRoad;
    TravelAllowances += other.TravelAllowances;
}

} // namespace karvon
