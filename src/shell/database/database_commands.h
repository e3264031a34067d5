#pragma once

#include "foundation/db/connection.h"

#include <functional>
#include <optional>

class QWidget;

// The commands that look after the database file. Each reports its own outcome.
namespace karvon {

/// A backup with a description that the user is asked for.
void CreateUserBackup(QWidget* parent, db::Connection& db);

/// Says that the database file is damaged and why. True when the user would restore a backup over it, false when they
/// would rather end the program.
bool ChooseRestoreOverDamage(QWidget* parent, const db::Connection& db, const QString& reason);

/// The backup at start of the closed database, if the settings ask for it and the file opens whole. Returns the copy
/// when one was made.
std::optional<QString> BackUpAtStart(QWidget* parent, db::Connection& db);

/// A backup before a risky change of the data. It reports nothing, and throws when no copy was made, so that the change
/// is not made.
[[nodiscard]] bool CreateSafetyBackup(QWidget* parent, db::Connection& db, const QString& description);

/// Packs the database into a ZIP archive.
void PackDatabase(QWidget* parent, db::Connection& db);

// These return whether the data have changed.
bool UdrzbaDB(QWidget* parent, db::Connection& db);
bool ManageBackups(QWidget* parent, db::Connection& db, const std::function<void()>& showHelp);
bool ShowDiagnostics(QWidget* parent, db::Connection& db);

/// Replaces the database with a copy of the source, which an empty text cancels.
bool TakeOverFile(QWidget* parent, db::Connection& db, const QString& source);

// The two ways to that source; each returns an empty text when cancelled.
QString ChooseDatabaseFile(QWidget* parent);
QString SearchForDatabase(QWidget* parent, const db::Connection& db);

} // namespace karvon
