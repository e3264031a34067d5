#pragma once

#include "foundation/db/connection.h"

#include <functional>

class QWidget;

namespace karvon {

/// Connects, and brings the database up to date. A failure to connect is thrown; false means that the user has been
/// told why the program cannot go on with this file. The connection is open only after true. `check` runs once the
/// file is open and before anything reads or changes it, so that what it throws leaves the file as it was.
bool OpenDatabase(QWidget* parent, db::Connection& db, const std::function<void()>& check = {});

/// As `OpenDatabase`, and reports a failure to connect. After false the caller ends the program.
bool PripojDB(QWidget* parent, db::Connection& db);

} // namespace karvon
