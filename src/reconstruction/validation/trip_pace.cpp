/*
 * Judges a trip's pace from its distance and its two times, and returns a warning text or an empty
 * one.
 */
#include "reconstruction/validation/trip_pace.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "reconstruction/trip_preview.h"

namespace karvon {
namespace {

// A short trip is often written down in round minutes, or in none.
constexpr int ShortestTimedTrip = 20;
// In kilometres per hour, and still accepted: 160 km in 60 minutes passes, 161 km warns.
constexpr double HighestSpeed = 160;

} // namespace

QString PaceWarning(int km, const QDateTime& departure, const QDateTime& arrival) {
    // One known time of day is enough to judge by; only when both are missing is the trip passed
    // over.
    if (km < ShortestTimedTrip || arrival < departure || (!HasTimeOfDay(departure) && !HasTimeOfDay(arrival)))
        return {};
    constexpr double millisecondsPerHour = 3'600'000;
    const auto milliseconds = static_cast<double>(departure.msecsTo(arrival));
    // Returning here also keeps the division below from a zero divisor.
    if (milliseconds <= 0)
        return lng::Dialogs("dlgValZeroDurationTrip").format(km);
    if (const double speed = static_cast<double>(km) * millisecondsPerHour / milliseconds; speed > HighestSpeed)
        return lng::Dialogs("dlgValUnrealisticSpeed").format(FormatFixed(speed, 0), km);
    return {};
}

} // namespace karvon
