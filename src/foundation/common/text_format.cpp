/*
 * Replaces the placeholders of a pattern in one pass from left to right. `FormatArguments` copies
 * the text before each percent sign, has `ParsePlaceholder` read what follows and `ValueText`
 * render the argument, then pads the result to the width. What cannot be filled stays in the text,
 * and the scan goes on right behind its percent sign.
 */
#include "foundation/common/text_format.h"

#include "foundation/common/formats.h"

namespace karvon {
namespace {

/// %[index:][-][width][.precision]type
struct Placeholder {
    std::optional<int> index;
    bool leftAligned = false;
    int width = 0;
    std::optional<int> precision;
    QChar type;
    // Characters of the pattern that it takes up, percent sign included.
    qsizetype length = 0;
};

// Expects `text` to begin with the percent sign, which is why reading starts at 1. Gives nullopt
// unless a known type letter, in either case, ends the placeholder.
std::optional<Placeholder> ParsePlaceholder(QStringView text) {
    qsizetype position = 1;
    const auto take = [&](QChar expected) {
        const bool found = position < text.size() && text[position] == expected;
        position += found;
        return found;
    };
    // Gives 0 when there is no digit. The limit of three digits rules out an overflow and keeps
    // padding below 1000 characters.
    const auto takeNumber = [&] {
        constexpr int maxDigits = 3;
        int number = 0;
        for (int n = 0; n < maxDigits && position < text.size() && text[position].isDigit(); ++n)
            number = number * 10 + text[position++].digitValue();
        return number;
    };

    Placeholder placeholder;
    // Digits are an index only if a colon follows; otherwise reading starts over and they become
    // the width. So "%0:s" has index 0, while "%12s" has width 12.
    if (const int index = takeNumber(); position > 1 && take(u':'))
        placeholder.index = index;
    else
        position = 1;
    placeholder.leftAligned = take(u'-');
    placeholder.width = takeNumber();
    if (take(u'.'))
        placeholder.precision = takeNumber();
    if (position >= text.size() || !QStringView(u"sdfng").contains(text[position].toLower()))
        return std::nullopt;
    placeholder.type = text[position].toLower();
    placeholder.length = position + 1;
    return placeholder;
}

QString ValueText(const Placeholder& placeholder, const FormatArgument& argument) {
    if (const auto* text = std::get_if<QString>(&argument.value))
        return placeholder.type == u's' && placeholder.precision ? CutText(*text, *placeholder.precision) : *text;

    const auto* whole = std::get_if<qint64>(&argument.value);
    const double number = whole ? static_cast<double>(*whole) : std::get<double>(argument.value);
    if (placeholder.type == u'f')
        return FormatFixed(number, placeholder.precision.value_or(2));
    if (placeholder.type == u'n')
        return FormatNumber(number, placeholder.precision.value_or(2));
    if (!whole)
        return FormatTrimmed(number, 6);
    // Made from the integer itself, since a double cannot hold every whole number past 2^53. The
    // precision is the least number of digits: "%.3d" shows 7 as 007, but a negative number gets
    // no zeros.
    const QString digits = QString::number(*whole);
    return *whole < 0 ? digits : digits.rightJustified(placeholder.precision.value_or(0), u'0');
}

} // namespace

QString FormatArguments(const QString& pattern, std::initializer_list<FormatArgument> arguments) {
    QString result;
    size_t next = 0;
    QStringView rest(pattern);
    for (qsizetype percent = rest.indexOf(u'%'); percent >= 0; percent = rest.indexOf(u'%')) {
        result += rest.first(percent);
        rest = rest.sliced(percent);
        const std::optional<Placeholder> placeholder = ParsePlaceholder(rest);
        // An index also moves the counter: after "%1:s", a plain "%s" takes the argument with
        // index 2.
        if (placeholder && placeholder->index)
            next = *placeholder->index;
        // Only the percent sign is consumed here, so the characters behind it are copied as
        // ordinary text later. Of "%%" both are consumed and one is written.
        if (!placeholder || next >= arguments.size()) {
            result += u'%';
            rest = rest.sliced(rest.startsWith(u"%%") ? 2 : 1);
            continue;
        }
        const QString text = ValueText(*placeholder, std::data(arguments)[next++]);
        result +=
            placeholder->leftAligned ? text.leftJustified(placeholder->width) : text.rightJustified(placeholder->width);
        rest = rest.sliced(placeholder->length);
    }
    return result.append(rest);
}

} // namespace karvon
