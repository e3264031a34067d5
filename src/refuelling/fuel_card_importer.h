#pragma once

#include "foundation/vehicle_rules/vehicle_dates.h"
#include "refuelling/fuel_card_keywords.h"

namespace karvon {

/// A vehicle that rows can be booked to.
struct TFuelVehicleInfo {
    int Id = 0;
    QString Name;
    QString Plate;
    QString PlateKey;
    QString CardKey;
};

/// One line of a statement. Amounts are positive and, except `ForeignAmount`, in the home currency.
struct TFuelImportRow : ImportRow {
    QDate Date;
    QString CardNumber;
    QString Plate;
    QString Product;
    bool IsFuel = false;
    double Litres = 0;
    double TotalPrice = 0;
    double NetPrice = 0;
    /// Whether the two prices came from the file; a missing one is derived from the other.
    bool HasTotal = false;
    bool HasNet = false;
    int VatRate = 0;
    bool IsForeign = false;
    double ForeignAmount = 0;
    QString Currency;
    double ExchangeRate = 0;
    QString City;
    QString Station;
    int Odometer = 0; ///< 0 for none.
    QString Note;
    int VehicleId = 0; ///< 0 for none.
    QString VehicleName;
};

/// A card provider's statement is paid by card and noted as imported; a plain list takes the user's defaults.
enum class FuelImportSource { FuelCard, PlainCsv };

/// Turns a fuel-card statement, or any list of refuellings, into rows matched to vehicles, and stores the ticked ones.
class TFuelCardImporter : public CsvImporterOf<TFuelImportRow> {
public:
    explicit TFuelCardImporter(db::Connection& db) : db_(db) {}

    ColumnMapping DetectColumns(const QStringList& headers) const override { return DetectFuelCardColumns(headers); }

    /// Every vehicle but the trailers, by name, as of the last load.
    const std::vector<TFuelVehicleInfo>& Vehicles() const { return vehicles_; }

    // These give rows a vehicle and work out their status and tick anew.
    void AssignVehicle(int index, int vehicleId);
    /// The row and all others with its card number.
    void AssignVehicleToCard(int index, int vehicleId);
    void AssignVehicleToUnmatched(int vehicleId);

    void SetOdometer(int index, int odometer);
    bool HasForeignRows() const;

    /// Stores the ticked rows, all of them or, when it throws, none.
    ImportCounts ImportChecked(bool fullTank, FuelImportSource source) const;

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
    int MatchVehicle(const QString& card, const QString& plate) const;
    void setVehicle(TFuelImportRow& row, int vehicleId);
    ImportStatus statusOf(const TFuelImportRow& row);
    bool IsDuplicate(const TFuelImportRow& row);
    const StoredRefuellings& stored(int vehicleId);

    db::Connection& db_;
    std::vector<TFuelVehicleInfo> vehicles_;
    std::map<int, StoredRefuellings> stored_;
};

/// Remembers a card number with its vehicle, so that the next statement finds it. An empty number changes nothing.
void SaveCardToVehicle(db::Transaction& tx, int vehicleId, const QString& cardNumber);

} // namespace karvon
