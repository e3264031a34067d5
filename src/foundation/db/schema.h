#pragma once

#include "foundation/common/steps.h"
#include "foundation/db/transaction.h"
#include "foundation/lang/texts.h"

namespace karvon::db {

struct SchemaVersion {
    int major = 0;
    int minor = 0;

    auto operator<=>(const SchemaVersion&) const = default;
};

inline constexpr SchemaVersion CurrentSchema{2, 2};

/// A new database could not be built. The message is complete: it names the object, says that the program ends, and
/// gives the reason.
class SchemaError : public Error {
public:
    SchemaError(TextKey what, const QString& object, const std::exception& reason);

    QString kind() const override { return "SchemaError"; }
};

/// Builds the tables, generators, indexes and views in an open, empty database. Throws `SchemaError`.
void VytvorTabulky(Connection& connection);

/// Writes the schema version and the first rows of the code lists, in the current language. Throws `SchemaError`.
void NaplnTabulky(Connection& connection);

/// Adds the indexes by vehicle and day that a database made by an older program lacks; they change no result. Over
/// years of trips each takes seconds, so `progress` counts the missing ones as they are built; it is not told when none
/// is.
void AddReadingIndexes(Connection& connection, const StepProgress& progress = {});

/// The events of one kind, numbered in the view's order, as a table with the columns of `V_TIMELINE` to select from.
/// Conditions on it reach the table's indexes, which over the view they would not for a single kind.
QString TimelineEventsOf(int kind);

/// Creates or replaces `V_TIMELINE` and `V_SEMAFOR`.
void CreateViews(Connection& connection);

/// Fills `ridicaky` with the Czech groups; other languages start without any.
void InsertDrivingLicenceGroups(Transaction& transaction);

} // namespace karvon::db
