/*
 * Counts the logbook findings of a vehicle for the chosen days and, when there are errors, asks
 * the user what to do before the output goes on. The counting is over before the question opens,
 * and its result alone decides whether there is a question.
 */
#include "trips/ui/pre_check.h"

#include "ui/guard.h"
#include "ui/prompts.h"

namespace karvon {
namespace {

// Ask's answer is compared with these values, so their order must match the button list below: 0
// shows the errors, 1 prints, 2 cancels.
enum Choice { ShowErrors, ContinuePrinting, Cancel };

LogbookPreCheck::Counts CountFindings(const LogbookPreCheck& check, int vehicleId, DateRange days) {
    try {
        const WaitCursor wait;
        // Calling an empty std::function would throw, so a missing validator gives zero counts
        // here.
        return check.validate ? check.validate(vehicleId, days) : LogbookPreCheck::Counts();
    } catch (const std::exception&) {
        // The check is advice; the rows to print are already in memory.
        return {};
    }
}

} // namespace

bool RunLogbookPreCheck(QWidget* parent, const LogbookPreCheck& check, int vehicleId, DateRange days) {
    const auto [errors, warnings] = CountFindings(check, vehicleId, days);
    if (errors == 0)
        return true;
    const int choice =
        Ask(parent, {.kind = Message::Kind::Warning,
                     .text = lng::Dialogs("dlgValPrintErrorsFound").format(errors, warnings),
                     .title = lng::Other("Warning"),
                     .buttons = {lng::Buttons("ShowErrors"), lng::Buttons("ContinuePrinting"), lng::Buttons("Cancel")},
                     .escapeButton = Cancel});
    if (choice == ShowErrors)
        RunGuarded(parent, lng::Dialogs("CantObtainData"), [&] { check.showFindings(vehicleId, days); });
    // Looking at the errors returns false as well, so the user has to start the printing again
    // afterwards.
    return choice == ContinuePrinting;
}

} // namespace karvon
