#pragma once

#include <QPalette>

#include <cmath>

namespace karvon::stats {

/// `share` of the way from one colour to the other.
inline QColor Blend(const QColor& from, const QColor& to, float share) {
    return QColor::fromRgbF(std::lerp(from.redF(), to.redF(), share), std::lerp(from.greenF(), to.greenF(), share),
                            std::lerp(from.blueF(), to.blueF(), share));
}

/// The neutral colours of charts and cards; by default those for paper.
struct ChartTheme {
    QColor background = Qt::white;
    QColor text{0x22, 0x22, 0x22};

    static ChartTheme of(const QPalette& palette) {
        return {palette.color(QPalette::Base), palette.color(QPalette::Text)};
    }

    QColor muted() const { return Blend(background, text, 0.65F); }
    QColor outline() const { return Blend(background, text, 0.22F); }
    QColor gridLine() const { return Blend(background, text, 0.1F); }
};

} // namespace karvon::stats
