/*
 * Converts colours between the integer kept in settings and QColor, looking system colours up in
 * the application's current palette.
 */
#include "report/stored_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace karvon {
namespace {

QPalette::ColorRole SystemColorRole(int index) {
    enum SystemColor { Window = 5, MenuText = 7, WindowText = 8, Highlight = 13, HighlightText = 14, ButtonText = 18 };
    switch (index) {
    case Window:
        return QPalette::Base;
    case MenuText:
    case WindowText:
    case ButtonText:
        return QPalette::Text;
    case Highlight:
        return QPalette::Highlight;
    case HighlightText:
        return QPalette::HighlightedText;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor FromStoredColor(int stored) {
    // A negative value such as 0x80000005 also shifts to nonzero; its low byte 5 then gives the
    // Base colour.
    if (stored >> 24)
        return QGuiApplication::palette().color(SystemColorRole(stored & 0xFF));
    return {stored & 0xFF, (stored >> 8) & 0xFF, stored >> 16};
}

// Alpha is dropped and the top byte stays 0, so the result reads back as a plain colour.
int ToStoredColor(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}

} // namespace karvon
