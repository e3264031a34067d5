#pragma once

#include <QStringList>

#include <optional>

namespace karvon::db {

class Transaction;

/// Where the distinct values of a text column are looked for: the whole table, or one vehicle's rows (`aid`).
struct DistinctColumn {
    const char* table;
    const char* column;
    /// Over the column, or over `aid` and the column when a vehicle is given.
    const char* index;
    std::optional<int> vehicleId = {};
};

/// Every distinct value of a text column in the engine's order, without NULL; an empty or blank text may be left out
/// too. It steps from one value to the next through the index, so that it costs as many index look-ups as there are
/// distinct values, however many rows repeat them; a text that holds the character U+0000 may be passed over then. A
/// database that could not take the index, such as a read-only one, or a column whose collation ignores control
/// characters, has every row read instead.
QStringList DistinctValues(Transaction& transaction, const DistinctColumn& where);

} // namespace karvon::db
