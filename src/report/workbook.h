#pragma once

// XLSX workbooks. Rows and columns count from 0; every failure throws.

#include "report/export_file.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <clocale>

#include <optional>
#include <utility>
#include <vector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace karvon::report {

class Workbook;

/// A name that spreadsheets accept: at most 31 characters, none of \/?*[]: and never empty.
QString SafeSheetName(const QString& name);

/// A cell's name in a formula: row 5 and column 2 give "C6".
QString CellName(int row, int column);
/// "SUM(C6:C20)"
QString SumFormula(int column, int firstRow, int lastRow);

/// Number formats: "0.00", "#,##0.00" and the latter followed by a currency.
QString FixedFormat(int decimals);
QString GroupedFormat(int decimals);
QString CurrencyFormat(const QString& currency);
/// The user's short date, without and with hours and minutes.
QString DateFormat();
QString DateTimeFormat();

struct CellStyle {
    QString numberFormat = {};
    bool bold = false;
    double fontSize = 10;
    QColor color = {};
    QColor fill = {};
    bool topBorder = false;
    bool bottomBorder = false;
    bool alignRight = false;
    std::optional<int> leftIndent = {}; ///< With a value, even a date aligns left.
    bool wrap = false;

    bool operator==(const CellStyle&) const = default;
};

/// A handle to one sheet, valid until its workbook is saved. Writing a cell again replaces it.
class Sheet {
public:
    /// An empty text leaves a blank cell with the style.
    void text(int row, int column, const QString& text, const CellStyle& style = {});
    void number(int row, int column, double number, const CellStyle& style = {});
    /// Without a number format in the style, these take `DateFormat` and `DateTimeFormat`.
    void date(int row, int column, QDate date, const CellStyle& style = {});
    void dateTime(int row, int column, const QDateTime& moment, const CellStyle& style = {});
    /// `value` is the formula's result, which viewers that do not calculate show.
    void formula(int row, int column, const QString& formula, double value, const CellStyle& style = {});
    void mergedText(int row, int firstColumn, int lastColumn, const QString& text, const CellStyle& style = {});
    void setColumnWidth(int column, double characters);
    /// For wrapped text, which not every spreadsheet makes room for by itself.
    void setRowHeight(int row, double points);

private:
    friend class Workbook;
    Sheet(Workbook& workbook, lxw_worksheet* sheet) : workbook_(&workbook), sheet_(sheet) {}

    Workbook* workbook_;
    lxw_worksheet* sheet_;
};

/// A workbook that appears under its name, complete, when it is saved, and otherwise not at all.
/// While it lives, the C library of this thread writes numbers with a decimal point, whatever the user's locale.
class PointDecimals {
public:
    PointDecimals();
    ~PointDecimals();
    Q_DISABLE_COPY_MOVE(PointDecimals)

private:
    locale_t own_ = nullptr;
    locale_t previous_ = nullptr;
};

class Workbook {
public:
    /// `TopDown` takes little memory for long lists, but a row left behind cannot be written again.
    enum class Order { Any, TopDown };

    explicit Workbook(const QString& path, Order order = Order::Any);
    ~Workbook();
    Q_DISABLE_COPY_MOVE(Workbook)

    /// The name is made safe, and numbered when another sheet has it.
    Sheet addSheet(const QString& name);
    void save();

private:
    friend class Sheet;
    lxw_format* format(const CellStyle& style);

    // The library prints every number with the C library, and a decimal comma would damage the file.
    PointDecimals decimals_;
    FileAside file_;
    /// Where the library keeps the parts before it packs them: beside the file, on the disk that is to hold it, in a
    /// folder of this run's, since the library makes each part under a name of its own before it deletes it.
    QByteArray partsFolder_;
    bool ownPartsFolder_ = false;
    lxw_workbook* workbook_ = nullptr;
    QStringList sheetNames_;
    std::vector<std::pair<CellStyle, lxw_format*>> formats_;
};

} // namespace karvon::report
