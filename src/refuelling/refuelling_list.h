#pragma once

#include "foundation/vehicle_rules/vehicle_history.h"
#include "refuelling/refuelling_filter.h"

namespace karvon {

enum class RefuelListMode { Plain, Filtered, VolumeCheck, ConsumptionCheck };

enum class RefuelMarker {
    None,
    Suspect,    ///< Found by the check in force.
    AboveLimit, ///< Consumes more than the limit of the settings.
};

/// A row of the refuelling list.
struct TTankovani {
    int id = 0;
    QDate date;
    int odometer = 0;
    double litres = 0;
    double unitPrice = 0; ///< Per litre.
    double totalPrice = 0;
    double netPrice = 0;
    int vatRate = 0;
    double consumption = 0; ///< 0 unless the row ends a span between full tanks.
    int distance = 0;       ///< Since the previous refuelling.
    QString driverName;
    QString note;
    QString city;
    RefuelMarker marker = RefuelMarker::None;
    bool beforeOdometerExchange = false;

    QString consumptionText() const;
    QString distanceText() const;
    QString odometerText() const; ///< Empty for a refuelling stored without a reading.

    bool operator==(const TTankovani&) const = default;
};

struct RefuellingQuery {
    int vehicleId = 0;
    Period period;
    RefuelListMode mode = RefuelListMode::Plain;
    TTankovaniFiltrParams filter; ///< Applies in the filtered mode only.
};

struct RefuellingTotals {
    double litres = 0;
    double price = 0;
    double netPrice = 0;
    qint64 distance = 0;

    double pricePerLitre() const { return litres > 0 ? price / litres : 0; }
};

/// Consumption, the average and each row's distance come from the whole history, whichever rows are listed.
struct RefuellingList {
    RefuellingQuery query;
    std::vector<TTankovani> rows; ///< Oldest first.
    RefuellingTotals totals;
    double averageConsumption = 0;
    int tankVolume = 0;       ///< The threshold of the volume check.
    int deviationPercent = 0; ///< The tolerance of the consumption check.
};

/// What a vehicle's list is worked out from. A page keeps it, so that a change reads only the refuellings it names.
struct RefuellingSource {
    /// The VAT of refuellings stored before it was recorded: the net price and the rate, where they are stored.
    using StoredVat = std::pair<std::optional<double>, std::optional<int>>;

    int vehicleId = 0;
    VehicleHistory history;
    QHash<int, StoredVat> incompleteVat;
};

RefuellingSource LoadRefuellingSource(db::Transaction& tx, int vehicleId);

/// Brings the source up to date with the stored refuellings of the ids, added, changed or deleted; the result equals
/// loading it anew.
void UpdateRefuellingSource(db::Transaction& tx, const std::vector<int>& ids, RefuellingSource& source);

/// The list of the source's vehicle.
RefuellingList ListRefuellings(db::Transaction& tx, const RefuellingQuery& query, const RefuellingSource& source);

RefuellingList AktualizujSeznamVST(db::Transaction& tx, const RefuellingQuery& query);

/// The vehicle's tank volume, or else its largest refuelling in whole litres; 0 when neither is known.
int VolumeCheckThreshold(db::Transaction& tx, int vehicleId);

/// The list's line in the status strip.
QString RefuelSummaryText(const RefuellingList& list);

} // namespace karvon
