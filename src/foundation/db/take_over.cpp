/*
 * Brings another database into use: it is copied, converted if its format is old, and checked, and
 * these steps are handed to the replacement together with a safety copy of the present one. All
 * work is done on the copy, so the source stays untouched.
 */
#include "foundation/db/take_over.h"

#include "foundation/common/files.h"
#include "foundation/db/backup.h"
#include "foundation/db/metadata.h"
#include "foundation/db/migration.h"
#include "foundation/db/replacement.h"
#include "foundation/db/services.h"

namespace karvon::db {
namespace {

bool HasOldFormat(const QString& path) {
    try {
        Connection(path).open();
        return false;
    } catch (const DatabaseError& error) {
        // Any other failure to open counts as not old; the check of the finished copy then meets
        // it and reports it.
        return IsOldFormatError(error);
    }
}

void CopyInCurrentFormat(const QString& source, const QString& target) {
    CopyDatabaseFile(source, target);
    if (!HasOldFormat(target))
        return;
    // The conversion needs separate input and output, so the copy steps aside and the converted
    // file takes its name.
    const WorkFile oldFormat(target + ".v1");
    RenameOver(target, oldFormat.path());
    ConvertOldFormat(oldFormat.path(), target);
}

bool HoldsVehicles(const QString& path) {
    Connection connection(path);
    connection.open();
    return Read(connection, RelationExists, "auta");
}

bool EndsWithinAPage(const QString& path) {
    constexpr qint64 SmallestPage = 4096;
    // Larger page sizes are multiples of 4096, so a remainder shows a cut file: 10000 bytes leave
    // 1808.
    return QFileInfo(path).size() % SmallestPage != 0;
}

/// A cut file opens like any other, and fails only when a lost page is read.
void ReadEveryPage(const QString& path) {
    // "Summary of validation errors": the check got through the whole file. The client's headers have no name for it.
    constexpr long ValidationSummary = 335740952;
    try {
        ValidateDatabase(path, {});
    } catch (const DatabaseError& error) {
        if (error.code() != ValidationSummary)
            throw;
    }
}

} // namespace

void CheckDatabaseFile(const QString& path) {
    const QString refusal = lng::Dialogs("NotKarvonDatabase");
    try {
        // The size comes first because it needs no connection.
        if (EndsWithinAPage(path) || !HoldsVehicles(path))
            throw Error(refusal);
        ReadEveryPage(path);
    } catch (const DatabaseError& error) {
        throw DatabaseError(refusal + '\n' + error.message(), error.code(), false, error.reason());
    }
}

void TakeOverDatabase(Connection& connection, const QString& source, const std::function<void()>& connect) {
    const auto produce = [&](const QString& newFile) {
        CopyInCurrentFormat(source, newFile);
        // A conversion can fail to give a usable file, so the check looks at the result and not at
        // the source.
        CheckDatabaseFile(newFile);
    };
    ReplaceDatabase(connection, {.safetyCopy = [&] { MakeSafetyCopy(connection, lng::Other("BeforeDBTransfer")); },
                                 .produce = produce,
                                 .connect = connect,
                                 .source = source});
}

} // namespace karvon::db
