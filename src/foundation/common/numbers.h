#pragma once

#include <QString>

#include <optional>

namespace karvon {

/// Rounds half away from zero. A value such as 2.675, stored just below the half, still rounds up.
/// Gives 0 for NaN and infinity.
double RoundTo(double value, int decimals);

/// Rounds money to hundredths.
inline double Round2(double value) {
    return RoundTo(value, 2);
}

/// The nearest whole number, halves to the even one. Saturates instead of overflowing; NaN gives 0.
int RoundHalfEven(double value);

/// Cuts a 64-bit intermediate result to the range of a stored integer.
int ClampToInt(qint64 value);

/// Whether a value, rounded to `scale` decimals, fits a NUMERIC column of that precision and scale without an
/// overflow; never for NaN or infinity. The database keeps such a column in a 16, 32 or 64-bit integer.
bool FitsNumericColumn(double value, int precision, int scale);

/// A typed or imported number with either decimal separator, thousands separators and blanks.
std::optional<double> TryParseAmount(const QString& text);

/// As `TryParseAmount`, with 0 for a text that is no number.
inline double ParseAmount(const QString& text) {
    return TryParseAmount(text).value_or(0);
}

} // namespace karvon
