#include "reconstruction/proposal_review.h"

#include "foundation/lang/texts.h"

namespace karvon {
namespace {

constexpr int LongLocalTripKm = 60;

QStringList IgnorableWarnings(const TReconTripPreview& row, const QString& previousDestination) {
    QStringList warnings;
    if (row.NonWorkday)
        warnings << lng::Dialogs("dlgReconNonWorkdayTripWarn");
    if (!IsBlank(previousDestination) && !IsBlank(row.FromPlace) && !SameText(previousDestination, row.FromPlace))
        warnings << lng::Dialogs("dlgReconGeoMismatch").format(previousDestination.trimmed(), row.FromPlace.trimmed());
    if (!row.Existing && row.Business && row.isCircuit() && row.km() > LongLocalTripKm)
        warnings << lng::Dialogs("dlgReconLongLocalTripWarn").format(row.km(), LongLocalTripKm);
    return warnings;
}

} // namespace

void CollectWarnings(Proposal& proposal, const AnchorChain& chain) {
    std::vector<TJizdaKontrolaVstup> trips;
    for (const TReconTripPreview& row : proposal)
        trips.push_back({static_cast<int>(trips.size()) + 1, row.Departure, row.Arrival, row.OdoStart, row.OdoEnd});
    const auto anomalies = CheckTripAnomalies(trips, chain.RefuelInputs, chain.ExchangeInputs, {.checkGaps = true});

    for (size_t index = 0; index < proposal.size(); ++index) {
        TReconTripPreview& row = proposal[index];
        QStringList warnings;
        if (anomalies[index].Problem)
            warnings << anomalies[index].Zprava;
        if (!row.IgnoreWarnings)
            warnings << IgnorableWarnings(row, index > 0 ? proposal[index - 1].ToPlace : QString());
        row.WarningsText = warnings.join('\n');
    }
}

ProposalTotals RecountTotals(const Proposal& proposal) {
    ProposalTotals totals;
    for (const TReconTripPreview& row : proposal) {
        ++(row.Existing ? totals.Existing : totals.Proposed);
        (row.Business ? totals.BusinessKm : totals.PrivateKm) += std::max(row.km(), 0);
        totals.WarningCount += row.HasWarnings();
        totals.FuelWarningCount += row.FuelWarning();
    }
    return totals;
}

QString RemarksOn(const TReconTripPreview& row) {
    QStringList remarks{row.WarningsText, row.FuelWarningText, row.Note.trimmed()};
    remarks.removeAll(QString());
    return remarks.join('\n').remove('\r');
}

} // namespace karvon
