#pragma once

#include "foundation/db/connection.h"

namespace karvon {

/// Asks what to do about the missing database and does it. True leaves `db` open; after false the program ends.
bool ObtainFirstDatabase(db::Connection& db);

} // namespace karvon
