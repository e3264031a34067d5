#pragma once

#include "foundation/common/settings/setting.h"

namespace karvon::settings {

/// A rate file that applies to both countries and every day, absolute or in the rate folder. Set by hand only.
inline constexpr Setting<QString> RatesFileOverride{"cestovni_nahrady", "SouborJSON"};

} // namespace karvon::settings
