#pragma once

// Reads exported files back with programs that are not ours.

#include <QMap>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace karvon::test {

/// The text of each page of a PDF, with every run of blanks made one. An unreadable file fails the test.
QStringList PdfPages(const QString& path);
QString PdfText(const QString& path);

struct SheetCell {
    /// A number, a text, a date and time as ISO text, or the stored result of a formula.
    QVariant value;
    QString formula; ///< Without its "=".
    QString numberFormat;
    bool bold = false;
    double fontSize = 0;
    QString color; ///< "RRGGBB", or empty.
    QString fill;

    QString text() const { return value.toString(); }
    double number() const { return value.toDouble(); }
};

struct SheetContent {
    QString name;
    QMap<QString, SheetCell> cells;
    QMap<QString, double> columnWidths; ///< By letter.
    QStringList mergedRanges;

    /// The cell with a name such as "C6"; an empty one when nothing was written there.
    SheetCell operator[](const QString& cell) const { return cells.value(cell); }
};

/// The sheets of a workbook in their order. An unreadable file fails the test.
std::vector<SheetContent> ReadWorkbook(const QString& path);

} // namespace karvon::test
