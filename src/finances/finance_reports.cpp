/*
 * Turns an already loaded list of expenses or incomes into a report for one output format. Both
 * entry points choose column widths by format, start from the shared date and description columns,
 * append their own, and let the layout fill the report from the rows and the outline. Nothing is
 * read from the database here. The outline refers to rows of the same list, so a caller must pass
 * the two together and unchanged.
 */
#include "finances/finance_reports.h"

#include "finances/finance_texts.h"
#include "foundation/common/formats.h"
#include "foundation/common/vat.h"
#include "foundation/lang/texts.h"
#include "report/captions.h"
#include "report/workbook.h"

namespace karvon {
namespace {

using namespace report;

constexpr QColor IncomeAccent{27, 94, 32};

/// Per cent of the page, or characters in the workbook; 0 takes what is left.
struct Widths {
    double date = 0;
    double description = 0;
    double amount = 0;
    double category = 0;
};

// On paper the category stays at 0 and takes the remainder. A VAT payer's report uses the amount's
// width twice, for gross and net: in print 13 + 35 + 18 + 18 = 84, which leaves 16 per cent for
// the category. Without VAT it is 15 + 45 + 20 = 80, which leaves 20. Widening a column therefore
// narrows the category.
Widths ExpenseWidths(Format format) {
    if (format == Format::Xlsx)
        return {16, 45, 18, 24};
    if (format == Format::Print)
        return VatPayer() ? Widths{13, 35, 18} : Widths{15, 45, 20};
    return VatPayer() ? Widths{13, 37, 17} : Widths{15, 47, 19};
}

// The column left at 0 depends on the shape. A printed tree sets 18 + 58 and has no category
// column, so its amount gets the remaining 24 per cent; a printed list sets 15 + 45 + 18 and
// leaves 22 to the category.
Widths IncomeWidths(Format format, bool tree) {
    if (format == Format::Xlsx)
        return {};
    if (format == Format::Print)
        return tree ? Widths{18, 58} : Widths{15, 45, 18};
    return tree ? Widths{18, 54} : Widths{15, 45, 20};
}

Column AmountColumn(const QString& caption, const Widths& widths) {
    // Money, which the workbook holds at its cents.
    return NumberColumn(caption, 2, widths.amount).summed(CurrencySymbol()).inSheetAs(GroupedFormat(2));
}

Layout<TVydaj> DateAndDescription(Format format, const Widths& widths) {
    Layout<TVydaj> layout;
    layout.add(DateColumn(lng::Other("ColDate"), widths.date).centered(format == Format::Pdf), &TVydaj::datum);
    layout.add(TextColumn(lng::Other("ColDescription"), widths.description), &TVydaj::popis);
    return layout;
}

Column CategoryColumn(const Widths& widths) {
    return TextColumn(lng::Other("ColCategory"), widths.category);
}

Layout<TPrijem> IncomeLayout(Format format, bool tree) {
    const Widths widths = IncomeWidths(format, tree);
    Layout<TPrijem> layout = DateAndDescription(format, widths);
    const bool withCurrency = tree && format == Format::Html;
    // The lambdas outlive this call inside the returned layout, so they capture their flags by
    // value. The cell of an HTML tree is given the number as well as its text with the currency.
    layout.add(AmountColumn(AmountCaption(), widths).accent(), [withCurrency](const TPrijem& row) {
        return withCurrency ? Cell(row.cena, FormatMoney(row.cena)) : Cell(row.cena);
    });
    // A tree has the category in its headings, which a CSV file lacks.
    if (!tree || format == Format::Csv) {
        // In a tree's CSV file a row without a category says "Undefined", the caption that
        // `GroupIncomes` gives its heading; a flat list shows the stored name as it is.
        layout.add(CategoryColumn(widths), [tree](const TPrijem& row) {
            return tree && row.typId == 0 ? lng::Other("Undefined").text() : row.kategorie;
        });
    }
    return layout;
}

// Gives two lines for a filter, three for an unfiltered workbook (year, month, category) and two
// for the other formats, where year and month share a line.
std::vector<FilterLine> IncomeCriteria(const FinanceQuery& query, bool filtered, Format format) {
    const auto line = [](const QString& text) { return FilterLine{{{}, text}}; };
    const QString all = lng::Other("All_Vse");
    const LookupItem& chosen = query.filter.category;
    const QString caption = CategoryCaption(query.kind);
    // The filter's own line names the category as the dialog does; the period's line starts with a capital.
    const FilterLine category =
        line(PlainText({{filtered ? caption : CapitalizeFirst(caption), chosen.id > 0 ? chosen.name : all}}));
    if (filtered)
        return {line(IncomeFilterDescription(query.filter)), category};

    // The first part of the period's line is used as the year and the last as the month, so a
    // change of `PeriodLine` has to keep that order.
    FilterLine period = PeriodLine(query.period);
    if (query.period.isAll())
        period.front().value = all;
    const QString year = PlainText({period.front()});
    const QString month = PlainText({period.back()});
    if (format == Format::Xlsx)
        return {line(year), line(month), category};
    return {line(year + " / " + month), category};
}

} // namespace

Report ExpenseReport(const ShownFinances& shown, Format format) {
    const FinanceQuery& query = shown.list.query;
    const bool paged = format == Format::Pdf || format == Format::Print;
    // `BuildFilterDescription` is empty for an unfiltered query, hence the switch to the period's
    // line. Paged formats count the rows in the totals label, while HTML has its own item count.
    Report expenses{
        .title = FinanceTitle(query.kind, shown.vehicleName),
        .headingSuffix = query.isFiltered() ? FilteredSuffix() : QString(),
        .sheetName = shown.vehicleName,
        .filterLines = {query.isFiltered() ? FilterLine{{{}, BuildFilterDescription(query)}}
                                           : PeriodLine(query.period)},
        .totalsLabel = paged ? TotalWithCount(std::ssize(shown.list.rows)) : TotalLabel(),
        .style = {.orientation = QPageLayout::Portrait,
                  .groupSums = true,
                  .html = {.itemCount = true},
                  .print = {.topMargin = 12}},
    };
    const Widths widths = ExpenseWidths(format);
    // Columns appear in the order in which they are added; the net amount has to come between the
    // gross amount and the category.
    Layout<TVydaj> layout = DateAndDescription(format, widths);
    layout.add(AmountColumn(AmountCaption(), widths).accent(), &TVydaj::cena);
    if (VatPayer())
        layout.add(AmountColumn(NetAmountCaption(), widths), &TVydaj::cenaBezDph);
    layout.add(CategoryColumn(widths), &TVydaj::kategorie);
    layout.fill(expenses, shown.list.rows, shown.outline);
    return expenses;
}

Report IncomeReport(const ShownFinances& shown, bool filtered, Format format) {
    const FinanceQuery& query = shown.list.query;
    // The shape is read from the outline: it is a tree when the first entry is a heading. An empty
    // outline counts as a flat list.
    const bool tree = !shown.outline.empty() && shown.outline.front().group;
    const bool printedList = format == Format::Print && !tree;
    const QString name = FinanceTitle(query.kind, shown.vehicleName);
    const QString title =
        format == Format::Print ? lng::Dialogs("IncomesFor") + ": " + shown.vehicleName.trimmed() : name;
    // The workbook's title goes without the filtered suffix, and the file name leaves it out in
    // every format.
    Report incomes{
        .title = filtered && format != Format::Xlsx ? title + FilteredSuffix() : title,
        .fileName = name,
        .sheetName = shown.vehicleName,
        .filterLines = IncomeCriteria(query, filtered, format),
        .totalsLabel = printedList ? TotalWithCount(std::ssize(shown.list.rows)) : TotalLabel(),
        .style = {.orientation = QPageLayout::Portrait,
                  .accent = printedList ? Style().accent : IncomeAccent,
                  .groupSums = true,
                  .pdf = {.fontSize = 9},
                  .print = {.sideMargin = 15, .topMargin = 15, .fontSize = 9, .repeatHeading = true},
                  .sheet = {.gapBeforeGroups = false, .filledHeader = false}},
    };
    Outline outline = shown.outline;
    // `GroupIncomes` also names categories that have no income, and the report drops those
    // headings. This works on a copy, after `tree` was determined, so a tree whose headings are
    // all empty still gets the tree's columns.
    std::erase_if(outline, [](const OutlineEntry& entry) { return entry.group && entry.group->rows.empty(); });
    IncomeLayout(format, tree).fill(incomes, shown.list.rows, outline);
    return incomes;
}

} // namespace karvon
