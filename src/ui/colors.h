#pragma once

#include <QColor>

namespace karvon {

/// A colour of the settings file: 0x00BBGGRR, or a system colour when the top byte is set.
QColor FromStoredColor(int stored);
int ToStoredColor(const QColor& color);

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
