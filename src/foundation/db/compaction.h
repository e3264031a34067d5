#pragma once

#include "foundation/common/steps.h"
#include "foundation/db/database_files.h"

namespace karvon::db {

/// After a safety copy, deletes the records of vehicles that no longer exist and rebuilds the file without its unused
/// space. It tells what it does by `progress`, and how many of its steps are done by `steps`. A failure is thrown and
/// leaves the old file in place.
void CompactDatabase(Connection& connection, const Progress& progress, const StepProgress& stepProgress = {});

} // namespace karvon::db
