#pragma once

#include "foundation/common/settings/setting.h"

/// The online services. While an address is empty, no request is made.
namespace karvon::settings {

inline constexpr Setting<QString> ProductSite{"sluzby", "Web"};

} // namespace karvon::settings
