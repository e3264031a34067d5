/*
 * Supplies the colours and the shortened names that charts are drawn with.
 */
#include "statistics/chart.h"

#include "foundation/common/formats.h"

namespace karvon::stats {

QColor PaletteColor(qsizetype position) {
    constexpr QRgb palette[PaletteSize]{0x2A7BD1, 0xF6823B, 0x50AF4C, 0xB6599B, 0xF39C12,
                                        0x16A6B5, 0xCD5C5C, 0x636E8D, 0x7D7D7D, 0x2E6AB8};
    return palette[position % PaletteSize];
}

QString ShortLabel(const QString& label) {
    constexpr int longest = 30;
    const QString ellipsis = "…";
    // The ellipsis counts towards the limit, so a label of length 31 is cut to 29 before it.
    return TextLength(label) <= longest ? label : CutText(label, longest - ellipsis.size()) + ellipsis;
}

} // namespace karvon::stats
