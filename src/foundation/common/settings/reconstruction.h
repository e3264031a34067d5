/*
 * Declares one text setting without a fallback, so it reads as an empty string until something is
 * stored.
 */
#pragma once

#include "foundation/common/settings/setting.h"

namespace karvon::settings {

inline constexpr Setting<QString> ReconstructionPurpose{"Rekonstrukce", "VychoziUcel"};

} // namespace karvon::settings
