/*
 * Builds the texts that recur in reports from translated words, settings and the clock. Longer
 * texts are put together from shorter ones, so a change to `TotalLabel`, `CreatedOnText` or
 * `FactLabel` also shows in those that use it.
 */
#include "report/captions.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/version.h"
#include "foundation/lang/texts.h"

namespace karvon::report {

QString WithUnit(const QString& caption, const QString& unit) {
    return unit.trimmed().isEmpty() ? caption : caption + " (" + unit + ')';
}

QString FilteredSuffix() {
    return " / " + lng::Other("FilteredList").text();
}

// A month counts only together with a year: without a year both facts say "all", and so does the
// month when it is 0 or less.
FilterLine PeriodLine(Period period) {
    const QString all = lng::Other("All_Vsechny");
    return PeriodLine(period.isAll() ? all : QString::number(period.year),
                      period.isAll() || period.month <= 0 ? all : MonthName(period.month));
}

FilterLine PeriodLine(const QString& year, const QString& month) {
    return {{CapitalizeFirst(lng::Other("Year").text()), year}, {CapitalizeFirst(lng::Other("Month").text()), month}};
}

QString TotalLabel() {
    return lng::Other("Total").text() + ':';
}

QString TotalWithCount(int count) {
    return TotalLabel() + ' ' + ItemCountText(count);
}

QString CreatedOnText() {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = Now();
    return QStringList{lng::Other("CreatedOn"), FormatDate(now.date()), now.time().toString("HH:mm:ss")}.join(u' ');
}

QString FooterText() {
    return QStringList{CreatedOnText(), lng::Other("WithProg"), ProductName, ProductVersion}.join(u' ');
}

QString ProductSite() {
    return settings::ProductSite.get().trimmed();
}

QString FactLabel(const Fact& fact) {
    const bool needsColon = !fact.label.isEmpty() && !fact.value.isEmpty() && !fact.label.endsWith(u':');
    return needsColon ? fact.label + ':' : fact.label;
}

QString PlainText(const FilterLine& line) {
    QStringList facts;
    for (const Fact& fact : line)
        facts << (FactLabel(fact) + ' ' + fact.value).trimmed();
    // Facts without label and value go, or they would leave a separator with nothing beside it.
    facts.removeAll(QString());
    return facts.join(" | ");
}

} // namespace karvon::report
