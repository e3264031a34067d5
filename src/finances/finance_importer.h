#pragma once

#include "finances/finance_list.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "report/csv_import.h"

namespace karvon {

enum class FinanceField { Date, Description, Gross, Net, VatRate, Category, Vehicle };

/// One line of the file. An income has only its gross amount.
struct TFinanceImportRow : ImportRow {
    QDate Date;
    QString Description;
    double Gross = 0;
    double Net = 0;
    int VatRate = 0;
    int CategoryId = 0; ///< 0 for none.
    QString CategoryName;
    int VehicleId = 0; ///< 0 for none.
    QString VehicleName;
};

struct TFinanceCategoryInfo {
    int Id = 0;
    QString Name;
    QString NameKey;
};

struct TFinanceVehicleInfo : TFinanceCategoryInfo {
    QString Plate;
    QString PlateKey;
};

/// Turns a bank statement or any list of expenses or incomes into rows matched to vehicles and categories, and stores
/// the ticked ones.
class TFinanceCsvImporter : public CsvImporterOf<TFinanceImportRow> {
public:
    /// Loads the vehicles and categories.
    TFinanceCsvImporter(db::Connection& db, FinanceKind mode);

    FinanceKind Mode() const { return mode_; }

    // By name.
    const std::vector<TFinanceVehicleInfo>& Vehicles() const { return vehicles_; }
    const std::vector<TFinanceCategoryInfo>& Categories() const { return categories_; }

    /// What the next parse gives to rows that match nothing; 0 for none.
    int DefaultVehicleId = 0;
    int DefaultCategoryId = 0;

    ColumnMapping DetectColumns(const QStringList& headers) const override;

    // An id of 0 leaves that side of the rows alone. A row that is given a vehicle gets its status and tick anew.
    void AssignRow(int index, int vehicleId, int categoryId);
    void AssignUnmatched(int vehicleId, int categoryId);

    /// Stores the ticked rows, all of them or, when it throws, none.
    ImportCounts ImportChecked();

    /// The ids that the last import stored, by vehicle.
    const std::map<int, std::vector<int>>& ImportedIds() const { return imported_; }

private:
    /// What a row is checked against, loaded once for each vehicle that a row names.
    struct StoredRecords {
        struct Entry {
            double amount;
            QString description;
        };
        VehicleDates dates;
        std::multimap<QDate, Entry> byDay;
    };

    void beginParse() override { stored_.clear(); }
    TFinanceImportRow parseRow(const CsvRecord& record) override;
    int MatchVehicle(const QString& text) const;
    int MatchCategory(const QString& text) const;
    void SetRowVehicle(TFinanceImportRow& row, int vehicleId);
    void SetRowCategory(TFinanceImportRow& row, int categoryId) const;
    ImportStatus EvaluateRow(const TFinanceImportRow& row);
    bool IsDuplicate(const TFinanceImportRow& row);
    const StoredRecords& stored(int vehicleId);
    db::Parameters columnsOf(const TFinanceImportRow& row) const;

    db::Connection& db_;
    const FinanceKind mode_;
    const bool splitsVat_;
    std::vector<TFinanceVehicleInfo> vehicles_;
    std::vector<TFinanceCategoryInfo> categories_;
    std::map<int, StoredRecords> stored_;
    std::map<int, std::vector<int>> imported_;
};

} // namespace karvon
