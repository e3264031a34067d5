/*
 * Turns numbers, money, dates and texts into the form shown to the user, by one Formats value for
 * the whole process. It is built from the system's locale at first use and replaced whole by
 * SetFormatLocale, after which later calls follow the new one. FormatFixed does the rounding, and
 * FormatTrimmed and FormatNumber edit the text it returns; WithCurrency and FigureWithUnit then
 * join a unit to a finished figure.
 */
#include "foundation/common/formats.h"

#include "foundation/common/clock.h"
#include "foundation/common/numbers.h"
#include "foundation/common/settings/general.h"

#include <QCollator>

#include <algorithm>
#include <array>

namespace karvon {
namespace {

/// What is needed of the locale, worked out once because lists format hundreds of thousands of cells.
struct Formats {
    explicit Formats(const QLocale& source) : locale(source), decimalSeparator(source.decimalPoint().front()) {
        // Left empty otherwise, so that FormatNumber inserts nothing between the groups.
        if (!source.numberOptions().testFlag(QLocale::OmitGroupSeparator))
            groupSeparator = source.groupSeparator();

        collator.setLocale(source.language() == QLocale::C ? QLocale(QLocale::English) : source);
        collator.setCaseSensitivity(Qt::CaseInsensitive);

        const QString pattern =
            source.language() == QLocale::C ? "yyyy-MM-dd" : source.dateFormat(QLocale::ShortFormat);
        const auto separator = std::ranges::find_if(pattern, [](QChar c) { return QStringView(u"./-").contains(c); });
        dateSeparator = separator == pattern.end() ? u'.' : *separator;
        // Sorts the letters by where the pattern first has them: "M/d/yy" has M at 0, d at 2 and y
        // at 4, so the last day of 2024 reads 12/31/2024.
        std::ranges::sort(dateOrder, {}, [&](char field) { return pattern.indexOf(QLatin1Char(field)); });
    }

    QLocale locale;
    QCollator collator;
    QChar decimalSeparator;
    QString groupSeparator;
    QChar dateSeparator;
    std::array<char, 3> dateOrder{'d', 'M', 'y'};
};

Formats& Current() {
    static Formats formats(QLocale::system());
    return formats;
}

/// Lists show a date in every row, so its figures are written without a text of their own each.
void AppendPadded(QString& text, int number, int digits) {
    // The loop below works only for figures from 0 up, so a negative year goes out unpadded.
    if (number < 0) {
        text += QString::number(number);
        return;
    }
    std::array<char16_t, 12> figures{};
    auto first = figures.end();
    // Fills the array from its end: 7 in two digits writes "7", then "0" before it. Runs at least
    // once, so 0 has a figure too; a longer number is never cut.
    do {
        *--first = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (figures.end() - first < digits)
        *--first = u'0';
    text.append(reinterpret_cast<const QChar*>(&*first), figures.end() - first);
}

void AppendDate(QString& text, QDate date) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    const qsizetype start = text.size();
    for (const char field : Current().dateOrder) {
        // Compared with the starting length and not with 0, since the text may already hold
        // something before the date.
        if (text.size() > start)
            text += Current().dateSeparator;
        AppendPadded(text, field == 'y' ? year : field == 'M' ? month : day, field == 'y' ? 4 : 2);
    }
}

void AppendTime(QString& text, QTime time) {
    AppendPadded(text, time.hour(), 2);
    text += u':';
    AppendPadded(text, time.minute(), 2);
}

} // namespace

const QLocale& FormatLocale() {
    return Current().locale;
}

void SetFormatLocale(const QLocale& locale) {
    // Replaces the value in place, so references from FormatLocale stay valid but show the new
    // locale.
    Current() = Formats(locale);
    QLocale::setDefault(locale);
}

QChar DecimalSeparator() {
    return Current().decimalSeparator;
}

QString FormatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    // QString::number writes a point in every locale, so it is exchanged here: 1234.5 with two
    // decimals gives "1234.50", then "1234,50" where a comma is used.
    return QString::number(RoundTo(value, decimals), 'f', decimals).replace(u'.', DecimalSeparator());
}

QString FormatTrimmed(double value, int maxDecimals) {
    QString text = FormatFixed(value, maxDecimals);
    // "12,50" becomes "12,5" and "12,00" becomes "12". The loop ends once the separator is gone,
    // which keeps the zeros of "100".
    while (text.contains(DecimalSeparator()) && (text.endsWith(u'0') || text.endsWith(DecimalSeparator())))
        text.chop(1);
    return text;
}

QString FormatNumber(double value, int decimals) {
    QString text = FormatFixed(value, decimals);
    const qsizetype firstDigit = text.startsWith(u'-') ? 1 : 0;
    const qsizetype wholeEnd = decimals > 0 ? text.indexOf(DecimalSeparator()) : text.size();
    // Goes from right to left, so an insertion does not shift the places still to come.
    // "-123456,00" gets one separator at 4; the next place, 1, is the first digit, so none follows
    // the minus.
    for (qsizetype position = wholeEnd - 3; position > firstDigit; position -= 3)
        text.insert(position, Current().groupSeparator);
    return text;
}

QString FormatMoney(double amount) {
    return WithCurrency(FormatAmount(amount));
}

QString UnitText(const QString& unit) {
    // A line may end after a slash; a word joiner on either side holds it to both of its neighbours.
    static const QString joinedSlash = QString(WordJoiner) + u'/' + WordJoiner;
    return QString(unit).replace(u' ', QChar::Nbsp).replace(u'/', joinedSlash);
}

QString FigureWithUnit(const QString& figure, const QString& unit) {
    // A unit such as "/km" follows its figure without a space.
    return figure + (unit.startsWith(u'/') ? QString() : QString(QChar::Nbsp)) + UnitText(unit);
}

QString WithoutWordJoiners(QString text) {
    return text.remove(WordJoiner);
}

QString WithCurrency(const QString& amount, const QString& perUnit) {
    const QString currency = CurrencySymbol().trimmed();
    // With "Kč" and "km" the unit is "Kč/km"; without a currency it is "/km", which joins the
    // amount directly.
    if (!perUnit.isEmpty())
        return FigureWithUnit(amount, currency + '/' + perUnit);
    return currency.isEmpty() ? amount : FigureWithUnit(amount, currency);
}

QString SystemCurrencySymbol() {
    return FormatLocale().currencySymbol();
}

QString CurrencySymbol() {
    const QString chosen = settings::Currency.get();
    return chosen.isEmpty() ? SystemCurrencySymbol() : chosen;
}

QString ShortDatePattern() {
    QStringList fields;
    for (const char field : Current().dateOrder)
        fields << QString(field == 'y' ? 4 : 2, QLatin1Char(field));
    return fields.join(Current().dateSeparator);
}

QString FormatDate(QDate date) {
    QString text;
    if (date.isValid()) {
        text.reserve(10);
        AppendDate(text, date);
    }
    return text;
}

QString FormatTime(QTime time) {
    QString text;
    if (time.isValid()) {
        text.reserve(5);
        AppendTime(text, time);
    }
    return text;
}

QString FormatDateTime(const QDateTime& moment) {
    QString text;
    if (moment.isValid()) {
        text.reserve(16);
        AppendDate(text, moment.date());
        text += u' ';
        AppendTime(text, moment.time());
    }
    return text;
}

QString FileNameTimestamp() {
    // The pattern is fixed, whatever the locale, and has no slash or colon, which file names may
    // not allow.
    return Now().toString("dd-MM-yyyy HH-mm-ss");
}

QString CapitalizeFirst(const QString& text) {
    const QString first = CutText(text, 1);
    // The rest starts after the original character's length, as upper case may be longer: "ß"
    // becomes "SS".
    return first.toUpper() + text.mid(first.size());
}

int CompareText(const QString& left, const QString& right) {
    return Current().collator.compare(left, right);
}

qsizetype TextLength(const QString& text) {
    // A surrogate pair counts once, by its high half: a letter and an emoji take three units but
    // count as two.
    return std::ranges::count_if(text, [](QChar c) { return !c.isLowSurrogate(); });
}

QString CutText(const QString& text, qsizetype maxLength) {
    qsizetype end = 0;
    // Steps over a pair as a whole, so the cut never splits one. A lone high surrogate at the end
    // can take the position one past the text, for which left returns all of it.
    for (qsizetype length = 0; length < maxLength && end < text.size(); ++length)
        end += text[end].isHighSurrogate() ? 2 : 1;
    return text.left(end);
}

} // namespace karvon
