#include "trips/ui/logbook_columns.h"

#include "foundation/lang/texts.h"
#include "trips/logbook_report.h"
#include "ui/colors.h"

namespace karvon {
namespace {

enum MarkedColumn { Departure = 0, Arrival = 1, Origin = 2, Destination = 3, OdoStart = 10, OdoEnd = 11 };

QString MomentText(const QDateTime& moment) {
    const QString day = FormatDate(moment.date());
    return moment.time() > QTime(0, 0) ? day + moment.time().toString(u" HH:mm:ss") : day;
}

HeadingCell KmSum(const RowGroup& group, const std::vector<TJizda>& trips) {
    const double km = group.sum(trips, &TJizda::CountedDistance);
    return {FormatNumber(km), km, {.text = colors::MutedText}};
}

TripAnomalies AnomaliesShownIn(int column) {
    using enum TripAnomaly;
    switch (column) {
    case Departure:
    case Arrival:
        return TimeOverlap | OutsideOwnership;
    case Origin:
    case Destination:
        return PlaceMismatch;
    case OdoStart:
    case OdoEnd:
        return OdometerGap | OdometerOverlap | RefuellingConflict | InvalidTrip;
    default:
        return {};
    }
}

} // namespace

Columns<TJizda> LogbookColumns(LogbookShape shape) {
    return {
        {lng::Other("ColDepDate"), shape == LogbookShape::Tree ? 180 : 130, &TJizda::Departure, MomentText},
        {lng::Other("ColArrDate"), 130, &TJizda::Arrival, MomentText},
        {lng::Other("ColFrom"), 130, &TJizda::Origin},
        {lng::Other("ColTo"), 130, &TJizda::Destination},
        {lng::Other("ColOver"), 120, &TJizda::Via},
        {lng::Other("ColDriver"), 100, &TJizda::DriverName},
        {lng::Other("ColCustomer"), 120, &TJizda::CustomerText},
        {lng::Other("ColPurpose"), 220, &TJizda::Purpose},
        {lng::Other("ColTripCtg"), 100, &TJizda::TripTypeText},
        {lng::Other("ColNote"), 160, &TJizda::Note},
        {lng::Other("ColOdoStart"), 100, &TJizda::OdoStart},
        {lng::Other("ColOdoEnd"), 100, &TJizda::OdoEnd},
        Column<TJizda>(TripDistanceCaption(), 75, &TJizda::Distance).onHeadings(KmSum),
    };
}

CellStyle LogbookCellStyle(const TJizda& trip, int column) {
    if (!trip.HasAnomaly())
        return {};
    const bool warning = trip.AnomalyIsWarning;
    CellStyle style{.background = warning ? colors::WarningRow : colors::ErrorRow};
    if (trip.AnomalyFlags.testAnyFlags(AnomaliesShownIn(column))) {
        style.text = warning ? colors::WarningText : colors::ErrorText;
        style.bold = !warning;
    }
    return style;
}

} // namespace karvon
