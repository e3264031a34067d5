#pragma once

#include "foundation/vehicle_rules/vehicle_dates.h"
#include "refuelling/fuel_card_keywords.h"

namespace karvon {

/// A vehicle that rows can be booked to.
struct TFuelVehicleInfo {
    int id = 0;
    QString name;
    QString plate;
    QString plateKey;
    QString cardKey;
};

/// One line of a statement. Amounts are positive and, except `ForeignAmount`, in the home currency. The texts, the
/// amounts and the flags stand apart, as a statement of millions of rows would otherwise hold gaps between them.
struct TFuelImportRow : ImportRow {
    QDate date;
    QString cardNumber;
    QString plate;
    QString product;
    QString currency;
    QString city;
    QString station;
    QString note;
    double litres = 0;
    double totalPrice = 0;
    double netPrice = 0;
    double foreignAmount = 0;
    double exchangeRate = 0;
    int vatRate = 0;
    int odometer = 0;  ///< 0 for none.
    int vehicleId = 0; ///< 0 for none.
    bool isFuel = false;
    /// Whether the two prices came from the file; a missing one is derived from the other.
    bool hasTotal = false;
    bool hasNet = false;
    bool isForeign = false;
};

/// A card provider's statement is paid by card and noted as imported; a plain list takes the user's defaults.
enum class FuelImportSource { FuelCard, PlainCsv };

/// Turns a fuel-card statement, or any list of refuellings, into rows matched to vehicles, and stores the ticked ones.
class TFuelCardImporter : public CsvImporterOf<TFuelImportRow> {
public:
    explicit TFuelCardImporter(db::Connection& db) : db_(db) {}

    ColumnMapping detectColumns(const QStringList& headers) const override { return DetectFuelCardColumns(headers); }

    /// Every vehicle but the trailers, by name, as of the last load.
    const std::vector<TFuelVehicleInfo>& vehicles() const { return vehicles_; }
    /// Empty for none. Not held by the rows, of which a statement may have millions.
    QString vehicleNameOf(const TFuelImportRow& row) const;

    // These give rows a vehicle and work out their status and tick anew.
    void assignVehicle(int index, int vehicleId);
    /// The row and all others with its card number.
    void assignVehicleToCard(int index, int vehicleId);
    void assignVehicleToUnmatched(int vehicleId);

    void setOdometer(int index, int odometer);
    bool hasForeignRows() const;

    /// Stores the ticked rows, all of them or, when it throws, none.
    ImportCounts importChecked(bool fullTank, FuelImportSource source) const;

private:
    /// What a row is checked against, loaded once for each vehicle that a row names.
    struct StoredRefuellings {
        struct Entry {
            double litres;
            double price;
        };
        VehicleDates dates;
        int tankVolume = 0; ///< 0 when unknown.
        std::multimap<QDate, Entry> byDay;
    };

    void beginFile() override;
    void beginParse() override { stored_.clear(); }
    TFuelImportRow parseRow(const CsvRecord& record) override;
    int matchVehicle(const QString& card, const QString& plate) const;
    void setVehicle(TFuelImportRow& row, int vehicleId);
    ImportStatus statusOf(const TFuelImportRow& row);
    bool isDuplicate(const TFuelImportRow& row);
    const StoredRefuellings& stored(int vehicleId);

    db::Connection& db_;
    std::vector<TFuelVehicleInfo> vehicles_;
    std::map<int, StoredRefuellings> stored_;
};

/// Remembers a card number with its vehicle, so that the next statement finds it. An empty number changes nothing.
void SaveCardToVehicle(db::Transaction& tx, int vehicleId, const QString& cardNumber);

} // namespace karvon
