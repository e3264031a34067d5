#include "trips/logbook_filter.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "report/captions.h"

namespace karvon {
namespace {

bool Mentions(const TJizda& trip, const QString& text) {
    return text.isEmpty() ||
           std::ranges::any_of(std::array{&trip.Origin, &trip.Destination, &trip.Via, &trip.Purpose, &trip.Note},
                               [&](const QString* value) { return value->contains(text, Qt::CaseInsensitive); });
}

QString PeriodDescription(const LogbookQuery& query) {
    if (const std::optional<DateRange>& dates = query.filter.Dates)
        return lng::Other("Period").text() + ": " + FormatDate(dates->from) + " - " + FormatDate(dates->to);
    QStringList facts;
    for (const report::Fact& fact : report::PeriodLine(query.period))
        facts << fact.label + ": " + fact.value;
    return facts.join(", ");
}

/// The database compares texts so: blanks at the end count for nothing, those at the start do.
QStringView WithoutTrailingBlanks(QStringView text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

bool TextCriterion::matches(const QString& value) const {
    return text.isEmpty() ||
           (partial ? value.contains(text, Qt::CaseInsensitive) : WithoutTrailingBlanks(value) == text);
}

bool TJizdyFiltrParams::Active() const {
    const auto isSet = [](const TextCriterion* criterion) { return !criterion->text.isEmpty(); };
    return Dates || Type || Driver.id > 0 || Customer.id > 0 ||
           std::ranges::any_of(std::array{&Origin, &Via, &Destination, &Purpose, &Note}, isSet);
}

bool LogbookQuery::matches(const TJizda& trip) const {
    const auto is = [](const LookupItem& wanted, int id) { return wanted.id <= 0 || wanted.id == id; };
    const bool inTime = filter.Dates
                            ? trip.Departure.date() <= filter.Dates->to && trip.Arrival.date() >= filter.Dates->from
                            : period.contains(trip.Departure.date());
    return inTime && (!filter.Type || filter.Type == trip.Type) && is(filter.Driver, trip.DriverId) &&
           is(filter.Customer, trip.CustomerId) && filter.Origin.matches(trip.Origin) && filter.Via.matches(trip.Via) &&
           filter.Destination.matches(trip.Destination) && filter.Purpose.matches(trip.Purpose) &&
           filter.Note.matches(trip.Note) && Mentions(trip, SearchText);
}

QString BuildFilterDescription(const LogbookQuery& query) {
    if (!query.IsFiltered())
        return {};
    const TJizdyFiltrParams& filter = query.filter;
    QStringList criteria{PeriodDescription(query)};
    const auto add = [&](const QString& caption, const QString& value) {
        if (!value.isEmpty())
            criteria << caption + ' ' + value;
    };
    add(lng::Dialogs("dlgRBEFrom"), filter.Origin.text);
    add(lng::Dialogs("dlgRBEOver"), filter.Via.text);
    add(lng::Dialogs("dlgRBETo"), filter.Destination.text);
    add(lng::Dialogs("dlgRBEPurpose"), filter.Purpose.text);
    add(lng::Dialogs("dlgRBETripCtg"), filter.Type ? TripTypeName(*filter.Type) : QString());
    add(lng::Dialogs("dlgRBENote"), filter.Note.text);
    if (filter.Driver.id > 0)
        criteria << lng::Dialogs("dlgRBEDriver").text() + ' ' + filter.Driver.name;
    if (filter.Customer.id > 0)
        criteria << lng::Dialogs("dlgRBECustomer").text() + ' ' + filter.Customer.name;
    add(lng::Dialogs("dlgRBSearchFor"), query.SearchText);
    if (query.AnomaliesOnly)
        criteria << lng::Dialogs("dlgRBAnomaliesFilterName");
    return criteria.join("; ");
}

} // namespace karvon
