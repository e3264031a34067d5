#pragma once

#include "foundation/common/settings/setting.h"

/// What the main window remembers. Its position and state are written for the record; it always opens centred.
namespace karvon::settings {

inline constexpr Setting<int> WindowWidth{"okno", "width", 800};
inline constexpr Setting<int> WindowHeight{"okno", "height", 600};
inline constexpr Setting<int> WindowLeft{"okno", "left"};
inline constexpr Setting<int> WindowTop{"okno", "top"};
inline constexpr Setting<QString> WindowState{"okno", "stav"};
inline constexpr Setting<bool> DatabaseInCaption{"pripojeni", "CaptionInfo", false};

} // namespace karvon::settings
