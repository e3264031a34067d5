/*
 * Turns trips into a report for paper, PDF, spreadsheet or text export. The format, and on paper
 * also the print mode, selects a list of fields with widths; each field then becomes a column that
 * knows how to read its value from a trip. The finished layout fills the report with the rows, the
 * outline and a flag for each trip's anomalies. The order of the field list is the order of the
 * columns.
 */
#include "trips/logbook_report.h"

#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "report/captions.h"

namespace karvon {
namespace {

using namespace report;

// The order here is the column order of the formats that take every field. `Distance` has to stay
// last and the values without gaps, because `EveryField` counts from 0 up to it.
enum class Field {
    Departure,
    Arrival,
    Origin,
    Destination,
    Via,
    Driver,
    Customer,
    Purpose,
    Type,
    Note,
    Start,
    End,
    Distance,
};

/// On paper a width is per cent of the page, and a column without one takes the rest.
struct FieldWidth {
    Field field;
    // 0 stands for no width given.
    double width = 0;
};

constexpr double SheetColumnWidth = 18;

std::vector<FieldWidth> EveryField(double width) {
    std::vector<FieldWidth> fields;
    for (int field = 0; field <= static_cast<int>(Field::Distance); ++field)
        fields.push_back({static_cast<Field>(field), width});
    return fields;
}

// The print mode matters only for `Format::Print`; the other formats have one fixed set of columns
// each.
std::vector<FieldWidth> FieldsOf(Format format, PrintMode mode) {
    using enum Field;
    // These widths add up to exactly 100, so widening one column means narrowing another.
    if (format == Format::Pdf) {
        return {{Departure, 9}, {Origin, 14}, {Destination, 14}, {Purpose, 19}, {Driver, 11},
                {Customer, 10}, {Start, 8},   {End, 8},          {Distance, 7}};
    }
    if (format != Format::Print)
        return EveryField(format == Format::Xlsx ? SheetColumnWidth : 0);
    // The given widths make 92, which leaves 8 per cent for the distance.
    if (mode == PrintMode::Standard)
        return {{Departure, 13}, {Origin, 18}, {Destination, 18}, {Purpose, 25}, {Start, 9}, {End, 9}, {Distance}};
    // The given widths make 89, so the note gets the remaining 11 per cent.
    if (mode == PrintMode::Detail) {
        return {{Departure, 10}, {Origin, 13},  {Destination, 13}, {Purpose, 16}, {Start, 7},
                {End, 7},        {Distance, 6}, {Driver, 9},       {Type, 8},     {Note}};
    }
    // Any mode not handled so far ends here, and all but `DriverAndType` print customer and note.
    // The second column has no width and takes what the others leave, 11 per cent.
    const auto [first, second] = mode == PrintMode::DriverAndType ? std::pair(Driver, Type) : std::pair(Customer, Note);
    return {{Departure, 11}, {Origin, 14},  {Destination, 14}, {Purpose, 18}, {Start, 7},
            {End, 7},        {Distance, 7}, {first, 11},       {second}};
}

bool IsPaged(Format format) {
    return format == Format::Pdf || format == Format::Print;
}

Cell DepartureCell(const TJizda& trip, Format format) {
    // PDF shows the day alone. Print leaves out the time only at exactly 0:00, so a departure at
    // 8:30 keeps it; the other formats keep even midnight.
    const bool dayOnly = format == Format::Pdf || (format == Format::Print && trip.departure.time() == QTime(0, 0));
    return dayOnly ? Cell(trip.departure.date()) : Cell(trip.departure);
}

void AddField(Layout<TJizda>& layout, Field field, double width, Format format) {
    // `value` may be a data member or a method without arguments, such as `customerText`.
    const auto text = [&](TextKey caption, auto value) { layout.add(TextColumn(caption, width), value); };
    const auto reading = [&](TextKey caption, int TJizda::*value) {
        // Readings lose their digit grouping only in CSV, whereas the distance loses it on pages
        // too.
        layout.add(NumberColumn(caption, 0, width).ungrouped(format == Format::Csv), value);
    };
    // A new field needs its case here, since one without a case would add no column and raise no
    // error at run time.
    switch (field) {
    case Field::Departure:
        return layout.add(DateColumn(lng::Other("ColDepDate"), width).centered(format == Format::Pdf),
                          [format](const TJizda& trip) { return DepartureCell(trip, format); });
    case Field::Arrival:
        return layout.add(DateColumn(lng::Other("ColArrDate"), width), &TJizda::arrival);
    case Field::Origin:
        return text(lng::Other("ColFrom"), &TJizda::origin);
    case Field::Destination:
        return text(lng::Other("ColTo"), &TJizda::destination);
    case Field::Via:
        return text(lng::Other("ColOver"), &TJizda::via);
    case Field::Driver:
        return text(lng::Other("ColDriver"), &TJizda::driverName);
    case Field::Customer:
        // Falls back on the company's name when the customer has none.
        return text(lng::Other("ColCustomer"), &TJizda::customerText);
    case Field::Purpose:
        return text(lng::Other("ColPurpose"), &TJizda::purpose);
    case Field::Type:
        return text(lng::Other("ColTripCtg"), &TJizda::tripTypeText);
    case Field::Note:
        return text(lng::Other("ColNote"), &TJizda::note);
    case Field::Start:
        return reading(lng::Other("ColOdoStart"), &TJizda::odoStart);
    case Field::End:
        return reading(lng::Other("ColOdoEnd"), &TJizda::odoEnd);
    case Field::Distance:
        // Takes the signed distance, not `countedDistance`: readings of 500 and 450 give -50, so
        // that a wrong trip shows in its row.
        return layout.add(
            NumberColumn(TripDistanceCaption(), 0, width).ungrouped(format == Format::Csv || IsPaged(format)).summed(),
            &TJizda::distance);
    }
}

// A warning means that all of the trip's anomalies are tolerated for its vehicle; a single other
// one makes it an error.
Flag FlagOf(const TJizda& trip) {
    return !trip.hasAnomaly() ? Flag::None : trip.anomalyIsWarning ? Flag::Warning : Flag::Error;
}

} // namespace

// Built from the captions of the columns that the modes add, so that a choice reads like the
// headings it brings.
QStringList TripPrintChoices() {
    return {lng::Other("ColDriver").text() + " + " + lng::Other("ColTripCtg").text(),
            lng::Other("ColCustomer").text() + " + " + lng::Other("ColNote").text(), lng::Other("Detail")};
}

QString TripDistanceCaption() {
    return WithUnit(lng::Other("ColDistance"), DistanceUnit());
}

// The query only words the heading and filter line; no trip is dropped here, so `trips` must
// already be what the query selects.
Report LogbookReport(const std::vector<TJizda>& trips, const Outline& outline, const LogbookQuery& query,
                     const QString& vehicleName, Format format, PrintMode mode) {
    // An unfiltered report prints the period's facts separately; a filtered one prints a single
    // description that begins with the period. The count of trips labels the totals only in paged
    // formats.
    const bool filtered = query.isFiltered();
    Report logbook{
        .title = lng::Dialogs("TripsFor").text() + ' ' + vehicleName.trimmed(),
        .headingSuffix = filtered ? FilteredSuffix() : QString(),
        .sheetName = vehicleName,
        .filterLines = {filtered ? FilterLine{{{}, BuildFilterDescription(query)}} : PeriodLine(query.period)},
        .totalsLabel = IsPaged(format) ? TotalWithCount(static_cast<int>(trips.size())) : QString(),
        .style = {.html = {.itemCount = true}, .pdf = {.fontSize = 8}}};

    Layout<TJizda> layout;
    for (const auto& [field, width] : FieldsOf(format, mode))
        AddField(layout, field, width, format);
    // Comes after the loop because the rows are filled by the columns added so far.
    layout.fill(logbook, trips, outline, FlagOf);
    return logbook;
}

} // namespace karvon
