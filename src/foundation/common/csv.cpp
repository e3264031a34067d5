/*
 * Turns the bytes of a delimited file into records, fields and dates. The bytes are first decoded,
 * by a given or a guessed encoding, then cut into records at line breaks outside quotes, and each
 * record is cut into fields. Two paths share this scan: one keeps the whole text as UTF-8 with the
 * positions of its records and converts a record when asked, the other works on UTF-16 and returns
 * the records as strings. The normalizing functions bring headers and plates into a form in which
 * they can be compared.
 */
#include "foundation/common/csv.h"

#include "foundation/common/formats.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace karvon {
namespace {

struct Codec {
    TextEncoding encoding;
    const char* name;
    const char* decoder;
    QByteArrayView mark;
};

// The first entry is also the fallback of CodecOf, so UTF-8 has to stay in front.
constexpr std::array Codecs{
    Codec{TextEncoding::Utf8, "UTF-8", "UTF-8", "\xEF\xBB\xBF"},
    Codec{TextEncoding::Windows1250, "Windows-1250", "windows-1250", {}},
    Codec{TextEncoding::Iso88592, "ISO-8859-2", "ISO-8859-2", {}},
    Codec{TextEncoding::Utf16Le, "UTF-16 LE", "UTF-16LE", "\xFF\xFE"},
    Codec{TextEncoding::Utf16Be, "UTF-16 BE", "UTF-16BE", "\xFE\xFF"},
};

const Codec& CodecOf(TextEncoding encoding) {
    const auto codec = std::ranges::find(Codecs, encoding, &Codec::encoding);
    return codec != Codecs.end() ? *codec : Codecs.front();
}

bool HasMark(const QByteArray& bytes, const Codec& codec) {
    return !codec.mark.isEmpty() && bytes.startsWith(codec.mark);
}

/// The name in a leading "{%encoding name}", which some editors write.
QByteArray DeclaredEncoding(const QByteArray& bytes) {
    // The tag is matched without regard to case: "{%encoding ISO88592}" gives "iso88592".
    const QByteArray opening = "{%encoding ";
    if (bytes.left(opening.size()).toLower() != opening)
        return {};
    return bytes.mid(opening.size(), bytes.indexOf('}') - opening.size()).trimmed().toLower();
}

// A byte order mark decides first. Valid UTF-8, which includes plain ASCII, wins over a declared
// ISO-8859-2, so that name counts only for bytes that cannot be UTF-8. What is left is taken for
// Windows-1250.
TextEncoding GuessEncoding(const QByteArray& bytes) {
    for (const Codec& codec : Codecs) {
        if (HasMark(bytes, codec))
            return codec.encoding;
    }
    const QByteArray declared = DeclaredEncoding(bytes);
    if (declared == "ucs2le")
        return TextEncoding::Utf16Le;
    if (declared == "ucs2be")
        return TextEncoding::Utf16Be;
    if (bytes.isValidUtf8())
        return TextEncoding::Utf8;
    if (declared == "iso88592" || declared == "iso-8859-2" || declared == "iso_8859_2")
        return TextEncoding::Iso88592;
    return TextEncoding::Windows1250;
}

QString TrimmedField(QStringView field) {
    // Control characters such as tabs count as blanks too, but a no-break space does not.
    const auto blank = [](QChar c) { return c <= u' '; };
    while (!field.isEmpty() && blank(field.front()))
        field = field.sliced(1);
    while (!field.isEmpty() && blank(field.back()))
        field.chop(1);
    return field.toString();
}

/// A date of three numbers; `order` spells their meaning with the letters d, M and y.
std::optional<QDate> ParseDateAs(QStringView text, QStringView order, QChar separator) {
    constexpr int Century = 2000;
    const auto parts = text.split(separator);
    if (parts.size() != order.size())
        return std::nullopt;
    int day = 0, month = 0, year = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts[i];
        const bool fullYear = order[i] == u'y' && part.size() == 4;
        const bool digits = std::ranges::all_of(part, [](QChar c) { return c.isDigit(); });
        // Refuses signs, empty parts and a day or month of more than two digits. A year has two
        // digits, 24 meaning 2024, or four; a year of one digit stays 0, which QDate holds
        // invalid.
        if (!digits || part.isEmpty() || (part.size() > 2 && !fullYear))
            return std::nullopt;
        if (order[i] == u'd')
            day = part.toInt();
        else if (order[i] == u'M')
            month = part.toInt();
        else if (part.size() > 1)
            year = part.toInt() + (fullYear ? 0 : Century);
    }
    // Also turns away days that the calendar lacks, such as 31 February.
    const QDate date(year, month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QDate> ParseLocalDate(QStringView text) {
    QString order;
    QChar separator;
    // Reduces the locale's pattern to the order of its letters: "M/d/yyyy" gives "Mdy" and the
    // separator "/".
    for (const QChar c : ShortDatePattern()) {
        if (!c.isLetter())
            separator = c;
        else if (!order.contains(c))
            order += c;
    }
    return ParseDateAs(text, order, separator);
}

} // namespace

QString EncodingName(TextEncoding encoding) {
    return CodecOf(encoding).name;
}

DecodedUtf8 DecodeToUtf8(const QByteArray& bytes, TextEncoding encoding) {
    const Codec& codec = CodecOf(encoding == TextEncoding::Automatic ? GuessEncoding(bytes) : encoding);
    // Only the mark of the codec in use is looked for and skipped. If a one-byte encoding is
    // chosen by hand for a file with a UTF-8 mark, the mark's bytes are decoded as text.
    const bool marked = HasMark(bytes, codec);
    // In pieces, so that a large file's text never stands in memory as UTF-16 as well.
    constexpr qsizetype PieceSize = 1 << 20;
    // One decoder serves all pieces, because it remembers a character cut in two by the end of a
    // piece and completes it with the next.
    QStringDecoder decode(codec.decoder);
    QByteArray utf8;
    // Czech in a one-byte encoding grows by about a tenth.
    utf8.reserve(bytes.size() + bytes.size() / 8);
    for (qsizetype at = marked ? codec.mark.size() : 0; at < bytes.size(); at += PieceSize) {
        QString piece = decode(QByteArrayView(bytes).sliced(at, std::min(PieceSize, bytes.size() - at)));
        utf8 += piece.remove(QChar::Null).toUtf8();
    }
    utf8 += QString(decode(QByteArrayView())).toUtf8();
    return {utf8, QString(codec.name) + (marked ? " (BOM)" : "")};
}

DecodedText DecodeText(const QByteArray& bytes, TextEncoding encoding) {
    const Codec& codec = CodecOf(encoding == TextEncoding::Automatic ? GuessEncoding(bytes) : encoding);
    const bool marked = HasMark(bytes, codec);
    // The text is decoded in one go, so unlike above no state has to be carried over.
    QStringDecoder decode(codec.decoder, QStringDecoder::Flag::Stateless);
    QString text = decode(QByteArrayView(bytes).sliced(marked ? codec.mark.size() : 0));
    text.remove(QChar::Null);
    return {text, QString(codec.name) + (marked ? " (BOM)" : "")};
}

namespace {

/// Whether a quote at this position begins a field: nothing but blanks stands between it and the start of the
/// record or one of the delimiters that `DetectDelimiter` may choose.
template <typename View>
bool BeginsField(View text, qsizetype recordStart, qsizetype quote) {
    // Walks back from the quote. In `a; "b` it meets the semicolon and the quote begins a field;
    // in `5" pipe` it meets the 5 and the quote is a stray one.
    for (qsizetype i = quote - 1; i >= recordStart; --i) {
        const auto c = text[i];
        if (c == u';' || c == u',' || c == u'\t')
            return true;
        if (c != u' ')
            return false;
    }
    return true;
}

/// Hands each record to `take` as its start and length. Only quotes and line breaks count, so UTF-8 reads as UTF-16.
template <typename View, typename Take>
void ScanCsvLines(View text, CsvRecords& records, Take take) {
    // Lines are counted from 1, so that 0 can mean "none" in the reported quote lines. They are
    // lines of the file, not records: a break inside quotes counts as well.
    bool quoted = false;
    bool openedInField = false;
    qsizetype start = 0;
    qsizetype line = 1;
    qsizetype quoteLine = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text[i];
        if (c == u'"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
                ++i; // a doubled quote stands for itself
                continue;
            }
            quoted = !quoted;
            if (quoted) {
                quoteLine = line;
                openedInField = !BeginsField(text, start, i);
            }
        } else if (c == u'\r' || c == u'\n') {
            const bool crLf = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
            // A break outside quotes ends the record, and an empty line gives a record of length
            // zero. Inside quotes the break belongs to the field; if that quote was opened in
            // mid-field, its line is noted as stray, the first such line being kept.
            if (!quoted) {
                take(start, i - start);
                start = i + (crLf ? 2 : 1);
            } else if (openedInField && records.strayQuoteLine == 0) {
                records.strayQuoteLine = quoteLine;
            }
            i += crLf ? 1 : 0;
            ++line;
        }
    }
    // A closing line break adds no empty record. If a quote is still open, everything from the
    // start of its record to the end of the text becomes one record.
    if (start < text.size())
        take(start, text.size() - start);
    records.openQuoteLine = quoted ? quoteLine : 0;
}

} // namespace

CsvRecords SplitCsvLines(QStringView text) {
    CsvRecords records;
    ScanCsvLines(text, records,
                 [&](qsizetype start, qsizetype length) { records.lines << text.sliced(start, length).toString(); });
    return records;
}

CsvText SplitCsvText(QByteArray utf8) {
    CsvText result;
    CsvRecords flags;
    // The records are kept as byte offsets, not pointers, so they still hold after the text is
    // moved into the result.
    ScanCsvLines(QByteArrayView(utf8), flags, [&](qsizetype start, qsizetype length) {
        result.lines.push_back({start, length});
    });
    result.lines.shrink_to_fit();
    result.text = std::move(utf8);
    result.openQuoteLine = flags.openQuoteLine;
    result.strayQuoteLine = flags.strayQuoteLine;
    return result;
}

QString CsvText::line(qsizetype index) const {
    const Span span = lines[index];
    return QString::fromUtf8(QByteArrayView(text).sliced(span.start, span.length));
}

// Counts the candidates outside quotes in the first ten records. On a tie, or if none occurs, the
// earliest candidate wins: "1,5;2,5;3" has two commas and two semicolons and is split at the
// semicolon.
QChar DetectDelimiter(const QStringList& lines) {
    constexpr qsizetype SampledLines = 10;
    constexpr QStringView Delimiters = u";,\t";
    std::array<int, Delimiters.size()> counts{};
    for (const QString& line : lines.mid(0, SampledLines)) {
        bool quoted = false;
        for (const QChar c : line) {
            if (c == u'"')
                quoted = !quoted;
            else if (const qsizetype index = Delimiters.indexOf(c); !quoted && index >= 0)
                ++counts[index];
        }
    }
    return Delimiters[std::ranges::max_element(counts) - counts.begin()];
}

QStringList SplitCsvFields(QStringView line, QChar delimiter) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Adds one quote and steps over the second. Single quotes are dropped and only switch the
        // quoted state.
        if (quoted && line.sliced(i).startsWith(u"\"\"")) {
            field += line[i++];
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == delimiter && !quoted) {
            fields << TrimmedField(field);
            field.resize(0);
        } else {
            field += c;
        }
    }
    // There is always a last field, so an empty record gives one empty field. Blanks are trimmed
    // even if they stood inside quotes.
    return fields << TrimmedField(field);
}

QString NormalizeHeader(const QString& text) {
    // Letters are paired by position, and the assertion below catches a letter added to one string
    // alone. The text is lowered first because only small letters are listed: "Částka" becomes
    // "castka".
    constexpr QStringView Accented = u"áčďéěíňóřšťúůýžĺľŕôäöüß";
    constexpr QStringView Plain = u"acdeeinorstuuyzllroaous";
    static_assert(Accented.size() == Plain.size());
    QString key = text.trimmed().toLower();
    for (QChar& c : key) {
        if (const qsizetype index = Accented.indexOf(c); index >= 0)
            c = Plain[index];
    }
    return key;
}

// Keeps the letters A to Z and digits, so "1a2 34-56" and "1A23456" compare as equal.
QString NormalizePlate(const QString& text) {
    return text.toUpper().removeIf([](QChar c) { return !(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z'); });
}

std::optional<QDate> ParseImportDate(const QString& text) {
    QStringView day = QStringView(text).trimmed();
    // Cuts off a time after a space or, if there is no space, after a T: "2024-03-05T10:20" leaves
    // "2024-03-05".
    const qsizetype timeStart = day.indexOf(day.contains(u' ') ? u' ' : u'T');
    if (timeStart >= 0)
        day = day.first(timeStart).trimmed();

    // The order matters for slashes: "05/03/2024" is 5 March whatever the locale. "05/13/2024"
    // fails here for its month 13 and is left to the locale's own pattern, which reads it as 13
    // May if the month comes first.
    constexpr std::pair<QStringView, char16_t> Notations[] = {
        {u"dMy", u'.'}, {u"yMd", u'-'}, {u"dMy", u'/'}, {u"yMd", u'.'}};
    for (const auto& [order, separator] : Notations) {
        // Year first needs all four digits, or "05-03-24" would pass for a day of 2005.
        if (order.front() == u'y' && day.indexOf(separator) != 4)
            continue;
        if (const auto date = ParseDateAs(day, order, separator))
            return date;
    }
    return ParseLocalDate(day);
}

} // namespace karvon
