#include "shell/startup/rate_files.h"

#include "foundation/common/paths.h"
#include "foundation/lang/failure_texts.h"
#include "foundation/lang/texts.h"

#include <QDir>

#include <cerrno>

namespace karvon {

std::optional<Problem> CopyRateFiles(const QString& folder) {
    const QDir installed(AppPath("sazby"));
    const QString target = WithTrailingSlash(folder);
    if (!installed.exists())
        return {};
    if (!QDir().mkpath(target)) {
        const QString reason = SystemReason(errno);
        return Problem{lng::Dialogs("dlgRatesCreateDirError").text() + '\n' + target + '\n' + reason};
    }

    QString failures;
    for (const QString& name : installed.entryList({"*.json"}, QDir::Files)) {
        if (QFile::exists(target + name))
            continue;
        if (QFile source(installed.filePath(name)); source.copy(target + name))
            QFile::setPermissions(target + name, source.permissions() | QFile::WriteOwner);
        else
            failures += FormatText("- %s (%s)\n", name, source.errorString());
    }
    if (failures.isEmpty())
        return {};
    return Problem{lng::Dialogs("dlgRatesCopyError").text() + '\n' + target + "\n\n" + failures};
}

} // namespace karvon
