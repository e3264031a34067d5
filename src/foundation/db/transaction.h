#pragma once

#include "foundation/db/connection.h"
#include "foundation/db/statement.h"

#include <functional>
#include <map>

namespace karvon::db {

/// A transaction that is rolled back unless `commit` is called; one that only reads simply goes out of scope.
/// Statements are prepared once per transaction, so running the same SQL in a loop is cheap.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction() { rollback(); }
    Q_DISABLE_COPY_MOVE(Transaction)

    Connection& connection() const { return connection_; }

    void commit();
    void rollback() noexcept;

    /// Returns the number of rows changed.
    int execute(const QString& sql, const Parameters& parameters = {});

    /// Inserts one row whose columns are the parameters' names, and returns the id from the table's generator.
    int insert(const QString& table, const Parameters& columns);

    /// Sets the columns of the row with this id; throws when there is no such row. An empty text leaves a NULL.
    void update(const QString& table, int id, const Parameters& columns);

    void remove(const QString& table, int id);

    void forEach(const QString& sql, const Parameters& parameters, const std::function<void(const Row&)>& visit);

    /// Every row, as `read` converts it.
    template <std::invocable<const Row&> Reader>
    auto all(const QString& sql, const Parameters& parameters, Reader read) {
        std::vector<std::invoke_result_t<Reader, const Row&>> result;
        forEach(sql, parameters, [&](const Row& row) { result.push_back(read(row)); });
        return result;
    }

    /// The first row, as `read` converts it.
    template <std::invocable<const Row&> Reader>
    auto first(const QString& sql, const Parameters& parameters, Reader read) {
        std::optional<std::invoke_result_t<Reader, const Row&>> result;
        run(sql, parameters, [&](Statement& statement) {
            if (statement.next())
                result.emplace(read(statement));
        });
        return result;
    }

    /// The first column of the first row; nothing when there is no row or it is NULL.
    template <typename T>
    std::optional<T> scalar(const QString& sql, const Parameters& parameters = {}) {
        return first(sql, parameters, [](const Row& row) { return row.optional<T>(0); }).value_or(std::nullopt);
    }

    /// The first column of every row.
    template <typename T>
    std::vector<T> column(const QString& sql, const Parameters& parameters = {}) {
        return all(sql, parameters, [](const Row& row) { return row.get<T>(0); });
    }

    bool exists(const QString& sql, const Parameters& parameters = {}) {
        return first(sql, parameters, [](const Row&) { return true; }).has_value();
    }

private:
    friend class Statement;

    void run(const QString& sql, const Parameters& parameters, const std::function<void(Statement&)>& use);

    Connection& connection_;
    unsigned int handle_ = 0;
    bool rewritesRows_ = false;
    std::map<QString, std::unique_ptr<Statement>> idleStatements_;
};

/// Runs a look-up that takes a transaction in one of its own: `Read(db, LoadVehicle, id)`.
template <typename Function, typename... Arguments>
auto Read(Connection& connection, Function&& function, Arguments&&... arguments) {
    Transaction transaction(connection);
    return std::invoke(std::forward<Function>(function), transaction, std::forward<Arguments>(arguments)...);
}

/// As `Read`, and commits when the function returns.
template <typename Function, typename... Arguments>
auto Write(Connection& connection, Function&& function, Arguments&&... arguments) {
    Transaction transaction(connection);
    if constexpr (std::is_void_v<std::invoke_result_t<Function, Transaction&, Arguments...>>) {
        std::invoke(std::forward<Function>(function), transaction, std::forward<Arguments>(arguments)...);
        transaction.commit();
    } else {
        auto result = std::invoke(std::forward<Function>(function), transaction, std::forward<Arguments>(arguments)...);
        transaction.commit();
        return result;
    }
}

} // namespace karvon::db
