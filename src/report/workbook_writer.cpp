/*
 * Lays a report out on one sheet, from title block and header through rows and totals to the
 * footer. SheetWriter moves a single row counter downwards through these steps, which the
 * workbook's top-down mode depends on. Headings and totals come ready summed from the table
 * functions, and typed values are written as numbers and dates rather than as text. WriteWorkbook
 * saves at the end, so an exception on the way leaves no finished file.
 */
#include "foundation/common/paths.h"
#include "report/captions.h"
#include "report/table.h"
#include "report/workbook.h"
#include "report/writers.h"

namespace karvon::report {
namespace {

constexpr double DefaultColumnWidth = 18;
constexpr size_t RowsPerProgressStep = 25;
/// The rows take this share of the bar; the rest is the packing of the file, which ends it.
constexpr size_t RowsPercent = 90;

// The column's own format wins. Otherwise grouping survives only without decimals: a grouped
// column with 0 decimals gets "#,##0", but one with 2 gets "0.00".
QString NumberFormat(const Column& column) {
    if (!column.sheetFormat.isEmpty())
        return column.sheetFormat;
    return column.decimals == 0 && column.grouped ? GroupedFormat(0) : FixedFormat(column.decimals);
}

class SheetWriter {
public:
    // Formats are worked out once and in column order, so a column's index finds its format.
    SheetWriter(const Report& report, Sheet sheet) : report_(report), sheet_(sheet) {
        for (const Column& column : report.columns)
            numberFormats_ << NumberFormat(column);
    }

    void write(const Progress& progress) {
        writeTitleBlock();
        writeHeader();
        // Taken after the header, so it is the sheet row of the first report row, where the totals
        // formula starts.
        const int firstRow = row_;
        const size_t count = report_.rows.size();
        for (size_t i = 0; i < count; ++i) {
            // With 200 rows, the 50th reports 50 * 90 / 200 = 22 per cent. An empty callback is
            // skipped.
            if (progress && (i + 1) % RowsPerProgressStep == 0)
                progress(int((i + 1) * RowsPercent / count));
            if (report_.rows[i].level == Row::Level::Record)
                writeRecord(report_.rows[i]);
            else
                writeHeading(HeadingRow(report_, i), report_.rows[i].level);
        }
        // An empty report gets no totals, as its last row would lie before its first.
        if (!report_.totalsLabel.isEmpty() && count > 0)
            writeTotals(firstRow, row_ - 1);
        writeFooter();
    }

private:
    int columnCount() const { return int(report_.columns.size()); }

    void writeTitleBlock() {
        sheet_.text(row_++, 0, report_.heading(), {.bold = true});
        for (const FilterLine& line : report_.filterLines) {
            // Each fact takes a row: a label goes into column 0 with its value in column 1, and a
            // value without a label into column 0. The counter moves on with the value, so both
            // share the row.
            for (const Fact& fact : line) {
                if (!fact.label.isEmpty())
                    sheet_.text(row_, 0, FactLabel(fact));
                sheet_.text(row_++, fact.label.isEmpty() ? 0 : 1, fact.value);
            }
        }
        ++row_;
    }

    void writeHeader() {
        const bool filled = report_.style.sheet.filledHeader;
        for (int i = 0; i < columnCount(); ++i) {
            const Column& column = report_.columns[i];
            // The width that serves as a percentage on a page is used here as a number of
            // characters; a column with width 0 gets 18.
            sheet_.setColumnWidth(i, column.width > 0 ? column.width : DefaultColumnWidth);
            sheet_.text(row_, i, column.caption,
                        {.bold = true,
                         .fill = filled ? QColor(255, 228, 196) : QColor(),
                         .bottomBorder = filled,
                         .alignRight = column.type != Column::Type::Text});
        }
        ++row_;
    }

    void writeRecord(const Row& record) {
        // Every flag gives the same red here, unlike LookOf. An invalid QColor leaves the font
        // colour unset.
        const QColor color = record.flag == Flag::None ? QColor() : QColor(Qt::red);
        for (int i = 0; i < columnCount(); ++i)
            writeCell(i, record.cells[i], {.bold = record.cells[i].bold, .color = color});
        ++row_;
    }

    // The value comes before the text, so a sum with a unit in its text is still written as a
    // number. A cell with neither is not written at all.
    void writeCell(int column, const Cell& cell, CellStyle style) {
        if (const double* number = std::get_if<double>(&cell.value)) {
            style.numberFormat = numberFormats_[column];
            sheet_.number(row_, column, *number, style);
        } else if (const QDate* date = std::get_if<QDate>(&cell.value)) {
            style.numberFormat = dateFormat_;
            sheet_.date(row_, column, *date, style);
        } else if (const QDateTime* moment = std::get_if<QDateTime>(&cell.value)) {
            style.numberFormat = dateTimeFormat_;
            sheet_.dateTime(row_, column, *moment, style);
        } else if (!cell.text.isEmpty()) {
            // A placeholder lines up with the numbers and dates around it.
            style.alignRight = report_.columns[column].type != Column::Type::Text;
            sheet_.text(row_, column, cell.text, style);
        }
    }

    void writeHeading(const SummaryRow& heading, Row::Level level) {
        // Applies to the first group too, which then stands one row below the header.
        if (level == Row::Level::Group && report_.style.sheet.gapBeforeGroups)
            ++row_;
        const HeadingLook look = LookOf(level);
        CellStyle style{.bold = look.bold, .color = look.color};
        // A numeric caption stays a number, and the format "0" shows 2024 without a thousands
        // separator.
        if (const double* year = std::get_if<double>(&heading.caption.value)) {
            style.numberFormat = FixedFormat(0);
            sheet_.number(row_, 0, *year, style);
        } else {
            sheet_.text(row_, 0, heading.caption.text, style);
        }
        // Columns before the span are empty by WithCaption's count, which leaves the caption room
        // to run over them.
        for (int i = heading.span; i < columnCount(); ++i)
            writeCell(i, heading.cells[i], {.bold = true});
        ++row_;
    }

    // `lastRow` was fixed before the gap is added, so the blank row stays outside the formula.
    void writeTotals(int firstRow, int lastRow) {
        if (report_.style.sheet.gapBeforeTotals)
            ++row_;
        const SummaryRow totals = TotalsRow(report_);
        sheet_.text(row_, 0, totals.caption.text, {.bold = true});
        // A formula over a tree would add the headings' sums to their records.
        const bool flat = size_t(report_.recordCount()) == report_.rows.size();
        // A title, two facts, a blank row and the header put the first record in row 5; with 20
        // records, column 2 gets SUM(C6:C25). A dash holds text instead of a number, so its cell
        // stays blank here.
        for (int i = totals.span; i < columnCount(); ++i) {
            const double* sum = std::get_if<double>(&totals.cells[i].value);
            const CellStyle style{.numberFormat = numberFormats_[i], .bold = true};
            if (sum && flat)
                sheet_.formula(row_, i, SumFormula(i, firstRow, lastRow), *sum, style);
            else if (sum)
                sheet_.number(row_, i, *sum, style);
        }
        ++row_;
    }

    void writeFooter() {
        // Stepping before each write leaves a blank row above the footer. It also leaves the
        // counter on a used row, so nothing may be written after this without moving it first.
        for (const QString& line : {QString("---"), FooterText(), ProductSite()})
            sheet_.text(++row_, 0, line, {.fontSize = 8});
    }

    // Held by reference, so the report must outlive the writer.
    const Report& report_;
    Sheet sheet_;
    QStringList numberFormats_;
    const QString dateFormat_ = DateFormat();
    const QString dateTimeFormat_ = DateTimeFormat();
    // The next row to write, up to the footer; it must not go back, since earlier rows are no
    // longer in memory.
    int row_ = 0;
};

} // namespace

void WriteWorkbook(const Report& report, const QString& path, const Progress& progress) {
    Workbook workbook(path, Workbook::Order::TopDown);
    SheetWriter(report, workbook.addSheet(SafeFileName(report.sheetName))).write(progress);
    workbook.save();
    // Reported after save() has returned, so 100 means that the file is in place.
    if (progress)
        progress(100);
}

} // namespace karvon::report
