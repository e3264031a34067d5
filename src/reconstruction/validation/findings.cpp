#include "reconstruction/validation/findings.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"

namespace karvon {

QString TLogbookValidationItem::SeverityText() const {
    return isError() ? lng::Other("Error") : lng::Other("Warning");
}

QString TLogbookValidationItem::RecordKindText() const {
    switch (Kind) {
    case FindingKind::Trip:
        return lng::Dialogs("dlgValRecTrip");
    case FindingKind::Refuelling:
        return lng::Dialogs("dlgValRecRefuel");
    case FindingKind::Vehicle:
        break;
    }
    return lng::Other("ColVehicle");
}

QString TLogbookValidationItem::DateText() const {
    return Date.isValid() ? FormatDate(Date) : "---";
}

} // namespace karvon
