#pragma once

#include <QByteArray>
#include <QString>

namespace karvon {

// Each of these throws `FileError` with the system's reason.

QByteArray ReadFile(const QString& path);

/// Writes aside and renames, so a failure leaves the older file untouched and no half of a new one.
void WriteFile(const QString& path, const QByteArray& content);

/// Creates the folder with its parents unless it exists.
void EnsureFolder(const QString& path);

/// Renames in one step, replacing the target. Both must be on the same file system.
void RenameOver(const QString& source, const QString& target);

} // namespace karvon
