#pragma once

#include "statistics/tax/dataset.h"

// What the fuel mode lets the taxpayer claim.
namespace karvon::tax {

struct ClaimedAmount {
    QString label;
    double amount = 0;
};

/// The rule that applies, and the amounts that follow from it, if any.
struct Claim {
    QString note;
    std::vector<ClaimedAmount> amounts;
};

/// The rule in words; empty when costs are claimed in full.
QString FuelModeNote(const TTaxVehicleDataset& data, const TTaxExportOptions& options);

// Nothing when costs are claimed in full, when there are none, or when there is no distance to take a share of.
std::optional<Claim> FuelClaim(const TTaxVehicleDataset& data, const TTaxExportOptions& options);
std::optional<Claim> ExpenseClaim(const TTaxVehicleDataset& data, const TTaxExportOptions& options);

} // namespace karvon::tax
