#pragma once

#include "finances/record_seed.h"
#include "ui/selection.h"

class QWidget;

namespace karvon {

/// The commands on the expenses or the incomes of a vehicle, wherever they are given. Each reports its own failures
/// and tells whether it committed a change.
class FinanceCommands {
public:
    FinanceCommands(QWidget* parent, db::Connection& db, FinanceKind kind) : parent_(parent), db_(db), kind_(kind) {}

    /// Returns the new record's id.
    std::optional<int> create(int vehicleId, const RecordSeed& seed = {}) const;

    // Nothing happens when there is no such record.
    bool edit(int id) const;
    /// What the deletion changed; nothing when it did not happen.
    std::optional<DataChange> remove(int id) const;
    /// Several records after one question, all or none: each goes alone, without the rest of its series.
    std::optional<DataChange> remove(const std::vector<int>& ids) const;

    /// What the import committed, if anything.
    std::optional<DataChange> importCsv(int vehicleId) const;

    /// What storing this record of the vehicle changed, the rest of its series included.
    DataChange changeOf(int vehicleId, int id) const;

    /// Always reload afterwards.
    void manageCategories() const;

    /// Nothing when cancelled.
    std::optional<TVydajeFiltrParams> askFilter(const FinanceQuery& current) const;

    /// Gives an old database the columns for an expense's document; false when that failed.
    bool prepareSchema() const;

private:
    bool isExpense() const { return kind_ == FinanceKind::Expenses; }
    bool requireCategory() const;
    std::optional<DataChange> removeExpense(int id) const;
    std::optional<DataChange> removeExpenses(const std::vector<int>& ids) const;
    std::optional<DataChange> removeIncome(int id) const;

    QWidget* parent_;
    db::Connection& db_;
    FinanceKind kind_;
};

} // namespace karvon
