#include "foundation/db/transaction.h"

#include "foundation/db/client.h"
#include "foundation/lang/texts.h"

namespace karvon::db {
namespace {

/// The pattern once for each column, with the column's name for "%1", separated by commas.
QString ColumnList(const Parameters& columns, const QString& pattern) {
    QStringList items;
    for (const Parameter& column : columns)
        items << pattern.arg(QLatin1String(column.name));
    return items.join(", ");
}

} // namespace

Transaction::Transaction(Connection& connection) : connection_(connection) {
    if (!connection.isOpen())
        throw DatabaseError(lng::Dialogs("DBNotConnected"));
    // One thread does all the work, so waiting for another transaction could only wait for ever. The engine's own
    // garbage collector, though, needs a moment to let go of a table that is being altered or dropped.
    constexpr char WaitSeconds = 2;
    static constexpr char options[]{isc_tpb_version3, isc_tpb_write,        isc_tpb_read_committed, isc_tpb_rec_version,
                                    isc_tpb_wait,     isc_tpb_lock_timeout, sizeof WaitSeconds,     WaitSeconds};
    Status status;
    isc_start_transaction(status, &handle_, 1, &connection.handle_, static_cast<unsigned short>(sizeof options),
                          options);
    status.check();
    connection.transactions_.push_back(this);
}

void Transaction::commit() {
    idleStatements_.clear();
    Status status;
    isc_commit_transaction(status, &handle_);
    status.check();
    if (rewritesRows_)
        connection_.startRevision();
    std::erase(connection_.transactions_, this);
}

void Transaction::rollback() noexcept {
    if (!handle_)
        return;
    idleStatements_.clear();
    isc_rollback_transaction(Status(), &handle_);
    handle_ = 0;
    std::erase(connection_.transactions_, this);
}

int Transaction::execute(const QString& sql, const Parameters& parameters) {
    int changed = 0;
    run(sql, parameters, [&](Statement& statement) { changed = statement.rowsAffected(); });
    return changed;
}

int Transaction::insert(const QString& table, const Parameters& columns) {
    const QString sql = QString("INSERT INTO %1 (id, %2) VALUES (gen_id(gid_%1, 1), %3) RETURNING id")
                            .arg(table, ColumnList(columns, "%1"), ColumnList(columns, ":%1"));
    return scalar<int>(sql, columns).value();
}

void Transaction::update(const QString& table, int id, const Parameters& columns) {
    if (columns.empty())
        return;
    // An empty text over a NULL is no change: the editors show both as empty, and one saved unchanged must leave the
    // row as it was. LEFT(column, 0) is NULL for a NULL and empty for any text.
    QStringList assignments;
    Parameters parameters;
    for (const Parameter& column : columns) {
        const auto* text = std::get_if<QString>(&column.value.data);
        const QLatin1String name(column.name);
        if (text && text->isEmpty()) {
            assignments << QString("%1 = LEFT(%1, 0)").arg(name);
        } else {
            assignments << QString("%1 = :%1").arg(name);
            parameters.push_back(column);
        }
    }
    parameters.push_back({"id", id});
    if (execute(QString("UPDATE %1 SET %2 WHERE id = :id").arg(table, assignments.join(", ")), parameters) == 0)
        throw DatabaseError(lng::Dialogs("RecordNotFound"));
}

void Transaction::remove(const QString& table, int id) {
    execute(QString("DELETE FROM %1 WHERE id = :id").arg(table), {{"id", id}});
}

void Transaction::forEach(const QString& sql, const Parameters& parameters,
                          const std::function<void(const Row&)>& visit) {
    run(sql, parameters, [&](Statement& statement) {
        while (statement.next())
            visit(statement);
    });
}

void Transaction::run(const QString& sql, const Parameters& parameters, const std::function<void(Statement&)>& use) {
    // A statement leaves the cache while it runs, so its reader may run the same SQL again.
    auto idle = idleStatements_.extract(sql);
    std::unique_ptr<Statement> statement = idle ? std::move(idle.mapped()) : std::make_unique<Statement>(*this, sql);
    statement->execute(parameters);
    use(*statement);
    statement->close();
    // A prepared statement holds on to the tables it names, which would block the next change of the schema.
    if (statement->isDdl())
        idleStatements_.clear();
    else if (handle_)
        idleStatements_.emplace(sql, std::move(statement));
}

} // namespace karvon::db
