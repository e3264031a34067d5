/*
 * Words a query, a filter or a summary as translated text, without reading the database or keeping
 * state. Pairs of label and value go through `report::PlainText`, so they read like the filter
 * lines of a report. The two filter descriptions share their helpers but differ when the filter
 * has no dates: expenses fall back to the query's period, incomes call the period undefined.
 * `VatPayer()` decides whether net sums appear.
 */
#include "finances/finance_texts.h"

#include "foundation/common/formats.h"
#include "foundation/common/vat.h"
#include "foundation/lang/texts.h"
#include "report/captions.h"

namespace karvon {
namespace {

QString Labelled(const QString& label, const QString& value) {
    return report::PlainText({{label, value}});
}

QString PeriodText(const DateRange& dates, const QString& dash) {
    return Labelled(lng::Other("Period"), FormatDate(dates.from) + dash + FormatDate(dates.to));
}

QStringList TextAndAmount(const TVydajeFiltrParams& filter) {
    QStringList criteria;
    if (!filter.text.isEmpty())
        criteria << Labelled(lng::Other("Text"), filter.text);
    // The comparison stands between the label and the number, so this criterion is put together by
    // hand instead of through `Labelled`.
    if (const auto& amount = filter.amount)
        criteria << lng::Other("Price") + " " + amount->comparison + ' ' + FormatTrimmed(amount->amount, 6);
    return criteria;
}

} // namespace

QString FinanceTitle(FinanceKind kind, const QString& vehicleName) {
    const TextKey title = kind == FinanceKind::Expenses ? lng::Dialogs("ExpendituresFor") : lng::Dialogs("IncomesFor");
    return title + " " + vehicleName.trimmed();
}

QString AmountCaption() {
    return report::WithUnit(lng::Other("ColAmount"), CurrencySymbol());
}

QString NetAmountCaption() {
    return report::WithUnit(lng::Other("ColPriceNoVat"), CurrencySymbol());
}

QString CategoryCaption(FinanceKind kind) {
    return kind == FinanceKind::Expenses ? lng::Dialogs("dlgExpExpCtg") : lng::Dialogs("dlgIncIncCtg");
}

QString BuildFilterDescription(const FinanceQuery& query) {
    // A year or month alone is no filter, so such a query yields an empty text. Once a category,
    // text, amount, dates or search is set, the period is named too, as the first criterion.
    if (!query.isFiltered())
        return {};
    const TVydajeFiltrParams& filter = query.filter;
    // The filter's dates take the place of the year and month. The latter come as parts divided by
    // " | ", which become commas because "; " already divides the criteria.
    QStringList criteria{filter.dates ? PeriodText(*filter.dates, " - ")
                                      : report::PlainText(report::PeriodLine(query.period)).replace(" | ", ", ")};
    if (filter.category.id > 0)
        criteria << Labelled(CategoryCaption(query.kind), filter.category.name);
    criteria << TextAndAmount(filter);
    if (!query.searchText.isEmpty())
        criteria << lng::Dialogs("dlgRBSearchFor") + " " + query.searchText;
    return criteria.join("; ");
}

// Leaves out the category, which `IncomeCriteria` puts on a line of its own.
QString IncomeFilterDescription(const TVydajeFiltrParams& filter) {
    const QString period =
        filter.dates ? PeriodText(*filter.dates, " – ") : Labelled(lng::Other("Period"), lng::Other("Undefined"));
    return (QStringList{period} + TextAndAmount(filter)).join("; ");
}

QString TotalText(const FinanceList& list) {
    const QString gross = FormatMoney(list.summary.grossSum);
    if (list.query.kind == FinanceKind::Incomes || !VatPayer())
        return gross;
    return gross + " (" + Labelled(lng::Other("ExclVatShort"), FormatMoney(list.summary.netSum)) + ')';
}

// Gives four blocks to a VAT payer and three to others, so a block's position after the first
// depends on that setting.
QStringList ExpenseSummaryTexts(const FinanceSummary& summary) {
    QStringList blocks{Labelled(lng::MenuTools("Expenditures"), FormatMoney(summary.grossSum))};
    if (VatPayer())
        blocks << Labelled(lng::Other("TotalNoVat"), FormatMoney(summary.netSum));
    blocks << Labelled(lng::MenuTools("Incomes"), FormatMoney(summary.incomeSum))
           << Labelled(lng::Other("Total"), FormatMoney(summary.balance()));
    return blocks;
}

QString RowCountText(const FinanceList& list) {
    const qsizetype shown = std::ssize(list.rows);
    return list.query.isFiltered() ? FormatText("%s / %s", GroupedCount(shown), ItemCountText(list.summary.totalCount))
                                   : ItemCountText(shown);
}

} // namespace karvon
