#pragma once

#include "statistics/tax/vehicle_info.h"

#include <map>

// What the tax office would object to, found before the pack is made.
namespace karvon::tax {

struct TTaxPreflightItem {
    int vehicleId = 0;
    QString vehicleCaption;
    bool missingPlate = false;
    bool missingVin = false;
    bool missingNormConsumption = false;
    int odometerIssueCount = 0;
    int tripsWithoutPurpose = 0;
    int foreignVatRefuels = 0;
    QDate periodLockDate; ///< Invalid while no period is closed.

    bool hasTripProblems() const { return odometerIssueCount > 0 || tripsWithoutPurpose > 0; }
};
using TTaxPreflightList = std::vector<TTaxPreflightItem>;

/// Checks vehicles and keeps each result, so that ticking one more vehicle of a fleet checks only that one.
class PreflightChecker {
public:
    /// In the order given, without vehicles that do not exist.
    TTaxPreflightList preflight(db::Connection& db, const std::vector<int>& vehicleIds, DateRange dates);
    void forget() { known_.clear(); }

private:
    std::map<std::tuple<int, QDate, QDate>, std::optional<TTaxPreflightItem>> known_;
};

/// The problems of all vehicles, or that there are none; then which periods are closed.
QStringList PreflightLines(const TTaxPreflightList& items, bool vatPayer);

/// The first vehicle with a problem that the logbook validation can show.
std::optional<int> FirstVehicleToValidate(const TTaxPreflightList& items, bool vatPayer);

/// What to ask before an export; nothing when no problem touches the chosen reports.
std::optional<QString> PreflightQuestion(const TTaxPreflightList& items, const TTaxExportOptions& options);

} // namespace karvon::tax
