#pragma once

#include "foundation/lang/texts.h"

// What proposed trips say where neither the user nor the logbook has said anything.
namespace karvon {

inline constexpr TextKey DefaultLocalPurposeText = lng::Dialogs("dlgReconDefaultLocalPurpose");
inline constexpr TextKey DefaultTripPurposeText = lng::Dialogs("dlgReconDefaultTripPurpose");
inline constexpr TextKey PrivatePurposeText = lng::Dialogs("dlgReconPrivateSummaryPurpose");
inline constexpr TextKey ServiceText = lng::Dialogs("dlgReconAnchorService");

} // namespace karvon
