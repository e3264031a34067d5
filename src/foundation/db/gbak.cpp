/*
 * Finds the gbak executable for the wanted engine, runs it as a child process and turns the
 * outcome into either nothing or a text for the user. The administrator's password and the tool's
 * own folder, as FIREBIRD, reach it through the environment. RunGbakOrThrow puts exceptions on top
 * of the same run.
 */
#include "foundation/db/gbak.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/process.h"
#include "foundation/db/client.h"
#include "foundation/db/connection.h"
#include "foundation/lang/texts.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace karvon::db {

QString GbakPath(GbakMode mode) {
    if (mode == GbakMode::OldEngine)
        return AppPath("gbak21") + "gbak";
    const QString besideProgram = ProgramDir() + "gbak";
    // When PATH has none either, this is an empty string, which RunGbak then reports as a file
    // that was not found.
    return QFileInfo(besideProgram).isFile() ? besideProgram : QStandardPaths::findExecutable("gbak");
}

std::optional<QString> RunGbak(GbakMode mode, const QStringList& arguments) {
    const QFileInfo tool(GbakPath(mode));
    if (!tool.isFile())
        return lng::Dialogs("GbakNotFound", "Soubor gbak nebyl nalezen:").text() + ' ' + tool.filePath();

    PrepareClientEnvironment();
    // As an argument, the password would show in the list of processes.
    const ProcessResult result =
        RunProcess(tool.filePath(), arguments,
                   {.environment = {{"FIREBIRD", tool.absolutePath()}, {"ISC_PASSWORD", DbAdminPassword()}},
                    .workingDirectory = tool.absolutePath()});
    if (result.succeeded())
        return std::nullopt;
    const QString output = result.output.trimmed();
    if (result.end == ProcessResult::End::NotStarted)
        return lng::Dialogs("GbakRunError", "Chyba při spuštění procesu gbak:").text() + ' ' + output;
    // A tool that fails without a word still needs a text here, since an empty optional means
    // success.
    if (output.isEmpty())
        return lng::Dialogs("GbakExitError", "Proces gbak skončil s chybovým kódem: %d").format(result.exitCode);
    return output;
}

void RunGbakOrThrow(GbakMode mode, const QStringList& arguments,
                    const std::function<QString(const QString& output)>& failure) {
    const std::optional<QString> output = RunGbak(mode, arguments);
    if (!output)
        return;
    // The tool tells a full disk only in its own words, as a volume that is done.
    ThrowWhenUnwritable(QFileInfo(arguments.last()).absolutePath());
    // Reached when the check above found nothing to throw, so the tool's own words are the best
    // explanation left.
    throw Error(failure(*output));
}

} // namespace karvon::db
