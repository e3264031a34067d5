#pragma once

#include "finances/finance_list.h"

namespace karvon {

/// What a new expense or income starts from.
struct RecordSeed {
    int copyOfId = 0;                   ///< Lends everything but its date, series and document,
    std::optional<int> categoryId = {}; ///< else this category is chosen, else the first.
};

inline int StartingCategory(db::Transaction& tx, FinanceKind kind, const RecordSeed& seed) {
    const LookupItems categories = LoadCategories(tx, kind);
    return seed.categoryId.value_or(categories.empty() ? 0 : categories.front().id);
}

} // namespace karvon
