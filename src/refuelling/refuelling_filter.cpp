#include "refuelling/refuelling_filter.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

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

bool TTankovaniFiltrParams::Active() const {
    return Dates || Fuel.id > 0 || Payment.id > 0 || Station.id > 0 || !City.isEmpty() || ConsumptionType ||
           !Note.isEmpty() || Price || Driver.id > 0;
}

QString FilterDescription(const TTankovaniFiltrParams& filter, Period period) {
    if (!filter.Active())
        return {};
    QStringList criteria{PeriodDescription(filter.Dates, period)};
    const auto add = [&](const QString& caption, const QString& value) {
        if (!value.isEmpty())
            criteria << caption + ' ' + value;
    };
    add(lng::Other("FuelType") + ":", filter.Fuel.name);
    add(lng::Dialogs("dlgRefPaymentType"), filter.Payment.name);
    add(lng::Other("PetrolStation") + ":", filter.Station.name);
    add(lng::Other("ColCity") + ":", filter.City);
    if (filter.ConsumptionType)
        add(lng::Dialogs("dlgRefConsumptionType"),
            ConsumptionTypeNames().value(static_cast<int>(*filter.ConsumptionType)));
    add(lng::Other("NoteText") + ":", filter.Note);
    if (filter.Price)
        add(lng::Other("Price"), filter.Price->comparison + ' ' + FormatTrimmed(filter.Price->amount, 6));
    add(lng::Dialogs("dlgRefDriver"), filter.Driver.name);
    return criteria.join("; ");
}

} // namespace karvon
