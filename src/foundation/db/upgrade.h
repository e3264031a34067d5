#pragma once

#include "foundation/db/schema.h"

namespace karvon::db {

/// The version in `verinfo`; nothing when that table is missing or empty.
std::optional<SchemaVersion> ReadSchemaVersion(Transaction& transaction);

/// Whether the database holds vehicles but is older than the version table, and so cannot be upgraded.
bool PredatesVersions(Transaction& transaction);

/// A version that no step starts from, whether current, newer or unknown, is used as it is.
bool NeedsUpgrade(SchemaVersion version);

/// Raises an open database to the current schema. Every step stores its version and skips what is already done, so
/// after a failure, which is thrown, or a crash the next run carries on from there.
void UpgradeSchema(Connection& connection);

} // namespace karvon::db
