/*
 * Derives what the user is told about a proposal: the warnings of each row, the totals and the
 * combined remarks. CollectWarnings checks all rows together, then builds each row's text from the
 * anomalies, the pace and the warnings that may be overlooked. RecountTotals counts those results,
 * so it has to run after CollectWarnings to be up to date.
 */
#include "reconstruction/proposal_review.h"

#include "foundation/lang/texts.h"
#include "reconstruction/validation/trip_pace.h"

namespace karvon {
namespace {

// The limit itself is still accepted: a circuit of 60 km gives no warning, one of 61 km does.
constexpr int LongLocalTripKm = 60;

QStringList IgnorableWarnings(const TReconTripPreview& row, const QString& previousDestination) {
    QStringList warnings;
    if (row.nonWorkday)
        warnings << lng::Dialogs("dlgReconNonWorkdayTripWarn");
    // A blank place on either side says nothing about a break in the route, so it gives no
    // warning; the first row has no previous destination.
    if (!IsBlank(previousDestination) && !IsBlank(row.fromPlace) && !SameText(previousDestination, row.fromPlace))
        warnings << lng::Dialogs("dlgReconGeoMismatch").format(previousDestination.trimmed(), row.fromPlace.trimmed());
    if (!row.existing && row.business && row.isCircuit() && row.km() > LongLocalTripKm)
        warnings << lng::Dialogs("dlgReconLongLocalTripWarn").format(row.km(), LongLocalTripKm);
    return warnings;
}

} // namespace

void CollectWarnings(Proposal& proposal, const AnchorChain& chain) {
    std::vector<TJizdaKontrolaVstup> trips;
    // One entry goes in for each row, in the same order, because the results are read back below
    // by the row's index. The numbers start at 1.
    for (const TReconTripPreview& row : proposal)
        trips.push_back({static_cast<int>(trips.size()) + 1, row.departure, row.arrival, row.odoStart, row.odoEnd});
    const auto anomalies = CheckTripAnomalies(trips, chain.refuelInputs, chain.exchangeInputs, {.checkGaps = true});

    for (size_t index = 0; index < proposal.size(); ++index) {
        TReconTripPreview& row = proposal[index];
        QStringList warnings;
        if (anomalies[index].problem)
            warnings << anomalies[index].zprava;
        // The logbook check finds these once the trip is saved, whatever the user chose to overlook here.
        if (!row.existing)
            warnings << PaceWarning(row.km(), row.departure, row.arrival);
        // The previous row's destination is used even when that row belongs to another gap or is
        // an existing trip.
        if (!row.ignoreWarnings)
            warnings << IgnorableWarnings(row, index > 0 ? proposal[index - 1].toPlace : QString());
        warnings.removeAll(QString());
        // The text is replaced, not extended, so repeated calls do not pile up warnings.
        row.warningsText = warnings.join('\n');
    }
}

ProposalTotals RecountTotals(const Proposal& proposal) {
    ProposalTotals totals;
    for (const TReconTripPreview& row : proposal) {
        ++(row.existing ? totals.existing : totals.proposed);
        (row.business ? totals.businessKm : totals.privateKm) += std::max(row.km(), 0);
        totals.warningCount += row.hasWarnings();
        totals.fuelWarningCount += row.fuelWarning();
    }
    return totals;
}

QString RemarksOn(const TReconTripPreview& row) {
    QStringList remarks{row.warningsText, row.fuelWarningText, row.note.trimmed()};
    remarks.removeAll(QString());
    // Dropping carriage returns leaves a plain line feed between lines, also where the note was
    // typed with both.
    return remarks.join('\n').remove('\r');
}

} // namespace karvon
