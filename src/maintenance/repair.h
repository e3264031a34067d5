#pragma once

#include "finances/finance_list.h"
#include "foundation/common/problem.h"
#include "maintenance/list_description.h"

// Repairs with the expenses that paid for them, and first-aid kits, which share their editor.
namespace karvon {

inline constexpr int MaxRepairDescription = 200;

/// The column `soucet` of a query over `opravy o`.
inline constexpr char RepairPriceSql[] =
    "(SELECT SUM(v.cena) FROM vydaje v WHERE v.id IN (o.vid, o.vid2, o.vid3, o.vid4, o.vid5)) AS soucet";

/// Ids of expenses; 0 is no link.
using ExpenseLinks = std::array<int, 5>;

struct RepairOrKit {
    MaintenanceMode mode = MaintenanceMode::Repairs;
    int id = 0; ///< 0 for a new one.
    int vehicleId = 0;
    QDate date = {}; ///< Of the repair, or of the kit's expiry.
    QString description = {};
    ExpenseLinks links = {};
    double price = 0; ///< Of the linked expenses; never stored.

    bool isKit() const { return mode == MaintenanceMode::Kits; }
    bool hasLinkedExpense() const;

    /// Takes the expenses' price; from a single one also its date and, while it has none, its description.
    void copyFrom(const std::vector<TVydaj>& expenses);

    /// Replaces the links.
    void linkTo(const std::vector<TVydaj>& expenses);
};

std::optional<RepairOrKit> LoadRepairOrKit(db::Transaction& tx, MaintenanceMode mode, int id);

/// A kit must not have expired.
std::optional<Problem> CheckRepairOrKit(const RepairOrKit& record);

/// Returns the id.
int SaveRepairOrKit(db::Transaction& tx, const RepairOrKit& record);

void DisconnectExpenses(db::Transaction& tx, int repairId);

/// Writes the documents of the repair's expenses, replacing older files but not one another. Returns their number.
int ExportRepairDocuments(db::Transaction& tx, const RepairOrKit& repair, const QString& folder);

} // namespace karvon
