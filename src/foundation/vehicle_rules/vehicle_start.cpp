/*
 * Gathers the conflicts between a record and the vehicle's start into one question, together with
 * the columns that would settle them, so that a single answer covers both the reading and the day.
 */
#include "foundation/vehicle_rules/vehicle_start.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer.h"
#include "foundation/vehicle_rules/vehicle_dates.h"

namespace karvon {

bool ConfirmVehicleStart(db::Transaction& transaction, int vehicleId, QDate date, int odometer, bool afterExchange,
                         const VehicleStartPrompt& ask) {
    const int start = StartingOdometer(transaction, vehicleId);
    const QDate purchased = LoadVehicleDates(transaction, vehicleId).purchased;

    QStringList paragraphs;
    db::Parameters adjustment;
    // A start below 1 sets no lower bound. With a start of 50000, a record at 49500 conflicts and
    // one at exactly 50000 passes.
    if (!afterExchange && start >= 1 && odometer < start) {
        paragraphs << lng::Dialogs("dlgVehicleLowerOdo").format(odometer, start);
        adjustment.push_back({"tachometr", odometer});
    }
    if (purchased.isValid() && date < purchased) {
        paragraphs << lng::Dialogs("dlgVehicleEarlierBuyDate").format(FormatDate(date), FormatDate(purchased));
        adjustment.push_back({"koupeno", date});
    }
    if (adjustment.empty())
        return true;

    paragraphs << lng::Dialogs("dlgVehicleAdjustQuestion");
    const VehicleStartAnswer answer = ask(paragraphs.join("\n\n"));
    // Writes only the columns in conflict. `KeepVehicle` lets the save go on and leaves `auta` as
    // it is.
    if (answer == VehicleStartAnswer::AdjustVehicle)
        transaction.update("auta", vehicleId, adjustment);
    return answer != VehicleStartAnswer::Cancel;
}

} // namespace karvon
