#pragma once

#include "foundation/common/lookup.h"
#include "foundation/db/transaction.h"
#include "trips/rates/compensation.h"

namespace karvon {

// What the logbook's columns hold.
inline constexpr int TripPlaceLength = 50;
inline constexpr int TripTextLength = 200;

/// As stored in `jizdy.typ_jizdy`.
enum class TripType { Private, Business };

/// Empty for a stored code that is neither.
QString TripTypeName(TripType type);

/// In the order of the enumeration.
QStringList TripTypeNames();

/// One incidental expense of a trip, such as parking.
struct TVedlejsiVydajPolozka {
    QString description;
    double amount = 0;

    bool operator==(const TVedlejsiVydajPolozka&) const = default;
};

using Incidentals = std::vector<TVedlejsiVydajPolozka>;

/// The travel allowance of a trip with all that it was worked out from.
struct TripAllowance {
    CompensationType type = CompensationType::PerDiemNone;
    FuelPriceSource fuelPriceSource = FuelPriceSource::FuelSrcDecree;
    QString travelOrder;
    int freeMeals = 0; ///< See `PackProvidedMeals`.
    double perKmRate = 0;
    double fuelPrice = 0;
    double consumption = 0;
    double perDiem = 0;
    double incidentals = 0; ///< The sum of `items` when there are any.
    Incidentals items;
    double total = 0;

    bool operator==(const TripAllowance&) const = default;
};

/// A trip of the logbook. Its moments are in the form of `WallTime`.
struct Trip {
    int id = 0; ///< 0 for a new one.
    int vehicleId = 0;
    QDateTime departure;
    QDateTime arrival;
    std::optional<int> startOdometer; ///< A reading is missing only while it has not been typed yet.
    std::optional<int> endOdometer;
    QString from;
    QString via;
    QString to;
    QString purpose;
    QString note;
    TripType type = TripType::Business;
    LookupItem driver;
    LookupItem customer;
    TripAllowance allowance;
    int batchId = 0; ///< The reconstruction that generated the trip; 0 for one entered or edited by hand.

    /// Never negative.
    int distance() const { return std::max(endOdometer.value_or(0) - startOdometer.value_or(0), 0); }
};

/// A business trip that starts now, at the end reading of the trip `afterTripId`, or else of the vehicle's latest.
Trip ProposeTrip(db::Transaction& tx, int vehicleId, int afterTripId = 0);

/// A new trip of the vehicle like `source`, without its travel order.
Trip CopyOfTrip(Trip source, int vehicleId);

/// The way back from `source`: it starts where and when that ended, and takes as long.
Trip ReturnOfTrip(const Trip& source, int vehicleId);

std::optional<Trip> LoadTrip(db::Transaction& tx, int id);

/// Inserts or updates the trip with its incidental expenses, unchecked, and returns its id. Amounts that the trip's
/// type and allowance type do not call for are stored as 0.
int SaveTrip(db::Transaction& tx, const Trip& trip);
void DeleteTrips(db::Transaction& tx, const std::vector<int>& ids);

/// What a bulk edit writes; a member without a value stays as it is.
struct TripChanges {
    std::optional<QString> from;
    std::optional<QString> via;
    std::optional<QString> to;
    std::optional<QString> purpose;
    std::optional<QString> note;
    std::optional<TripType> type;  ///< A trip made private loses its allowance.
    std::optional<int> customerId; ///< 0 removes the customer,
    std::optional<int> driverId;   ///< or the driver.

    bool operator==(const TripChanges&) const = default;
};

/// Writes the changes, if any, and takes the trip out of its batch.
void ChangeTrip(db::Transaction& tx, int id, const TripChanges& changes);

} // namespace karvon
