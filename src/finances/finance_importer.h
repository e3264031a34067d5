#pragma once

#include "finances/finance_list.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "report/csv_import.h"

namespace karvon {

enum class FinanceField { Date, Description, Gross, Net, VatRate, Category, Vehicle };

/// One line of the file. An income has only its gross amount.
struct TFinanceImportRow : ImportRow {
    QDate date;
    QString description;
    double gross = 0;
    double net = 0;
    int vatRate = 0;
    int categoryId = 0; ///< 0 for none.
    int vehicleId = 0;  ///< 0 for none.
};

struct TFinanceCategoryInfo {
    int id = 0;
    QString name;
    QString nameKey;
};

struct TFinanceVehicleInfo : TFinanceCategoryInfo {
    QString plate;
    QString plateKey;
};

/// Turns a bank statement or any list of expenses or incomes into rows matched to vehicles and categories, and stores
/// the ticked ones.
class TFinanceCsvImporter : public CsvImporterOf<TFinanceImportRow> {
public:
    /// Loads the vehicles and categories.
    TFinanceCsvImporter(db::Connection& db, FinanceKind mode);

    FinanceKind mode() const { return mode_; }

    // By name.
    const std::vector<TFinanceVehicleInfo>& vehicles() const { return vehicles_; }
    const std::vector<TFinanceCategoryInfo>& categories() const { return categories_; }
    /// The names of a row's vehicle and category, empty for none. Not held by the rows, of which a file may have
    /// millions.
    QString vehicleNameOf(const TFinanceImportRow& row) const;
    QString categoryNameOf(const TFinanceImportRow& row) const;

    /// What the next parse gives to rows that match nothing; 0 for none.
    int defaultVehicleId = 0;
    int defaultCategoryId = 0;

    ColumnMapping detectColumns(const QStringList& headers) const override;

    // An id of 0 leaves that side of the rows alone. A row that is given a vehicle gets its status and tick anew.
    void assignRow(int index, int vehicleId, int categoryId);
    void assignUnmatched(int vehicleId, int categoryId);

    /// Stores the ticked rows, all of them or, when it throws, none.
    ImportCounts importChecked();

    /// The ids that the last import stored, by vehicle.
    const std::map<int, std::vector<int>>& importedIds() const { return imported_; }

private:
    /// What a row is checked against: for each vehicle that a row names its dates, and the records of each year that a
    /// row of it falls in, loaded when the first such row comes. A database may hold hundreds of thousands of records,
    /// so each is kept in a few bytes: its day, its amount and a hash of its description as a duplicate compares it.
    struct StoredRecords {
        struct Entry {
            qint32 day; ///< Julian.
            qint32 cents;
            size_t description;
            bool operator<(qint32 other) const { return day < other; }
        };
        VehicleDates dates;
        /// By year, each sorted by day.
        std::map<int, std::vector<Entry>> years;
    };

    void beginParse() override { stored_.clear(); }
    TFinanceImportRow parseRow(const CsvRecord& record) override;
    int matchVehicle(const QString& text) const;
    int matchCategory(const QString& text) const;
    void setRowVehicle(TFinanceImportRow& row, int vehicleId);
    void setRowCategory(TFinanceImportRow& row, int categoryId) const;
    ImportStatus evaluateRow(const TFinanceImportRow& row);
    bool isDuplicate(const TFinanceImportRow& row);
    StoredRecords& stored(int vehicleId);
    const std::vector<StoredRecords::Entry>& storedIn(int vehicleId, int year);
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
