/*
 * Judges the theme by its palette and lifts dark text colours to suit it.
 */
#include "ui/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace karvon {

bool IsDarkTheme() {
    return QGuiApplication::palette().color(QPalette::Base).lightness() < 128;
}

QColor ReadableText(const QColor& color) {
    constexpr int lightEnough = 175;
    if (!IsDarkTheme() || color.lightness() >= lightEnough)
        return color;
    // ErrorText, of lightness 88, rises to 175 with its hue kept.
    return QColor::fromHsl(color.hslHue(), color.hslSaturation(), lightEnough);
}

} // namespace karvon
