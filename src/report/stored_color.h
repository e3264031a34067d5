#pragma once

#include <QColor>

namespace karvon {

/// A colour of the settings file: 0x00BBGGRR, or a system colour when the top byte is set.
QColor FromStoredColor(int stored);
int ToStoredColor(const QColor& color);

} // namespace karvon
