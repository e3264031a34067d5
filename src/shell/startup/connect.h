#pragma once

#include "foundation/db/connection.h"

class QWidget;

namespace karvon {

/// Connects, and brings the database up to date. A failure to connect is thrown; false means that the user has been
/// told why the program cannot go on with this file. The connection is open only after true.
bool OpenDatabase(QWidget* parent, db::Connection& db);

/// As `OpenDatabase`, and reports a failure to connect. After false the caller ends the program.
bool PripojDB(QWidget* parent, db::Connection& db);

} // namespace karvon
