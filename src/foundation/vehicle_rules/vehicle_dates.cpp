/*
 * Loads the days that limit a vehicle's records from `auta` and judges record dates against them.
 * The overloads that take a transaction load the limits on each call and hand them to those that
 * take `VehicleDates`, so a caller with many dates can load once. The answer names the first limit
 * that is broken, or is empty.
 */
#include "foundation/vehicle_rules/vehicle_dates.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"

namespace karvon {

QDate VehicleDateOrUnset(QDate stored) {
    // An invalid QDate orders before valid ones, so it fails the comparison too and stays unset.
    return stored > QDate(1900, 1, 1) ? stored : QDate();
}

VehicleDates LoadVehicleDates(db::Transaction& transaction, int vehicleId) {
    const auto read = [](const db::Row& row) {
        return VehicleDates{VehicleDateOrUnset(row.date("koupeno")),
                            row.integer("vyrazeno") == 1 ? VehicleDateOrUnset(row.date("datum_vyrazeni")) : QDate(),
                            VehicleDateOrUnset(row.date("datum_uzaverky"))};
    };
    return transaction
        .first("SELECT koupeno, vyrazeno, datum_vyrazeni, datum_uzaverky FROM auta WHERE id = :aid",
               {{"aid", vehicleId}}, read)
        .value_or(VehicleDates{});
}

std::optional<Problem> CheckVehicleDate(const VehicleDates& dates, QDate date) {
    const auto refuse = [&](TextKey text, QDate limit) {
        return Problem{.message = text.format(FormatDate(date), FormatDate(limit)), .severity = Severity::Error};
    };
    // The closing day itself is closed, while the days of purchase and decommissioning are
    // allowed: with `closedUntil` 2024-03-31, 2024-04-01 is the first day to pass.
    if (dates.closedUntil.isValid() && date <= dates.closedUntil)
        return refuse(lng::Dialogs("dlgVehiclePeriodLocked"), dates.closedUntil);
    if (dates.purchased.isValid() && date < dates.purchased)
        return refuse(lng::Dialogs("dlgVehicleBeforeBuyDate"), dates.purchased);
    if (dates.decommissioned.isValid() && date > dates.decommissioned)
        return refuse(lng::Dialogs("dlgVehicleAfterDecommissionDate"), dates.decommissioned);
    return std::nullopt;
}

std::optional<Problem> CheckVehicleDate(db::Transaction& transaction, int vehicleId, QDate date) {
    return CheckVehicleDate(LoadVehicleDates(transaction, vehicleId), date);
}

std::optional<Problem> CheckVehicleDateEdit(const VehicleDates& dates, QDate newDate, QDate oldDate) {
    if (auto problem = CheckVehicleDate(dates, newDate))
        return problem;
    // An invalid old date must be skipped, as it would order before the closing day and be
    // refused.
    return oldDate.isValid() ? CheckVehicleDate(dates, oldDate) : std::nullopt;
}

std::optional<Problem> CheckVehicleDateEdit(db::Transaction& transaction, int vehicleId, QDate newDate, QDate oldDate) {
    return CheckVehicleDateEdit(LoadVehicleDates(transaction, vehicleId), newDate, oldDate);
}

} // namespace karvon
