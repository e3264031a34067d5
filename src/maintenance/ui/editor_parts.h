#pragma once

#include "foundation/common/clock.h"
#include "foundation/lang/texts.h"

// What the editors of this folder share.
namespace karvon {

inline constexpr int MaxReadingDigits = 7;

inline QString MaintenanceEditorTitle(int recordId) {
    return recordId > 0 ? lng::Dialogs("dlgMntEditRecord") : lng::Dialogs("dlgMntNewRecord");
}

inline QDate DateOrToday(QDate date) {
    return date.isValid() ? date : Today();
}

} // namespace karvon
