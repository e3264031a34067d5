/*
 * Wraps libxlsxwriter so that cells are written through Sheet handles and any error code becomes
 * an exception. A Workbook writes to a file set aside, with the library's parts in a folder next
 * to it, and save() closes, checks and then commits it. Styles are turned into library formats
 * once and shared by equal cells. Dates, numbers and formula results all end as doubles, rounded
 * where the format shows money.
 */
#include "report/workbook.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/numbers.h"
#include "foundation/common/zip_writer.h"
#include "foundation/lang/texts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>

#include <xlsxwriter.h>

namespace karvon::report {
namespace {

constexpr int MaxSheetNameLength = 31;
constexpr int MaxCellLength = 32767;

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw Error(QString::fromUtf8(lxw_strerror(error)));
}

// The mask removes alpha, so opaque black becomes 0 as well and needs the library's own constant
// for black.
lxw_color_t SheetColor(const QColor& color) {
    // The library takes 0 for "no colour".
    const lxw_color_t rgb = color.rgb() & RGB_MASK;
    return rgb != 0 ? rgb : lxw_color_t(LXW_COLOR_BLACK);
}

// Spreadsheets refuse a sheet name that begins or ends with an apostrophe, though one inside is
// allowed.
QString WithoutOuterApostrophes(QString name) {
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name;
}

CellStyle WithDefaultFormat(CellStyle style, QString (*numberFormat)()) {
    if (style.numberFormat.isEmpty())
        style.numberFormat = numberFormat();
    return style;
}

// Spreadsheets count days from this date and hold the time as a fraction of a day: 1 January 2024
// at 18:00 gives 45292.75. The divisor is a double, as an integer division would lose the time.
double SerialNumber(QDate date, QTime time) {
    constexpr double MsecsPerDay = 24 * 60 * 60 * 1000;
    return double(QDate(1899, 12, 30).daysTo(date)) + time.msecsSinceStartOfDay() / MsecsPerDay;
}

/// The library reports a file that it could not write by a code of its own; the system's reason is still in errno.
void CheckClosed(lxw_error error, const QString& target, int systemError) {
    switch (error) {
    case LXW_NO_ERROR:
        return;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // The system's reason comes first; without one the folder is tested, and if that does not
        // throw, the library's own message is used below.
        if (systemError != 0)
            throw WriteError(target, systemError);
        ThrowWhenUnwritable(QFileInfo(target).absolutePath());
        break;
    default:
        break;
    }
    Check(error);
}

} // namespace

QString SafeSheetName(const QString& name) {
    QString safe = name.trimmed();
    for (const QChar forbidden : QStringView(u"\\/?*[]:"))
        safe.replace(forbidden, u'_');
    // Apostrophes go before the test for emptiness, so that a name made of nothing else gets the
    // default. They are removed again after the cut, which can leave an inner one at the end.
    safe = WithoutOuterApostrophes(safe);
    if (safe.isEmpty())
        safe = lng::Other("ExcelSheetDefault", "Sheet");
    return WithoutOuterApostrophes(CutText(safe, MaxSheetNameLength));
}

QString CellName(int row, int column) {
    char name[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(name, row, column);
    return name;
}

// Rows count from 0 and both ends are included: column 2 with rows 5 to 19 gives SUM(C6:C20).
QString SumFormula(int column, int firstRow, int lastRow) {
    return "SUM(" + CellName(firstRow, column) + ':' + CellName(lastRow, column) + ')';
}

// Three decimals give "0.000"; zero or fewer give "0" without a point.
QString FixedFormat(int decimals) {
    return decimals > 0 ? "0." + QString(decimals, u'0') : "0";
}

QString GroupedFormat(int decimals) {
    return "#,##" + FixedFormat(decimals);
}

QString CurrencyFormat(const QString& currency) {
    // The currency stands in quotes as literal text, so quotes within it are removed lest they end
    // the literal early.
    return GroupedFormat(2) + " \"" + QString(currency).remove(u'"') + '"';
}

QString DateFormat() {
    // Qt writes months as MM, number formats as mm; there mm means minutes only beside hours or
    // seconds, as in DateTimeFormat.
    return ShortDatePattern().toLower();
}

QString DateTimeFormat() {
    return DateFormat() + " hh:mm";
}

void Sheet::text(int row, int column, const QString& text, const CellStyle& style) {
    // The library refuses strings beyond this length, and Check would then throw, so a longer text
    // is cut instead.
    Check(worksheet_write_string(sheet_, row, column, WithoutWordJoiners(text).left(MaxCellLength).toUtf8().constData(),
                                 workbook_->format(style)));
}

namespace {

/// Money, shown grouped with two decimals, holds its cents, so that a formula or a comparison in the
/// spreadsheet meets the figure shown rather than a binary remainder such as 9434.559999999999.
double AsShown(double number, const CellStyle& style) {
    // Matches "#,##0.00", also with a currency behind it, but not "#,##0.000" or the ungrouped
    // "0.00", whose numbers keep their full precision.
    static const QRegularExpression twoDecimals(R"(#,##0\.00(?!0))");
    return style.numberFormat.contains(twoDecimals) ? Round2(number) : number;
}

} // namespace

void Sheet::number(int row, int column, double number, const CellStyle& style) {
    Check(worksheet_write_number(sheet_, row, column, AsShown(number, style), workbook_->format(style)));
}

void Sheet::date(int row, int column, QDate date, const CellStyle& style) {
    // Midnight adds no fraction, so the cell holds a whole number of days.
    number(row, column, SerialNumber(date, QTime(0, 0)), WithDefaultFormat(style, DateFormat));
}

void Sheet::dateTime(int row, int column, const QDateTime& moment, const CellStyle& style) {
    number(row, column, SerialNumber(moment.date(), moment.time()), WithDefaultFormat(style, DateTimeFormat));
}

void Sheet::formula(int row, int column, const QString& formula, double value, const CellStyle& style) {
    // The stored result is rounded like a plain number, so the two agree when shown by a viewer
    // that does not calculate.
    Check(worksheet_write_formula_num(sheet_, row, column, formula.toUtf8().constData(), workbook_->format(style),
                                      AsShown(value, style)));
}

// The library rejects a merge of a single cell, so lastColumn must lie beyond firstColumn.
void Sheet::mergedText(int row, int firstColumn, int lastColumn, const QString& text, const CellStyle& style) {
    Check(worksheet_merge_range(sheet_, row, firstColumn, row, lastColumn,
                                WithoutWordJoiners(text).toUtf8().constData(), workbook_->format(style)));
}

void Sheet::setColumnWidth(int column, double characters) {
    Check(worksheet_set_column(sheet_, column, column, characters, nullptr));
}

void Sheet::setRowHeight(int row, double points) {
    Check(worksheet_set_row(sheet_, row, points, nullptr));
}

PointDecimals::PointDecimals() {
    if (locale_t base = duplocale(uselocale(nullptr))) {
        // Only the numeric category changes; the rest is copied from the thread's current locale.
        // On success newlocale takes over `base`, so it is freed here only on failure.
        own_ = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!own_)
            freelocale(base);
    }
    if (!own_)
        Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    previous_ = uselocale(own_);
}

// The previous locale returns first, because a locale in use must not be freed. uselocale acts on
// the calling thread, so this must run on the thread that constructed the object.
PointDecimals::~PointDecimals() {
    uselocale(previous_);
    freelocale(own_);
}

Workbook::Workbook(const QString& path, Order order)
    : file_(path), partsFolder_(QFile::encodeName(QFileInfo(file_.path()).absolutePath())) {
    // Marked from the first instant, so that the start after a kill clears it with the parts inside.
    const QByteArray own = QFile::encodeName(AsidePathIn(QFile::decodeName(partsFolder_)));
    // If the folder cannot be made, the parts go straight into the file's own folder, and the flag
    // stays false so that the destructor leaves that folder alone.
    if (::mkdir(own.constData(), S_IRWXU) == 0) {
        partsFolder_ = own;
        ownPartsFolder_ = true;
    }
    lxw_workbook_options options{};
    // With constant memory the library keeps just the current row and writes earlier ones out,
    // hence the top-down order.
    options.constant_memory = order == Order::TopDown;
    options.tmpdir = partsFolder_.data();
    workbook_ = workbook_new_opt(QFile::encodeName(file_.path()).constData(), &options);
    if (!workbook_)
        Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

Workbook::~Workbook() {
    // Closing is the only way to release all the library holds; what it writes is thrown away.
    if (workbook_)
        workbook_close(workbook_);
    // Follows the close, which still needs the parts in this folder.
    if (ownPartsFolder_)
        QDir(QFile::decodeName(partsFolder_)).removeRecursively();
}

Sheet Workbook::addSheet(const QString& name) {
    const QString safe = SafeSheetName(name);
    QString unique = safe;
    // Names are compared without case, as spreadsheets do. Each try starts from `safe`, so
    // suffixes do not pile up; a name of 31 characters is cut to 27 to make room for " (2)".
    for (int number = 2; sheetNames_.contains(unique, Qt::CaseInsensitive); ++number) {
        const QString suffix = QString(" (%1)").arg(number);
        unique = CutText(safe, MaxSheetNameLength - suffix.size()) + suffix;
    }
    sheetNames_ << unique;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, unique.toUtf8().constData());
    if (!sheet)
        Check(LXW_ERROR_CREATING_TMPFILE);
    return {*this, sheet};
}

void Workbook::save() {
    // Cleared so that an older failure is not taken for the reason of this one.
    errno = 0;
    // The pointer is given up before any check can throw, so the destructor does not close the
    // workbook a second time.
    const lxw_error closed = workbook_close(std::exchange(workbook_, nullptr));
    CheckClosed(closed, file_.target(), errno);
    // The library writes its parts without looking whether the disk took them, and packs whatever came out.
    if (const auto cut = FirstCutXmlEntry(file_.path())) {
        ThrowWhenUnwritable(QFileInfo(file_.path()).absolutePath());
        throw WriteError(file_.target(), EIO);
    }
    // Comes last, so that a failed close or a cut part leaves nothing under the target name.
    file_.commit();
}

// Returns the same format for equal styles, so a long list adds one per distinct style rather than
// one per cell. The library's workbook owns the formats and frees them when it closes.
lxw_format* Workbook::format(const CellStyle& style) {
    for (const auto& [known, format] : formats_) {
        if (known == style)
            return format;
    }
    lxw_format* format = workbook_add_format(workbook_);
    format_set_font_name(format, "Arial");
    format_set_font_size(format, style.fontSize);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(format, style.numberFormat.toUtf8().constData());
    if (style.bold)
        format_set_bold(format);
    if (style.color.isValid())
        format_set_font_color(format, SheetColor(style.color));
    if (style.fill.isValid())
        format_set_bg_color(format, SheetColor(style.fill));
    if (style.topBorder)
        format_set_top(format, LXW_BORDER_THIN);
    if (style.bottomBorder)
        format_set_bottom(format, LXW_BORDER_THIN);
    if (style.alignRight)
        format_set_align(format, LXW_ALIGN_RIGHT);
    // Set after alignRight and therefore replaces it. An indent of 0 still counts as a value and
    // aligns left.
    if (style.leftIndent) {
        format_set_align(format, LXW_ALIGN_LEFT);
        format_set_indent(format, *style.leftIndent);
    }
    if (style.wrap)
        format_set_text_wrap(format);
    return formats_.emplace_back(style, format).second;
}

} // namespace karvon::report
