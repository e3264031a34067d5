/*
 * Tells whether a refuelling filter sets any criterion and describes the ones that are set in a
 * single line. The line opens with the time span and joins the criteria with semicolons.
 */
#include "refuelling/refuelling_filter.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

// The filter's own dates win over the period. A period with a month of 0 or less stands for the
// whole year.
QString PeriodDescription(const std::optional<DateRange>& dates, Period period) {
    if (dates)
        return lng::Other("Period") + ": " + FormatDate(dates->from) + " - " + FormatDate(dates->to);
    if (period.isAll())
        return lng::Other("Period") + ": " + lng::Other("Undefined");
    const QString year = CapitalizeFirst(lng::Other("Year")) + ": " + QString::number(period.year);
    return period.month > 0 ? year + ", " + CapitalizeFirst(lng::Other("Month")) + ": " + MonthName(period.month)
                            : year;
}

} // namespace

bool TTankovaniFiltrParams::active() const {
    // The optional members count as soon as they hold a value, so ConsumptionType::Town, which is
    // 0, is a criterion too.
    return dates || fuel.id > 0 || payment.id > 0 || station.id > 0 || !city.isEmpty() || consumptionType ||
           !note.isEmpty() || price || driver.id > 0;
}

QString FilterDescription(const TTankovaniFiltrParams& filter, Period period) {
    if (!filter.active())
        return {};
    QStringList criteria{PeriodDescription(filter.dates, period)};
    const auto add = [&](const QString& caption, const QString& value) {
        // An unset criterion has an empty text and drops out here, which spares the calls below a
        // check of their own.
        if (!value.isEmpty())
            criteria << caption + ' ' + value;
    };
    add(lng::Other("FuelType") + ":", filter.fuel.name);
    add(lng::Dialogs("dlgRefPaymentType"), filter.payment.name);
    add(lng::Other("PetrolStation") + ":", filter.station.name);
    add(lng::Other("ColCity") + ":", filter.city);
    // The enumeration value is the index into the names, so both must keep the same order.
    if (filter.consumptionType)
        add(lng::Dialogs("dlgRefConsumptionType"),
            ConsumptionTypeNames().value(static_cast<int>(*filter.consumptionType)));
    add(lng::Other("NoteText") + ":", filter.note);
    if (filter.price)
        add(lng::Other("Price"), filter.price->comparison + ' ' + FormatTrimmed(filter.price->amount, 6));
    add(lng::Dialogs("dlgRefDriver"), filter.driver.name);
    return criteria.join("; ");
}

} // namespace karvon
