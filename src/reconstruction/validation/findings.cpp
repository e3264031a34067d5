/*
 * Turns the severity, record kind and date of a finding into text for display, with dashes for a
 * missing date.
 */
#include "reconstruction/validation/findings.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"

namespace karvon {

QString TLogbookValidationItem::severityText() const {
    return isError() ? lng::Other("Error") : lng::Other("Warning");
}

QString TLogbookValidationItem::recordKindText() const {
    switch (kind) {
    case FindingKind::Trip:
        return lng::Dialogs("dlgValRecTrip");
    case FindingKind::Refuelling:
        return lng::Dialogs("dlgValRecRefuel");
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enumeration.
    case FindingKind::Vehicle:
        break;
    }
    return lng::Other("ColVehicle");
}

QString TLogbookValidationItem::dateText() const {
    return date.isValid() ? FormatDate(date) : "---";
}

} // namespace karvon
