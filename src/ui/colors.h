#pragma once

#include "report/stored_color.h"

namespace karvon {

bool IsDarkTheme();

/// A text colour that was chosen for a light background, lightened under a dark theme.
QColor ReadableText(const QColor& color);

namespace colors {

inline constexpr QColor ErrorText{176, 0, 0};
inline constexpr QColor WarningText{140, 80, 0};
inline constexpr QColor GoodText{0, 110, 0};
inline constexpr QColor MutedText{128, 128, 128};
inline constexpr QColor ErrorRow{255, 228, 225};
inline constexpr QColor WarningRow{255, 247, 217};

} // namespace colors
} // namespace karvon
