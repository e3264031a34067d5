#pragma once

#include <QByteArrayList>

namespace karvon::db {

struct PositionalSql {
    QByteArray sql;
    QByteArrayList names; ///< One for each "?", in order.
};

/// Replaces each `:name` outside quotes and comments by "?". Definitions and procedural blocks, whose variables are
/// written the same way, stay as they are.
PositionalSql ToPositional(const QByteArray& sql);

} // namespace karvon::db
