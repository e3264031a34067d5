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
    if (!filter.Text.isEmpty())
        criteria << Labelled(lng::Other("Text"), filter.Text);
    if (const auto& amount = filter.Amount)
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
    if (!query.IsFiltered())
        return {};
    const TVydajeFiltrParams& filter = query.filter;
    QStringList criteria{filter.Dates ? PeriodText(*filter.Dates, " - ")
                                      : report::PlainText(report::PeriodLine(query.period)).replace(" | ", ", ")};
    if (filter.Category.id > 0)
        criteria << Labelled(CategoryCaption(query.kind), filter.Category.name);
    criteria << TextAndAmount(filter);
    if (!query.searchText.isEmpty())
        criteria << lng::Dialogs("dlgRBSearchFor") + " " + query.searchText;
    return criteria.join("; ");
}

QString IncomeFilterDescription(const TVydajeFiltrParams& filter) {
    const QString period =
        filter.Dates ? PeriodText(*filter.Dates, " – ") : Labelled(lng::Other("Period"), lng::Other("Undefined"));
    return (QStringList{period} + TextAndAmount(filter)).join("; ");
}

QString TotalText(const FinanceList& list) {
    const QString gross = FormatMoney(list.summary.GrossSum);
    if (list.query.kind == FinanceKind::Incomes || !VatPayer())
        return gross;
    return gross + " (" + Labelled(lng::Other("ExclVatShort"), FormatMoney(list.summary.NetSum)) + ')';
}

QStringList ExpenseSummaryTexts(const FinanceSummary& summary) {
    QStringList blocks{Labelled(lng::MenuTools("Expenditures"), FormatMoney(summary.GrossSum))};
    if (VatPayer())
        blocks << Labelled(lng::Other("TotalNoVat"), FormatMoney(summary.NetSum));
    blocks << Labelled(lng::MenuTools("Incomes"), FormatMoney(summary.IncomeSum))
           << Labelled(lng::Other("Total"), FormatMoney(summary.Balance()));
    return blocks;
}

QString RowCountText(const FinanceList& list) {
    const qsizetype shown = std::ssize(list.rows);
    return list.query.IsFiltered() ? FormatText("%d / %s", shown, ItemCountText(list.summary.TotalCount))
                                   : ItemCountText(shown);
}

} // namespace karvon
