/*
 * Decides whether a loaded trip belongs to a logbook query, and puts the same query into words for
 * reports. Both halves give the filter's own dates precedence over the main window's period and
 * take an empty text or an id of 0 as no criterion. A new criterion therefore has to be added to
 * the matching, to `active` and to the description alike, or a report would describe other trips
 * than it lists.
 */
#include "trips/logbook_filter.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "report/captions.h"

namespace karvon {
namespace {

bool Mentions(const TJizda& trip, const QString& text) {
    return text.isEmpty() ||
           std::ranges::any_of(std::array{&trip.origin, &trip.destination, &trip.via, &trip.purpose, &trip.note},
                               [&](const QString* value) { return value->contains(text, Qt::CaseInsensitive); });
}

// Follows the same precedence as `LogbookQuery::matches`. The facts of a period are joined by
// commas, as semicolons separate the criteria.
QString PeriodDescription(const LogbookQuery& query) {
    if (const std::optional<DateRange>& dates = query.filter.dates)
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
    // Partial text ignores letter case, whole text does not: "brno" in part finds "Brno-venkov",
    // while "Brno" as a whole finds "Brno  " but neither "brno" nor " Brno".
    return text.isEmpty() ||
           (partial ? value.contains(text, Qt::CaseInsensitive) : WithoutTrailingBlanks(value) == text);
}

bool TJizdyFiltrParams::active() const {
    // The text alone decides; `partial` with an empty text narrows nothing.
    const auto isSet = [](const TextCriterion* criterion) { return !criterion->text.isEmpty(); };
    return dates || type || driver.id > 0 || customer.id > 0 ||
           std::ranges::any_of(std::array{&origin, &via, &destination, &purpose, &note}, isSet);
}

bool LogbookQuery::matches(const TJizda& trip) const {
    const auto is = [](const LookupItem& wanted, int id) { return wanted.id <= 0 || wanted.id == id; };
    // The filter's dates take any trip that touches them, the period only one that departs in it.
    // A trip from 31 January to 1 February is found by the dates 1 to 28 February, but not by the
    // period of February.
    const bool inTime = filter.dates
                            ? trip.departure.date() <= filter.dates->to && trip.arrival.date() >= filter.dates->from
                            : period.contains(trip.departure.date());
    return inTime && (!filter.type || filter.type == trip.type) && is(filter.driver, trip.driverId) &&
           is(filter.customer, trip.customerId) && filter.origin.matches(trip.origin) && filter.via.matches(trip.via) &&
           filter.destination.matches(trip.destination) && filter.purpose.matches(trip.purpose) &&
           filter.note.matches(trip.note) && Mentions(trip, searchText);
}

QString BuildFilterDescription(const LogbookQuery& query) {
    if (!query.isFiltered())
        return {};
    const TJizdyFiltrParams& filter = query.filter;
    // The period comes first even when only the search text or the anomalies narrow the logbook,
    // since a filtered report prints this line in place of the period's own.
    QStringList criteria{PeriodDescription(query)};
    const auto add = [&](const QString& caption, const QString& value) {
        if (!value.isEmpty())
            criteria << caption + ' ' + value;
    };
    add(lng::Dialogs("dlgRBEFrom"), filter.origin.text);
    add(lng::Dialogs("dlgRBEOver"), filter.via.text);
    add(lng::Dialogs("dlgRBETo"), filter.destination.text);
    add(lng::Dialogs("dlgRBEPurpose"), filter.purpose.text);
    add(lng::Dialogs("dlgRBETripCtg"), filter.type ? TripTypeName(*filter.type) : QString());
    add(lng::Dialogs("dlgRBENote"), filter.note.text);
    // The id decides, as in matching, so a chosen driver is listed even if the name is empty, and
    // a name without an id is not.
    if (filter.driver.id > 0)
        criteria << lng::Dialogs("dlgRBEDriver").text() + ' ' + filter.driver.name;
    if (filter.customer.id > 0)
        criteria << lng::Dialogs("dlgRBECustomer").text() + ' ' + filter.customer.name;
    add(lng::Dialogs("dlgRBSearchFor"), query.searchText);
    if (query.anomaliesOnly)
        criteria << lng::Dialogs("dlgRBAnomaliesFilterName");
    return criteria.join("; ");
}

} // namespace karvon
