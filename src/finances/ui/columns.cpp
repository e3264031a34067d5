/*
 * Describes the columns and cell styles of the grids for the expense page, the expense picker, the
 * income list and the income tree, and turns a grid's selection into an id or a seed for a new
 * record. The style functions recognise a column by its `Marked` tag and not by position or
 * caption, so a column without the tag falls through to the default style. VAT and category
 * visibility are read while the columns are built, whereas the style functions read their settings
 * on each call.
 */
#include "finances/ui/columns.h"

#include "finances/finance_texts.h"
#include "foundation/common/settings/finances.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/vat.h"
#include "foundation/lang/texts.h"
#include "ui/colors.h"
#include "ui/icons.h"

#include <QMenu>

namespace karvon {
namespace {

using FinanceColumn = Column<TVydaj>;

/// The columns that a style singles out.
enum class Marked { Date, Description, Amount };

constexpr QColor AmountText{128, 0, 0};

FinanceColumn Date(int width) {
    return FinanceColumn(lng::Other("ColDate"), width, &TVydaj::datum).marked(Marked::Date);
}

// Line breaks and runs of spaces become single spaces for display, so a long note fits on one row;
// the record keeps its text.
FinanceColumn Description(int width) {
    return FinanceColumn(lng::Other("ColDescription"), width, &TVydaj::popis,
                         [](const QString& text) { return text.simplified(); })
        .marked(Marked::Description);
}

FinanceColumn Category(int width) {
    return {lng::Other("ColCategory"), width, &TVydaj::kategorie};
}

/// An amount with its currency, and on a heading the sum.
FinanceColumn SummedMoney(const QString& caption, double TVydaj::*amount, QColor sumColor = {}) {
    // The heading's lambda copies the member pointer and colour because it lives on in the column
    // after this function returns.
    return FinanceColumn(caption, 110, amount, FormatMoney)
        .marked(Marked::Amount)
        .onHeadings([=](const RowGroup& group, const std::vector<TVydaj>& rows) {
            // Rounding removes the residue of adding doubles: 0.1 + 0.2 is held as
            // 0.30000000000000004 and becomes 0.3.
            const double sum = Round2(group.sum(rows, amount));
            return HeadingCell{FormatMoney(sum), sum, {.text = sumColor, .bold = true}};
        });
}

HeadingCell CountAndSum(const RowGroup& group, const std::vector<TPrijem>& rows) {
    // Rounded before the comparison with 0 below, so that a tiny residue does not keep an empty
    // sum from being muted.
    const double sum = Round2(group.sum(rows, &TPrijem::cena));
    return {.text = FormatText("     <  %s / %s  >", ItemCountText(std::ssize(group.rows)), FormatMoney(sum)),
            .style = {.text = sum == 0 ? colors::MutedText : QColor()}};
}

} // namespace

Columns<TVydaj> ExpensePageColumns(bool tree) {
    return {
        Date(tree ? 150 : 100),
        Description(140).stretching(),
        SummedMoney(AmountCaption(), &TVydaj::cena, AmountText),
        SummedMoney(NetAmountCaption(), &TVydaj::cenaBezDph).visibleIf(VatPayer()),
        Category(160),
    };
}

CellStyle ExpensePageStyle(const TVydaj& row, const FinanceColumn& column) {
    // Only the description of an expense in a series takes the stored colour; its amounts keep
    // theirs. An invalid `QColor` sets no colour.
    if (column.is(Marked::Description) && row.oId > 0 && settings::MarkRecurringExpenses.get())
        return {.text = FromStoredColor(settings::RecurringExpenseColor.get())};
    return {.text = column.is(Marked::Amount) ? AmountText : QColor()};
}

Columns<TVydaj> ExpensePickerColumns() {
    return {
        Date(90),
        Description(395),
        {AmountCaption(), 80, &TVydaj::cena},
        FinanceColumn(NetAmountCaption(), 85, &TVydaj::cenaBezDph).visibleIf(VatPayer()),
        Category(150).visibleIf(settings::PickerShowsCategory.get()),
    };
}

CellStyle ExpensePickerStyle(const TVydaj& row, const FinanceColumn& column) {
    // With the setting on, each date gets an icon, one for series and another for one-offs; with
    // it off there are none.
    if (column.is(Marked::Date) && settings::MarkRecurringExpenses.get())
        return {.icon = row.oId > 0 ? icons::Refresh : icons::Expenses};
    return {};
}

Columns<TPrijem> IncomeListColumns() {
    return {Date(90), Description(395), {AmountCaption(), 80, &TPrijem::cena}, Category(150)};
}

Columns<TPrijem> IncomeTreeColumns() {
    // There is no category column, as the headings name the category. Their count and sum go into
    // the stretch of the description.
    return {Date(150), Description(400).onHeadings(CountAndSum),
            FinanceColumn(AmountCaption(), 80, &TPrijem::cena, FormatMoney).marked(Marked::Amount)};
}

CellStyle IncomeTreeStyle(const TPrijem&, const Column<TPrijem>& column) {
    return {.text = column.is(Marked::Amount) ? AmountText : QColor()};
}

int FocusedId(const FinanceGrid& grid) {
    if (grid.current())
        return grid.current()->id;
    const std::vector<TVydaj> selected = grid.selected();
    return selected.empty() ? 0 : selected.front().id;
}

RecordSeed SeedOf(const FinanceGrid& grid) {
    // "Undefined" has the number 0, which is still a chosen category: `StartingCategory` then
    // returns 0 and not the first category. Headings of another kind fall through to the
    // selection.
    if (const RowGroup* heading = grid.currentGroup(); heading && heading->kind == RowGroup::Kind::Key)
        return {.categoryId = heading->number};
    const std::vector<TVydaj> selected = grid.selected();
    // With several records selected there is no single model, so 0 is passed and nothing is
    // copied.
    return {.copyOfId = selected.size() == 1 ? selected.front().id : 0};
}

void AddTreeCommands(QMenu& menu, FinanceGrid& tree) {
    menu.addSeparator();
    // The tree is the context object of the connection, so Qt drops the connection if the tree is
    // destroyed before the menu.
    menu.addAction(icons::ExpandAll, lng::Other("ExpandAll"), &tree, &QTreeView::expandAll);
    menu.addAction(icons::CollapseAll, lng::Other("CollapseAll"), &tree, &QTreeView::collapseAll);
}

} // namespace karvon
