#pragma once

#include "foundation/lang/texts.h"
#include "report/workbook.h"
#include "statistics/tax/dataset.h"

#include <functional>
#include <map>
#include <variant>

namespace karvon::tax {

/// In `pattern`, %1 stands for the number of the cell's own row. `value` is the result.
struct Formula {
    QString pattern;
    double value = 0;
};

/// The sum of the table's column above, and its result.
struct Sum {
    double value = 0;
};

using Content = std::variant<std::monostate, QString, int, double, QDate, QDateTime, Formula, Sum>;

/// What a column of a sheet's table is besides its cells.
struct SheetHeading {
    QString text;
    int width = 0; ///< In characters. Of several tables on a sheet, the last one decides.
    QString numberFormat = {};
    Content total = {}; ///< A formula or sum is left out while the table has no rows.
};

template <typename Row>
struct SheetColumn {
    SheetHeading heading;
    std::function<Content(const Row&)> cell;
};

template <typename Row>
using SheetColumns = std::vector<SheetColumn<Row>>;

/// A sheet name that spreadsheets accept.
QString TaxSheetName(const QString& text);

/// One sheet of the pack's workbook, written from the top down: the taxpayer and the vehicle, the sheet's own blocks,
/// the footer.
class ReportSheet {
public:
    ReportSheet(report::Workbook& workbook, const QString& name, const QString& title, const TTaxVehicleInfo& vehicle,
                const TTaxExportOptions& options);

    /// Headings, records and a total row.
    template <typename Row>
    void addTable(const SheetColumns<Row>& columns, const std::vector<Row>& rows,
                  const QString& totalLabel = lng::Other("Total")) {
        std::vector<SheetHeading> headings;
        for (const SheetColumn<Row>& column : columns)
            headings.push_back(column.heading);
        addTable(headings, rows.size(), totalLabel,
                 [&](size_t row, size_t column) { return columns[column].cell(rows[row]); });
    }

    /// Leaves a row empty and heads the next block.
    void addTitle(const QString& title);
    void skipRow() { ++row_; }

    /// A text that may run on over the whole row.
    void addNote(const QString& note);

    /// A row of labels and figures; a figure is what has a number format.
    void addRow(const std::vector<std::pair<Content, report::CellStyle>>& cells);

    void finish();

private:
    struct WrappedText {
        int row;
        int firstColumn;
        int lastColumn;
        QString text;
    };

    void addTable(const std::vector<SheetHeading>& headings, size_t rowCount, const QString& totalLabel,
                  const std::function<Content(size_t row, size_t column)>& cell);
    void write(int column, const Content& content, const report::CellStyle& style);
    void writeSheetHeader();
    void fitRowHeights();

    report::Sheet sheet_;
    QString title_;
    std::vector<std::pair<QString, QString>> headerLines_;
    std::map<int, int> columnWidths_;
    std::vector<WrappedText> wrappedTexts_;
    int row_;                ///< The next to be written.
    int firstRecordRow_ = 0; ///< Of the latest table.
};

} // namespace karvon::tax
