#pragma once

#include <QString>

namespace karvon {

// Every folder returned here ends with "/", except that of `NewTempFolder`.

QString WithTrailingSlash(const QString& folder);

/// The folder of the executable, which also holds `lang`, `sazby` and `doc`.
QString ProgramDir();
void SetProgramDir(const QString& folder);

/// A folder installed beside the program.
QString AppPath(const QString& name);

/// The user's folder for the data of all programs.
QString AppDataDir();

/// Karvon's own data folder, chosen at start.
QString DataDir();
void SetDataDir(const QString& folder);

// The folders chosen in the settings, by default in `DataDir`.
QString ExportDir();
QString BackupDir();

/// Where maintenance templates are kept.
QString TemplatesDir();

/// Where the next start looks for the database. The open one is at `db::Connection::path()`.
QString ConfiguredDatabaseDir();

/// Creates a fresh folder that only this user can enter, its name beginning with the prefix and marked as this run's
/// (see `MarkedName`); the caller removes it. Throws `FileError`.
QString NewTempFolder(const QString& prefix = {});

/// The text with every character that a file name cannot hold replaced by "_", trimmed.
QString SafeFileName(const QString& text);

/// What follows the last "/" or "\" of a stored name; empty when that is no usable file name.
QString BareFileName(const QString& storedName);

} // namespace karvon
