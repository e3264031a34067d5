/*
 * Writes one worksheet from the top down, with row_ as the cursor that each added block moves on.
 * Cells of tables and rows pass through write(), which also collects the wrapping texts. The rows
 * above FirstTableRow stay empty until finish(), because the header spans columns known only after
 * the tables. finish() comes once and last: it adds the footer, column widths and header, then
 * derives row heights from the collected texts.
 */
#include "statistics/tax/report_sheet.h"

#include "foundation/common/formats.h"
#include "report/captions.h"
#include "statistics/tax/wording.h"

namespace karvon::tax {
namespace {

using report::CellStyle;

// Counted from 0: the title takes row 0, the three header lines rows 1 to 3, and row 4 stays
// empty.
constexpr int FirstTableRow = 5;
constexpr int LeastHeaderColumn = 4;
constexpr int DefaultColumnWidth = 8;
constexpr double LineHeight = 13;
// In points, the most that Excel takes for a row. At 13 a line, 31 lines need 403 and fit; 32
// would need 416.
constexpr double MaxRowHeight = 409;
constexpr QColor HeaderFill{213, 223, 232};
constexpr QColor TotalFill{234, 239, 242};

// Joins lambdas into one callable, so that std::visit picks the one for the type a Content holds.
template <typename... Functions>
struct Overloaded : Functions... {
    using Functions::operator()...;
};
template <typename... Functions>
Overloaded(Functions...) -> Overloaded<Functions...>;

CellStyle Banded(const QColor& fill) {
    return {.bold = true, .fill = fill, .topBorder = true, .bottomBorder = true};
}

/// Figures align right. All else aligns left, clear of a figure before it, and wraps where it would be cut off.
CellStyle LaidOut(CellStyle style, bool figure, bool afterFigure) {
    style.alignRight = figure;
    style.wrap = true;
    if (!figure)
        style.leftIndent = afterFigure ? 1 : 0;
    return style;
}

/// The lines that a text takes when it is broken between words.
int LineCount(const QString& text, int width) {
    // Fills lines greedily; `width` must be positive. At width 10, "aaaa bbbbbb cc" needs 4 + 1 +
    // 6 = 11 for its first two words, so it breaks there and takes 2 lines. An empty paragraph
    // still counts as one.
    int lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        // -1 marks an empty line: adding 1 + the word's size then counts no space before its first
        // word.
        qsizetype used = -1;
        for (const QString& word : paragraph.split(u' ')) {
            if (used >= 0 && used + 1 + word.size() > width) {
                ++lines;
                used = -1;
            }
            // A word longer than the line is cut: 25 characters at width 10 fill two lines and
            // leave 5 on the third.
            for (used += 1 + word.size(); used > width; used -= width)
                ++lines;
        }
        ++lines;
    }
    return lines;
}

QString TaxpayerLine(const TTaxpayerInfo& taxpayer) {
    QStringList parts{taxpayer.companyName};
    for (const report::Fact& number : TaxNumbers(taxpayer))
        parts << Labelled(number.label, number.value);
    return Joined(parts << taxpayer.address);
}

QString VehicleLine(const TTaxVehicleInfo& vehicle) {
    QString rated = vehicle.normConsumptionText;
    if (vehicle.winterSurcharge > 0)
        rated += " (+" + FormatTrimmed(vehicle.winterSurcharge, 2) + " %)";
    return Joined({vehicle.name + " [" + vehicle.plate + ']', Labelled("VIN", vehicle.vin),
                   Labelled(lng::Dialogs("dlgStatFuel"), vehicle.fuelName),
                   Labelled(lng::Other("dlgTaxHdrNormCons"), rated)});
}

QString PeriodLine(const TTaxVehicleInfo& vehicle, const TTaxExportOptions& options) {
    const QString fuelMode = FuelModeCaption(options.fuelMode, options.taxpayer.jurisdiction);
    return Joined({PeriodText(options.dates), Labelled(lng::Other("dlgTaxHdrPeriodLock"), LockText(vehicle)),
                   Labelled(lng::Other("dlgTaxHdrFuelMode"), fuelMode)});
}

} // namespace

QString TaxSheetName(const QString& text) {
    return report::SafeSheetName(text.trimmed().isEmpty() ? "List" : text);
}

// Writes no cell yet; title and header lines are only kept for writeSheetHeader().
ReportSheet::ReportSheet(report::Workbook& workbook, const QString& name, const QString& title,
                         const TTaxVehicleInfo& vehicle, const TTaxExportOptions& options)
    : sheet_(workbook.addSheet(TaxSheetName(name))),
      title_(title + " – " + vehicle.name), headerLines_{{lng::Other("dlgTaxHdrTaxpayer"),
                                                          TaxpayerLine(options.taxpayer)},
                                                         {lng::Other("dlgTaxHdrVehicle"), VehicleLine(vehicle)},
                                                         {lng::Other("dlgTaxHdrPeriod"), PeriodLine(vehicle, options)}},
      row_(FirstTableRow) {}

// With row_ at 5 and three records, the headings go to row 5, the records to 6 to 8 and the total
// to 9, which leaves row_ at 10.
void ReportSheet::addTable(const std::vector<SheetHeading>& headings, size_t rowCount, const QString& totalLabel,
                           const std::function<Content(size_t, size_t)>& cell) {
    const int columnCount = static_cast<int>(headings.size());
    const auto isFigure = [&](int column) { return column >= 0 && !headings[column].numberFormat.isEmpty(); };
    std::vector<CellStyle> styles;
    for (int column = 0; column < columnCount; ++column) {
        const SheetHeading& heading = headings[column];
        write(column, heading.text, LaidOut(Banded(HeaderFill), isFigure(column), isFigure(column - 1)));
        styles.push_back(LaidOut({.numberFormat = heading.numberFormat}, isFigure(column), isFigure(column - 1)));
        columnWidths_[column] = heading.width;
    }
    // Must be set before the total row, whose Sum starts here.
    firstRecordRow_ = ++row_;
    for (size_t record = 0; record < rowCount; ++record, ++row_) {
        for (int column = 0; column < columnCount; ++column)
            write(column, cell(record, column), styles[column]);
    }
    // The label takes column 0, so a total set for the first column is not read.
    write(0, totalLabel, Banded(TotalFill));
    for (int column = 1; column < columnCount; ++column) {
        const Content& total = headings[column].total;
        const bool calculated = std::holds_alternative<Sum>(total) || std::holds_alternative<Formula>(total);
        CellStyle style = Banded(TotalFill);
        style.numberFormat = headings[column].numberFormat;
        // Without records, a sum would run from the first record row back to the headings above
        // it. A plain text or number as total is still written.
        write(column, calculated && rowCount == 0 ? Content() : total, style);
    }
    ++row_;
}

void ReportSheet::addTitle(const QString& title) {
    skipRow();
    sheet_.text(row_++, 0, title, {.bold = true});
}

void ReportSheet::addNote(const QString& note) {
    // Goes past write(), so a long note never raises its row.
    sheet_.text(row_++, 0, note);
}

void ReportSheet::addRow(const std::vector<std::pair<Content, CellStyle>>& cells) {
    int column = 0;
    bool afterFigure = false;
    for (const auto& [content, style] : cells) {
        const bool figure = !style.numberFormat.isEmpty();
        // exchange() hands over whether the previous cell was a figure and stores the answer for
        // the next one.
        write(column++, content, LaidOut(style, figure, std::exchange(afterFigure, figure)));
    }
    ++row_;
}

void ReportSheet::finish() {
    skipRow();
    sheet_.text(row_, 0, Joined({report::FooterText(), report::ProductSite()}), {.fontSize = 8});
    for (const auto& [column, width] : columnWidths_)
        sheet_.setColumnWidth(column, width);
    // Before fitRowHeights(), since it adds its own wrapped lines to those measured there.
    writeSheetHeader();
    fitRowHeights();
}

void ReportSheet::write(int column, const Content& content, const CellStyle& style) {
    if (const auto* text = std::get_if<QString>(&content); text && style.wrap)
        wrappedTexts_.push_back({row_, column, column, *text});
    // An int has no case of its own and is written as a double. An empty content still writes a
    // cell, to carry fill and borders.
    std::visit(Overloaded{
                   [&](std::monostate) { sheet_.text(row_, column, {}, style); },
                   [&](const QString& text) { sheet_.text(row_, column, text, style); },
                   [&](double number) { sheet_.number(row_, column, number, style); },
                   [&](QDate date) { sheet_.date(row_, column, date, style); },
                   [&](const QDateTime& moment) { sheet_.dateTime(row_, column, moment, style); },
                   [&](const Formula& formula) {
                       // Formulas count rows from 1, row_ from 0: in row_ 6, "B%1*C%1" becomes
                       // "B7*C7".
                       sheet_.formula(row_, column, formula.pattern.arg(row_ + 1), formula.value, style);
                   },
                   [&](Sum sum) {
                       // Ends at the row above, so a Sum belongs directly below the records.
                       sheet_.formula(row_, column, report::SumFormula(column, firstRecordRow_, row_ - 1), sum.value,
                                      style);
                   },
               },
               content);
}

/// Comes last, because its lines are as wide as the tables turned out to be.
void ReportSheet::writeSheetHeader() {
    // Tables fill columns from 0 without gaps, so size less one is the last. Without a table that
    // gives -1, and column 4 is used.
    const int lastColumn = std::max(static_cast<int>(columnWidths_.size()) - 1, LeastHeaderColumn);
    int row = 0;
    sheet_.text(row, 0, title_, {.bold = true, .fontSize = 12});
    for (const auto& [label, line] : headerLines_) {
        sheet_.text(++row, 0, label + ':', {.bold = true});
        sheet_.mergedText(row, 1, lastColumn, line, {.wrap = true});
        wrappedTexts_.push_back({row, 1, lastColumn, line});
    }
}

void ReportSheet::fitRowHeights() {
    std::map<int, int> linesOfRow;
    for (const WrappedText& cell : wrappedTexts_) {
        // A merged cell has the width of all its columns together.
        int width = 0;
        for (int column = cell.firstColumn; column <= cell.lastColumn; ++column)
            width += columnWidths_.contains(column) ? columnWidths_.at(column) : DefaultColumnWidth;
        // Rows with a single line get no height of their own; otherwise the tallest cell decides.
        if (const int lines = LineCount(cell.text, width); lines > 1)
            linesOfRow[cell.row] = std::max(linesOfRow[cell.row], lines);
    }
    for (const auto& [row, lines] : linesOfRow)
        sheet_.setRowHeight(row, std::min(lines * LineHeight, MaxRowHeight));
}

} // namespace karvon::tax
