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
    return {.VehicleId = logbook.vehicleId,
            .DateFrom = logbook.period.from,
            .DateTo = logbook.period.to,
            .Today = logbook.today,
            .AllowFutureDates = true,
            .Country = logbook.jurisdiction,
            .DeviationPct = logbook.deviationPercent};
}

void TakeFromAnchors(ExaminedLogbook& logbook, const TReconConfig& found, const QString& savedHomeBase) {
    const double stated = logbook.fuel.statedConsumption;
    logbook.referenceConsumption = stated > 0 ? stated : found.RatedConsumption;
    for (const QString& place : {found.HomeBase.trimmed(), savedHomeBase.trimmed()}) {
        if (IsRealHomeBase(place))
            logbook.homeBase = place;
    }
}

void ReportAnchors(const AnchorChain& chain, const QSet<int>& reportedTrips, TLogbookValidationItems& findings) {
    for (const TReconAnchor& anchor : chain.Anchors) {
        const bool isTrip = anchor.Kind == AnchorKind::ExistingTrip;
        if (!anchor.Checked || !anchor.HasError() || (isTrip && reportedTrips.contains(anchor.SourceId)))
            continue;
        const FindingKind kind = isTrip                                  ? FindingKind::Trip
                                 : anchor.Kind == AnchorKind::Refuelling ? FindingKind::Refuelling
                                                                         : FindingKind::Vehicle;
        const int recordId = kind == FindingKind::Vehicle ? chain.Config.VehicleId : anchor.SourceId;
        FindingSink{findings, kind, recordId, anchor.day()}.error(QString(anchor.ErrorText).replace('\n', "; "));
    }
}

} // namespace

TLogbookValidator TLogbookValidator::Validate(db::Transaction& tx, int vehicleId, DateRange period,
                                              const ValidationSettings& settings) {
    TLogbookValidator result;
    if (vehicleId <= 0 || period.to < period.from)
        return result;

    VehicleRecords records = LoadVehicleRecords(tx, vehicleId);
    ExaminedLogbook logbook = LoadExaminedLogbook(tx, vehicleId, period, records, settings);
    const AnchorChain anchors = AnchorsFrom(std::move(records), ConfigOf(logbook));
    TakeFromAnchors(logbook, anchors.Config, settings.savedHomeBase);

    TLogbookValidationItems& findings = result.Items;
    ReportAnchors(anchors, CheckTripSequence(logbook, findings), findings);
    CheckTripDates(logbook, findings);
    CheckRefuellingRecords(logbook, findings);
    CheckTripContents(logbook, findings);
    CheckRefuellingsAgainstTrips(logbook, findings);
    CheckFuelPrices(logbook, findings);
    CheckFuelAgainstDistance(logbook, findings);

    ExchangeSort(findings, [](const TLogbookValidationItem& left, const TLogbookValidationItem& right) {
        return std::tie(left.Severity, left.Date) < std::tie(right.Severity, right.Date);
    });
    result.ErrorCount = static_cast<int>(std::ranges::count_if(findings, &TLogbookValidationItem::isError));
    result.WarningCount = static_cast<int>(findings.size()) - result.ErrorCount;
    return result;
}

QString TLogbookValidator::summary() const {
    return Items.empty() ? lng::Dialogs("dlgValNoIssues").text()
                         : lng::Dialogs("dlgValSummaryFmt").format(ErrorCount, WarningCount);
}

} // namespace karvon
