#pragma once

#include "foundation/db/database_files.h"
#include "foundation/lang/texts.h"

namespace karvon::db {

// The work files of the jobs that replace the database, made beside it.
inline constexpr char CompactedFileName[] = "karvon_compacted.fdb";
inline constexpr char CompactionBackupName[] = "kv_temp.fbk";
inline constexpr char MigrationBackupName[] = "kv_v1.fbk";

enum class ReplacementStep { SafetyCopy, Produce, KeepPrevious, Swap, Connect, CleanUp };

/// What differs between the jobs that put another file in the database's place.
struct Replacement {
    /// Copies the closed database, or throws. Skipped when there is no database file.
    std::function<void()> safetyCopy;
    /// Writes the new database to the given path, in a folder beside the present one that only the user may enter, or
    /// throws.
    std::function<void(const QString& newFile)> produce;
    /// Opens the new database, or throws. By default the connection is simply opened.
    std::function<void()> connect;

    /// The name of the new file; by default the database's with ".new".
    QString newFileName;
    /// A file that the job reads. It is left alone even if it bears the name of a work file.
    QString source;
    /// Explains that the new file could not be put in place.
    TextKey swapFailure;
    std::function<void(ReplacementStep)> beforeStep;
};

/// The one way in which the database file is ever replaced. The new file is made aside and takes the database's name
/// in one atomic step, so a crash at any instant leaves the old or the new database, whole, under that name. After a
/// failure, which is thrown, the old database is back, and open if it was before.
void ReplaceDatabase(Connection& connection, const Replacement& replacement);

/// Removes what a replacement that was killed left beside the database: its new file and its folder, its work files,
/// and the second name of the old database. Call it only while no other instance of the program runs. Nothing is
/// removed while someone holds the database open, nor the second name when the database itself is missing. A linked
/// database has them beside the file behind the link.
void RemoveReplacementLeftovers(const QString& path);

} // namespace karvon::db
