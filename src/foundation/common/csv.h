#pragma once

// Reading the delimited text files that other programs export.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace karvon {

/// In the order in which the import dialogs list them.
enum class TextEncoding { Automatic, Utf8, Windows1250, Iso88592, Utf16Le, Utf16Be };

/// The name of an encoding other than `Automatic`, such as "UTF-16 LE".
QString EncodingName(TextEncoding encoding);

struct DecodedText {
    QString text;
    /// The encoding used, followed by " (BOM)" when the bytes began with its mark.
    QString encodingName;
};

/// Automatic detection trusts a byte-order mark, then takes valid UTF-8, else Windows-1250.
DecodedText DecodeText(const QByteArray& bytes, TextEncoding encoding);

struct DecodedUtf8 {
    QByteArray text;
    QString encodingName;
};

/// As `DecodeText`, into UTF-8.
DecodedUtf8 DecodeToUtf8(const QByteArray& bytes, TextEncoding encoding);

struct CsvRecords {
    /// With their quotes still in place; a quoted line break stays inside its record.
    QStringList lines;
    /// The line of the text, counted from 1, on which a quote opened that never closes; 0 when all close. Such a
    /// quote would swallow the rest of the file into one field.
    qsizetype openQuoteLine = 0;
    /// The first line on which a quote opened in the middle of a field, as in `Shell "Praha 5`, and ran on over a line
    /// break; 0 when none did. A second such quote further down would close it and swallow the rows between.
    qsizetype strayQuoteLine = 0;
};

CsvRecords SplitCsvLines(QStringView text);

/// A file's records as places in its text, which is kept once and in UTF-8: a statement of millions of rows takes
/// little more than its own size, where a string for each record would take several times as much.
struct CsvText {
    struct Span {
        qsizetype start;
        qsizetype length;
    };

    QByteArray text;
    std::vector<Span> lines;
    qsizetype openQuoteLine = 0;
    qsizetype strayQuoteLine = 0;

    qsizetype size() const { return std::ssize(lines); }
    QString line(qsizetype index) const;
};

/// As `SplitCsvLines`, over UTF-8.
CsvText SplitCsvText(QByteArray utf8);

/// The most frequent of semicolon, comma and tab in the first records; ties go in that order.
QChar DetectDelimiter(const QStringList& lines);

/// The trimmed and unquoted fields of a record.
QStringList SplitCsvFields(QStringView line, QChar delimiter);

/// Trimmed, in lower case and without Czech and Slovak accents: the form keywords are sought in.
QString NormalizeHeader(const QString& text);

/// Only the digits and plain letters of a number plate, in upper case.
QString NormalizePlate(const QString& text);

/// A day in one of the common notations or the user's own; a time after it is ignored.
std::optional<QDate> ParseImportDate(const QString& text);

} // namespace karvon
