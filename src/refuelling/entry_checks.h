#pragma once

#include "foundation/vehicle_rules/vehicle_start.h"
#include "refuelling/refuelling.h"

namespace karvon {

/// How the checks talk to the user while they run.
struct RefuellingPrompts {
    std::function<void(const QString&)> warn;
    Confirmation confirm;
    VehicleStartPrompt askVehicleStart;
};

/// A refuelling may not lie in the future.
std::optional<Problem> CheckRefuellingDay(QDate date);

/// The reading, volume and prices as they are stored: above zero once rounded, and within their columns.
std::optional<Problem> CheckStoredFigures(int odometer, double litres, double homeTotal, double homeNet);

/// A volume beyond the vehicle's known tank is refused while the settings check it, else only warned of.
std::optional<Problem> CheckTankVolume(int tankVolume, double litres, const std::function<void(const QString&)>& warn);

/// The first fault of the refuelling by itself: its date, its fields, the tank and the VAT split.
std::optional<Problem> CheckRefuellingFields(db::Transaction& tx, const Refuelling& refuelling,
                                             const RefuellingPrompts& prompts);

/// The first conflict with the vehicle's other records. It may move the vehicle's start within the transaction; when
/// the user declines a question, the problem has no message.
std::optional<Problem> CheckRefuellingAgainstRecords(db::Transaction& tx, const Refuelling& refuelling,
                                                     const RefuellingPrompts& prompts);

} // namespace karvon
