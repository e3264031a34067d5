#pragma once

#include "foundation/vehicle_rules/odometer_exchange.h"

// The small rules that every statistical figure goes through.
namespace karvon::stats {

/// An amount, price or volume up to this size is taken for none.
inline constexpr double Negligible = 0.0001;

/// 0 when there is next to nothing to divide by.
double SafeDiv(double dividend, double divisor);

/// Old data writes "no date" as a day up to the first of 1900.
bool IsRealDate(QDate date);

/// The gross amount, or without VAT the stored net one; where that is 0 it is worked out from the rate.
double VatModeAmount(double gross, double net, int rate, bool withoutVat);

/// The kilometres of a trip during which the odometer may have been exchanged; never negative.
double ContinuousDistance(DatedReading start, DatedReading end, std::span<const TVymenaTachoVstup> exchanges);

} // namespace karvon::stats
