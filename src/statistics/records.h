#pragma once

#include "foundation/db/transaction.h"
#include "foundation/vehicle_rules/vehicle_history.h"
#include "statistics/result.h"

#include <QHash>

// The rows that the statistics are made from, with no more columns than they need. A missing number reads as 0, a
// missing VAT rate as the default one, which the caller reads from the settings once.
namespace karvon::stats {

/// By name, decommissioned ones included.
std::vector<TAutoZaklad> LoadVehicles(db::Transaction& tx);

/// The names that records refer to by id.
struct Names {
    QHash<int, QString> stations;
    QHash<int, QString> categories;
    QHash<int, QString> drivers;
};
Names LoadNames(db::Transaction& tx);

/// All of them, since distances and cycles reach back before any period. A missing VAT rate reads as `defaultVatRate`.
std::vector<TCarEvent> LoadRefuellings(db::Transaction& tx, int vehicleId, int defaultVatRate);

struct Trip {
    DatedReading start;
    DatedReading end; ///< On the day of the start when no arrival is stored.
    int minutes = 0;
    bool business = false;
    double allowance = 0;
    int driverId = 0;
};

/// Those that depart in the period, in no order.
std::vector<Trip> LoadTrips(db::Transaction& tx, int vehicleId, std::optional<DateRange> period, StatTripKind kind);

/// Besides the trips that depart in the period, in no order, those whose readings the tyres' kilometres in it need:
/// the trips of the latest day before it with a reading, where the count sets out from, and those that arrive in it
/// from outside. Other trips change nothing.
std::vector<Trip> LoadTripsAroundPeriod(db::Transaction& tx, int vehicleId, DateRange period);

struct Expense {
    QDate date;
    double amount = 0; ///< With or without VAT, as asked.
    int categoryId = 0;
    bool forRepair = false;
};

/// By date. A missing VAT rate reads as `defaultVatRate`.
std::vector<Expense> LoadExpenses(db::Transaction& tx, int vehicleId, const TStatParams& params, int defaultVatRate);

int CountRepairs(db::Transaction& tx, int vehicleId, std::optional<DateRange> period);

struct Income {
    QDate date;
    double amount = 0;
};
std::vector<Income> LoadIncomes(db::Transaction& tx, int vehicleId, std::optional<DateRange> period);

/// Loyalty points belong to no vehicle and no period.
std::vector<TStatVernostProgramItem> LoadLoyaltyPoints(db::Transaction& tx);

} // namespace karvon::stats
