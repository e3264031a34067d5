/*
 * Rounds and narrows numbers for storage, checks them against a column's integer size and reads
 * them from text. The functions share no state, and non-finite input ends as 0, false or no value,
 * save that RoundHalfEven clamps infinity to the int range.
 */
#include "foundation/common/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace karvon {

double RoundTo(double value, int decimals) {
    if (!std::isfinite(value))
        return 0;
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The tiny addend lifts products that land just under a half: 1.005 * 100 is
    // 100.49999999999999, yet gives 1.01.
    const double magnitude = std::floor(std::abs(value) * scale + 0.5 + 0.000000001) / scale;
    // A negative value that rounds to nothing gives 0, not -0.
    return value < 0 && magnitude > 0 ? -magnitude : magnitude;
}

int RoundHalfEven(double value) {
    using Limits = std::numeric_limits<int>;
    // NaN would pass through the clamp, and casting it to int is undefined.
    return std::isnan(value)
               ? 0
               : static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

int ClampToInt(qint64 value) {
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool FitsNumericColumn(double value, int precision, int scale) {
    // The limit is that of the integer, not of the digits: precision 4 with scale 2 takes 327.67
    // but not 327.68.
    const double largest = precision <= 4   ? std::numeric_limits<qint16>::max()
                           : precision <= 9 ? std::numeric_limits<qint32>::max()
                                            : 9e18; // below the 64-bit limit, where doubles still step finely enough
    double scaled = value;
    for (int i = 0; i < scale; ++i)
        scaled *= 10;
    return std::isfinite(scaled) && std::abs(std::nearbyint(scaled)) <= largest;
}

std::optional<double> TryParseAmount(const QString& text) {
    constexpr QChar narrowNoBreakSpace(0x202F);
    QString number = text.trimmed().remove(' ').remove(QChar::Nbsp).remove(narrowNoBreakSpace);

    // Of two different separators the last one is the decimal mark.
    if (number.lastIndexOf(',') < number.lastIndexOf('.'))
        number.remove(',');
    else
        number.remove('.').replace(',', '.');

    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace karvon
