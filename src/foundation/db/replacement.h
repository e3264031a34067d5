#pragma once

#include "foundation/db/database_files.h"
#include "foundation/lang/texts.h"

namespace karvon::db {

enum class ReplacementStep { SafetyCopy, Produce, KeepPrevious, Swap, Connect, CleanUp };

/// What differs between the jobs that put another file in the database's place.
struct Replacement {
    /// Copies the closed database, or throws. Skipped when there is no database file.
    std::function<void()> safetyCopy;
    /// Writes the new database to the given path beside the present one, or throws.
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

} // namespace karvon::db
