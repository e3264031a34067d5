#pragma once

// What a list export or printout says, apart from how any one format writes it. A feature builds a
// Report for the format asked for, and ui/report_commands.h does the rest.

#include "report/format.h"
#include "report/row_groups.h"

#include <QColor>
#include <QDateTime>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

namespace karvon::report {

struct Cell {
    using Value = std::variant<std::monostate, double, QDate, QDateTime>;

    Cell() = default;
    Cell(QString text) : text(std::move(text)) {}
    Cell(double number) : value(number) {}
    Cell(int number) : value(double(number)) {}
    Cell(QDate date) : value(date) {}
    Cell(QDateTime moment) : value(std::move(moment)) {}
    /// A number for sums and the workbook, which the other formats show as `text`.
    Cell(double number, QString text) : value(number), text(std::move(text)) {}

    /// The same cell, in bold when `on`.
    Cell&& strong(bool on = true) && {
        bold = on;
        return std::move(*this);
    }
    bool isEmpty() const { return value.index() == 0 && text.isEmpty(); }

    Value value;
    QString text;
    bool bold = false;
};

enum class Align { Left, Center, Right };

/// What a column shows in the totals row.
enum class Total { Nothing, Sum, Dash };

struct Column {
    enum class Type { Text, Number, Date, CheckBox };

    QString caption;
    Type type = Type::Text;
    Align align = Align::Left;
    /// Per cent of the page in PDF and print, characters in the workbook. Columns without a width
    /// share what is left of the page. CSV and the HTML page need none.
    double width = 0;
    int decimals = 0;
    bool grouped = true;
    Total total = Total::Nothing;
    /// Follows the sums of group and totals rows, except in the workbook.
    QString sumUnit = {};
    /// In the report's accent colour.
    bool accented = false;
    /// The workbook's number format; by default "#,##0" for whole numbers, else fixed decimals.
    QString sheetFormat = {};

    Column&& centered(bool on = true) &&;
    Column&& ungrouped(bool on = true) &&;
    Column&& summed(const QString& unit = {}) &&;
    Column&& dashInTotals(bool on = true) &&;
    Column&& accent() &&;
    Column&& inSheetAs(const QString& numberFormat) &&;
};

Column TextColumn(const QString& caption, double width = 0);
Column NumberColumn(const QString& caption, int decimals, double width = 0);
/// For cells that hold a QDate or a QDateTime.
Column DateColumn(const QString& caption, double width = 0);
/// An empty box to tick on paper.
Column CheckBoxColumn(const QString& caption, double width = 0);

/// Colours a record's row; the workbook shows every flag as red text.
enum class Flag { None, Anomaly, Error, Warning, Overdue, DueSoon };

struct Row {
    /// Groups and subgroups are the headings of a tree, such as years and months.
    enum class Level { Record, Group, Subgroup };

    /// One per column; a heading has only its caption.
    std::vector<Cell> cells;
    Flag flag = Flag::None;
    Level level = Level::Record;
};

/// "Label: value" under the heading. Either half may be empty.
struct Fact {
    QString label;
    QString value;
};

/// Facts shown on one line. The workbook gives each fact a row, also an empty one.
using FilterLine = std::vector<Fact>;

struct Style {
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QColor accent = {128, 0, 0};
    /// Long texts take several lines on paper; otherwise they are cut.
    bool wrap = true;
    /// Heading rows show the sums of their records in the summed columns.
    bool groupSums = false;

    struct {
        /// "Items: 12" below the table.
        bool itemCount = false;
        bool byteOrderMark = false;
    } html = {};

    struct {
        double fontSize = 8.5;
    } pdf = {};

    struct {
        double sideMargin = 12; ///< mm
        double topMargin = 10;  ///< mm, the same at the bottom
        double fontSize = 8;
        /// Later pages repeat the heading and the filter lines, not just the title.
        bool repeatHeading = false;
        bool boldErrors = true;
    } print = {};

    struct {
        bool gapBeforeGroups = true;
        bool gapBeforeTotals = true;
        bool filledHeader = true;
    } sheet = {};
};

struct Report {
    QString title;
    /// Follows the title in the first page's heading, such as `FilteredSuffix()`.
    QString headingSuffix = {};
    /// The file's name before the time stamp; by default the title.
    QString fileName = {};
    QString sheetName = {};
    std::vector<FilterLine> filterLines = {};
    std::vector<Column> columns = {};
    std::vector<Row> rows = {};
    /// The first cell of the totals row; without it there is no such row. CSV never has one.
    QString totalsLabel = {};
    Style style = {};
    /// A page that the list sets down whole, in place of the one that the writers lay out; it then serves both the
    /// HTML file and the PDF.
    std::function<QString(const Report&)> page = {};

    QString heading() const { return title + headingSuffix; }
    int recordCount() const;
    /// Starts a group, or below level 0 a subgroup.
    void addHeading(int level, const RowGroup& group);
};

/// Columns together with the way each reads its cell from a record.
template <class Record>
class Layout {
public:
    /// `cell` is a member pointer or a function of the record.
    template <class Getter>
    void add(Column column, Getter cell) {
        columns_.push_back(std::move(column));
        getters_.push_back([cell](const Record& record) { return Cell(std::invoke(cell, record)); });
    }

    using FlagOf = std::function<Flag(const Record&)>;

    /// Gives the report these columns and a row for each record.
    void fill(Report& report, const std::vector<Record>& records, const FlagOf& flag = {}) const {
        report.columns = columns_;
        report.rows.reserve(report.rows.size() + records.size());
        for (const Record& record : records)
            report.rows.push_back(row(record, flag));
    }

    /// The same for a list or tree as a grid shows it.
    void fill(Report& report, const std::vector<Record>& records, const Outline& outline,
              const FlagOf& flag = {}) const {
        report.columns = columns_;
        report.rows.reserve(report.rows.size() + outline.size());
        for (const OutlineEntry& entry : outline) {
            if (entry.group)
                report.addHeading(entry.level, *entry.group);
            else
                report.rows.push_back(row(records[entry.row], flag));
        }
    }

private:
    Row row(const Record& record, const FlagOf& flag) const {
        Row row{{}, flag ? flag(record) : Flag::None};
        row.cells.reserve(getters_.size());
        for (const auto& cell : getters_)
            row.cells.push_back(cell(record));
        return row;
    }

    std::vector<Column> columns_;
    std::vector<std::function<Cell(const Record&)>> getters_;
};

} // namespace karvon::report
