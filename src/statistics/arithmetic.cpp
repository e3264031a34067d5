/*
 * Works out quotients, amounts and distances, with a plain fallback for input that gives no usable
 * figure.
 */
#include "statistics/arithmetic.h"

#include "foundation/common/vat.h"
#include "foundation/vehicle_rules/vehicle_dates.h"

#include <cmath>

namespace karvon::stats {

double SafeDiv(double dividend, double divisor) {
    constexpr double smallestDivisor = 0.000001;
    return std::abs(divisor) > smallestDivisor ? dividend / divisor : 0;
}

bool IsRealDate(QDate date) {
    return VehicleDateOrUnset(date).isValid();
}

double VatModeAmount(double gross, double net, int rate, bool withoutVat) {
    if (!withoutVat)
        return gross;
    if (std::abs(net) > Negligible)
        return net;
    return std::abs(gross) < Negligible ? 0 : NetFromGross(gross, rate);
}

double ContinuousDistance(DatedReading start, DatedReading end, std::span<const TVymenaTachoVstup> exchanges) {
    double distance = double(end.reading) - start.reading;
    // Exchanges count only when the reading went down.
    if (distance >= 0)
        return distance;
    for (const TVymenaTachoVstup& exchange : exchanges) {
        // From 99900 to 50 with an exchange of 100000 for 0, the distance is -99850 + 100000 =
        // 150. An end day before the start narrows the span to the start day.
        if (start.day <= exchange.datum && exchange.datum <= std::max(start.day, end.day))
            distance += double(exchange.tachoStare) - exchange.tachoNove;
    }
    return std::max(distance, 0.0);
}

} // namespace karvon::stats
