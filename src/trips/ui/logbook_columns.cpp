/*
 * Defines the grid columns of the logbook and the colours of a trip with an anomaly.
 * LogbookColumns tags six of the columns with a MarkedColumn, and LogbookCellStyle reads the tag
 * back through AnomaliesShownIn to decide which cells of a coloured row stand out. A new kind of
 * anomaly therefore has to be added to AnomaliesShownIn to be marked in a cell; without that it
 * still colours the row.
 */
#include "trips/ui/logbook_columns.h"

#include "foundation/lang/texts.h"
#include "trips/logbook_report.h"
#include "ui/colors.h"

namespace karvon {
namespace {

/// The columns that show where a trip's anomaly lies.
enum class MarkedColumn { Departure, Arrival, Origin, Destination, OdoStart, OdoEnd };

// Midnight counts as a moment without a time, so 00:00:00 shows the date alone while 00:00:01
// shows both.
QString MomentText(const QDateTime& moment) {
    const QString day = FormatDate(moment.date());
    return moment.time() > QTime(0, 0) ? day + moment.time().toString(u" HH:mm:ss") : day;
}

HeadingCell KmSum(const RowGroup& group, const std::vector<TJizda>& trips) {
    const double km = group.sum(trips, &TJizda::countedDistance);
    return {FormatNumber(km), km, {.text = colors::MutedText}};
}

// Columns without a tag get the empty set, which matches no flag, so their cells keep the plain
// row colours.
TripAnomalies AnomaliesShownIn(const Column<TJizda>& column) {
    using enum TripAnomaly;
    using enum MarkedColumn;
    if (column.is(Departure) || column.is(Arrival))
        return TimeOverlap | OutsideOwnership;
    if (column.is(Origin) || column.is(Destination))
        return PlaceMismatch;
    if (column.is(OdoStart) || column.is(OdoEnd))
        return OdometerGap | OdometerOverlap | RefuellingConflict | InvalidTrip;
    return {};
}

} // namespace

Columns<TJizda> LogbookColumns(LogbookShape shape) {
    return {
        Column<TJizda>(lng::Other("ColDepDate"), shape == LogbookShape::Tree ? 180 : 130, &TJizda::departure,
                       MomentText)
            .marked(MarkedColumn::Departure),
        Column<TJizda>(lng::Other("ColArrDate"), 130, &TJizda::arrival, MomentText).marked(MarkedColumn::Arrival),
        Column<TJizda>(lng::Other("ColFrom"), 130, &TJizda::origin).marked(MarkedColumn::Origin),
        Column<TJizda>(lng::Other("ColTo"), 130, &TJizda::destination).marked(MarkedColumn::Destination),
        {lng::Other("ColOver"), 120, &TJizda::via},
        {lng::Other("ColDriver"), 100, &TJizda::driverName},
        {lng::Other("ColCustomer"), 120, &TJizda::customerText},
        {lng::Other("ColPurpose"), 220, &TJizda::purpose},
        {lng::Other("ColTripCtg"), 100, &TJizda::tripTypeText},
        {lng::Other("ColNote"), 160, &TJizda::note},
        Column<TJizda>(lng::Other("ColOdoStart"), 100, &TJizda::odoStart).marked(MarkedColumn::OdoStart),
        Column<TJizda>(lng::Other("ColOdoEnd"), 100, &TJizda::odoEnd).marked(MarkedColumn::OdoEnd),
        Column<TJizda>(TripDistanceCaption(), 75, &TJizda::distance).onHeadings(KmSum),
    };
}

CellStyle LogbookCellStyle(const TJizda& trip, const Column<TJizda>& column) {
    if (!trip.hasAnomaly())
        return {};
    const bool warning = trip.anomalyIsWarning;
    CellStyle style{.background = warning ? colors::WarningRow : colors::ErrorRow};
    // The text stands out where the trip's flags and those of the column overlap. A trip flagged
    // with just PlaceMismatch is marked in origin and destination; bold is kept for errors.
    if (trip.anomalyFlags.testAnyFlags(AnomaliesShownIn(column))) {
        style.text = warning ? colors::WarningText : colors::ErrorText;
        style.bold = !warning;
    }
    return style;
}

} // namespace karvon
