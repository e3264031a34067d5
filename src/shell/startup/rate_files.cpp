/*
 * Adds missing rate files to a folder and gathers the failures into one `Problem` for the caller
 * to show. Without an installed folder there is nothing to do, which counts as success. A target
 * folder that cannot be made ends the work, while a file that fails is noted and the rest are
 * still tried.
 */
#include "shell/startup/rate_files.h"

#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/lang/failure_texts.h"
#include "foundation/lang/texts.h"

#include <QDir>

namespace karvon {
namespace {

QString Reason(const FileError& failure) {
    // Code 0 means that no system error is attached, so the failure's own message has to explain
    // it.
    return failure.code() != 0 ? SystemReason(failure.code()) : failure.message();
}

} // namespace

std::optional<Problem> CopyRateFiles(const QString& folder) {
    const QDir installed(AppPath("sazby"));
    const QString target = WithTrailingSlash(folder);
    if (!installed.exists())
        return {};
    try {
        EnsureFolder(target);
    } catch (const FileError& failure) {
        return Problem{lng::Dialogs("dlgRatesCreateDirError").text() + '\n' + target + '\n' + Reason(failure)};
    }

    QString failures;
    for (const QString& name : installed.entryList({"*.json"}, QDir::Files)) {
        if (QFile::exists(target + name))
            continue;
        // Written aside, so that a failure leaves no half of a file, and the user's own to edit.
        try {
            WriteFile(target + name, ReadFile(installed.filePath(name)));
        } catch (const FileError& failure) {
            failures += FormatText("- %s (%s)\n", name, Reason(failure));
        }
    }
    if (failures.isEmpty())
        return {};
    return Problem{lng::Dialogs("dlgRatesCopyError").text() + '\n' + target + "\n\n" + failures};
}

} // namespace karvon
