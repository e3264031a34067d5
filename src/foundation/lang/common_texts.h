#pragma once

#include "foundation/lang/texts.h"

// Texts that several editors share.
namespace karvon {

/// What a field of a bulk edit shows while it is to stay as it is.
inline QString KeepUnchangedText() {
    return "<< " + lng::Other("DontChange").text() + " >>";
}

inline constexpr TextKey InvalidVatSplitText =
    lng::Dialogs("dlgInvalidVatSplit",
                 "Cena bez DPH nesmí být vyšší než cena s DPH a při nulové sazbě DPH se obě částky musí rovnat.");

} // namespace karvon
