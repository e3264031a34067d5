/*
 * Checks one vehicle's logbook by loading its records once and passing them through a series of
 * checks that all append to the same list of findings. The anchors built from the records serve
 * twice: they supply the home base and consumption that the logbook still needs, and their own
 * errors become findings. The list is then sorted and counted.
 */
#include "reconstruction/validation/validator.h"

#include "foundation/common/exchange_sort.h"
#include "foundation/lang/texts.h"
#include "reconstruction/anchor_loading.h"
#include "reconstruction/home_base.h"
#include "reconstruction/validation/consumption_checks.h"
#include "reconstruction/validation/refuelling_checks.h"
#include "reconstruction/validation/trip_checks.h"

namespace karvon {
namespace {

TReconConfig ConfigOf(const ExaminedLogbook& logbook) {
    return {.vehicleId = logbook.vehicleId,
            .dateFrom = logbook.period.from,
            .dateTo = logbook.period.to,
            .today = logbook.today,
            .allowFutureDates = true,
            .country = logbook.jurisdiction,
            .deviationPct = logbook.deviationPercent};
}

void TakeFromAnchors(ExaminedLogbook& logbook, const TReconConfig& found, const QString& savedHomeBase) {
    const double stated = logbook.fuel.statedConsumption;
    // The stated consumption wins when it is above zero; otherwise the rated one found with the
    // anchors is used.
    logbook.referenceConsumption = stated > 0 ? stated : found.ratedConsumption;
    // The last usable place wins, so the saved home base overrides the found one. If neither is
    // real, the logbook keeps what it had.
    for (const QString& place : {found.homeBase.trimmed(), savedHomeBase.trimmed()}) {
        if (IsRealHomeBase(place))
            logbook.homeBase = place;
    }
}

void ReportAnchors(const AnchorChain& chain, const QSet<int>& reportedTrips, TLogbookValidationItems& findings) {
    for (const TReconAnchor& anchor : chain.anchors) {
        const bool isTrip = anchor.kind == AnchorKind::ExistingTrip;
        // The ids of reported trips are compared only with trip anchors, since a refuelling or
        // workshop visit may bear the same number in its own table.
        if (!anchor.checked || !anchor.hasError() || (isTrip && reportedTrips.contains(anchor.sourceId)))
            continue;
        const FindingKind kind = isTrip                                  ? FindingKind::Trip
                                 : anchor.kind == AnchorKind::Refuelling ? FindingKind::Refuelling
                                                                         : FindingKind::Vehicle;
        // Anchors that are neither trips nor refuellings, such as workshop visits and odometer
        // exchanges, are reported under the vehicle and carry its id.
        const int recordId = kind == FindingKind::Vehicle ? chain.config.vehicleId : anchor.sourceId;
        // A finding takes one row, so the lines of the error text are joined: two lines "a" and
        // "b" become "a; b".
        FindingSink{findings, kind, recordId, anchor.day()}.error(QString(anchor.errorText).replace('\n', "; "));
    }
}

} // namespace

TLogbookValidator TLogbookValidator::validate(db::Transaction& tx, int vehicleId, DateRange period,
                                              const ValidationSettings& settings) {
    TLogbookValidator result;
    if (vehicleId <= 0 || period.to < period.from)
        return result;

    TripAllowances allowances;
    VehicleRecords records = LoadVehicleRecords(tx, vehicleId, allowances.columns());
    ExaminedLogbook logbook = LoadExaminedLogbook(tx, vehicleId, period, records, allowances, settings);
    // The records are moved away here, so whatever reads them has to come before.
    const AnchorChain anchors = AnchorsFrom(std::move(records), ConfigOf(logbook));
    // Completes the logbook, and therefore precedes the checks, which all receive it.
    TakeFromAnchors(logbook, anchors.config, settings.savedHomeBase);

    TLogbookValidationItems& findings = result.items;
    // The argument is evaluated before the call, so the trip sequence is checked first and
    // ReportAnchors knows which trips to leave out.
    ReportAnchors(anchors, CheckTripSequence(logbook, findings), findings);
    CheckTripDates(logbook, findings);
    CheckRefuellingRecords(logbook, findings);
    CheckTripContents(logbook, findings);
    CheckRefuellingsAgainstTrips(logbook, findings);
    CheckFuelPrices(logbook, findings);
    CheckFuelAgainstDistance(logbook, findings);

    ExchangeSort(findings, [](const TLogbookValidationItem& left, const TLogbookValidationItem& right) {
        return std::tie(left.severity, left.date) < std::tie(right.severity, right.date);
    });
    result.errorCount = static_cast<int>(std::ranges::count_if(findings, &TLogbookValidationItem::isError));
    result.warningCount = static_cast<int>(findings.size()) - result.errorCount;
    return result;
}

QString TLogbookValidator::summary() const {
    return items.empty() ? lng::Dialogs("dlgValNoIssues").text()
                         : lng::Dialogs("dlgValSummaryFmt").format(errorCount, warningCount);
}

} // namespace karvon
