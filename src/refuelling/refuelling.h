#pragma once

#include "foundation/common/lookup.h"
#include "foundation/db/documents.h"
#include "refuelling/prices.h"

namespace karvon {

constexpr int MaxRefuellingCity = 50;
constexpr int MaxRefuellingNote = 100;

/// The kind of driving that the fuel went on, as stored in `misto_jizdy`.
enum class ConsumptionType { Town, OutOfTown, Highway, Combined };

/// In the order of the enumeration.
QStringList ConsumptionTypeNames();

/// A refuelling in the terms of its editor: prices in the currency of payment, the volume in the unit in force.
struct Refuelling {
    int id = 0; ///< 0 for a new one.
    int vehicleId = 0;
    QDate date;
    std::optional<int> odometer;
    Prices prices;
    std::optional<double> storedLitres;

    bool foreign = false;
    QString currency;
    std::optional<double> exchangeRate;

    std::optional<double> netPrice; ///< In the home currency.
    int vatRate = 0;
    bool netPriceFixed = false;

    bool fullTank = false;
    int fuelId = 0;
    int paymentId = 0;
    int stationId = 0;
    QString city;
    ConsumptionType consumptionType = ConsumptionType::Combined;
    LookupItem driver;
    QString note;
    Documents documents;

    /// The stored litres for as long as the volume shows them, so that gallons do not lose any by rounding.
    double litres() const;

    /// Home-currency units for one unit of the currency of payment; 0 while a foreign one has no rate.
    double homeRate() const;
    double homeTotal() const { return prices.total.value_or(0) * homeRate(); }

    /// The typed unit price, per litre and in the home currency.
    double pricePerLitre() const;

    /// The prices that go with a total in the home currency; nothing while a foreign currency has no rate.
    std::optional<Prices> pricesForHomeTotal(double homeTotal) const;
};

/// Today's refuelling with the defaults of the settings.
Refuelling NewRefuelling(int vehicleId);
std::optional<Refuelling> LoadRefuelling(db::Transaction& tx, int id);

/// Stores a checked refuelling with its documents and returns its id.
int SaveRefuelling(db::Transaction& tx, const Refuelling& refuelling);
void DeleteRefuellings(db::Transaction& tx, const std::vector<int>& ids);

/// What a bulk edit writes; a member without a value stays as it is.
struct RefuellingChanges {
    std::optional<int> paymentId;
    std::optional<int> fuelId;
    std::optional<int> stationId;
    std::optional<ConsumptionType> consumptionType;
    std::optional<int> driverId; ///< 0 removes the driver.
    std::optional<QString> note;
    std::optional<bool> fullTank;
    std::optional<QString> city;
};

/// False when there was nothing to write.
bool ChangeRefuellings(db::Transaction& tx, const std::vector<int>& ids, const RefuellingChanges& changes);

} // namespace karvon
