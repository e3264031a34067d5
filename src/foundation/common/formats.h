#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace karvon {

/// The locale of all numbers and dates: the system's, unless a test sets another.
const QLocale& FormatLocale();
void SetFormatLocale(const QLocale& locale);

QChar DecimalSeparator();

/// Rounded half away from zero, without thousands separators.
QString FormatFixed(double value, int decimals);

/// As `FormatFixed`, without the zeros that end the fraction.
QString FormatTrimmed(double value, int maxDecimals);

/// Rounded half away from zero, with thousands separators.
QString FormatNumber(double value, int decimals = 0);

/// A count of things, with thousands separators as any number in a sentence.
inline QString GroupedCount(qint64 count) {
    return FormatNumber(static_cast<double>(count));
}

/// Two decimals and thousands separators.
inline QString FormatAmount(double amount) {
    return FormatNumber(amount, 2);
}

/// Joins the characters on its two sides, so that no line ends between them; it takes no room and shows nothing.
inline constexpr QChar WordJoiner(0x2060);

/// A unit as it stands beside its figure: no-break spaces within it and word joiners around its slashes, so that a line
/// breaks neither within "l/100 km" nor after the slash of "Kč/km".
QString UnitText(const QString& unit);

/// A figure and its unit or per cent sign, which no line parts. A unit that begins with its slash follows the figure
/// straight, as "/km".
QString FigureWithUnit(const QString& figure, const QString& unit);

/// The text without the word joiners that keep a unit whole on screen, for the files that a user gets: they would be
/// invisible there, and a search for "l/100" would pass them by.
QString WithoutWordJoiners(QString text);

/// The amount followed by the currency.
QString FormatMoney(double amount);

/// The text of an amount and the currency, which no line parts; without a currency, the amount alone. With `perUnit`,
/// as much for each of it: "2,50 Kč/km", or "2,50/km" without a currency.
QString WithCurrency(const QString& amount, const QString& perUnit = {});

QString SystemCurrencySymbol();

/// The currency of the settings, else the system's.
QString CurrencySymbol();

/// The locale's order and separator with a four-digit year and no blanks, as a pattern for `QDate`.
QString ShortDatePattern();

// An invalid date or time gives an empty text.
QString FormatDate(QDate date);
QString FormatTime(QTime time);
QString FormatDateTime(const QDateTime& moment);

/// The present time as the names of exports and backups carry it: "dd-mm-yyyy hh-nn-ss".
QString FileNameTimestamp();

QString CapitalizeFirst(const QString& text);

/// The locale's alphabetical order without regard to case: below, equal to or above 0.
int CompareText(const QString& left, const QString& right);

/// Lengths count code points, as the database does.
qsizetype TextLength(const QString& text);
QString CutText(const QString& text, qsizetype maxLength);

} // namespace karvon
