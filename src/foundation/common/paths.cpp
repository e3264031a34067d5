/*
 * Works out the folders the program uses and makes names fit for files. The program and data
 * folders are held in two variables of this file, and the configured folders are resolved against
 * the data folder at every call, so a changed setting shows at once. SetDataDir has to run before
 * them, as until then the data folder is empty and the defaults come out as relative paths.
 */
#include "foundation/common/paths.h"

#include "foundation/common/error.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/maintenance.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cerrno>

namespace karvon {
namespace {

QString programDir;
QString dataDir;

// A blank setting gives the default name in the data folder; a relative one is taken from the data
// folder, an absolute one stays as it is.
QString ConfiguredDir(const Setting<QString>& setting, const QString& nameInDataDir) {
    const QString folder = setting.get().trimmed();
    return WithTrailingSlash(folder.isEmpty() ? DataDir() + nameInDataDir : QDir(DataDir()).absoluteFilePath(folder));
}

} // namespace

// An empty text becomes "/", the root, so ConfiguredDir and ProgramDir replace an empty folder
// first.
QString WithTrailingSlash(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

QString ProgramDir() {
    return WithTrailingSlash(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir);
}

void SetProgramDir(const QString& folder) {
    programDir = folder;
}

QString AppPath(const QString& name) {
    return WithTrailingSlash(ProgramDir() + name);
}

QString AppDataDir() {
    const QString appData = qEnvironmentVariable("APPDATA");
    return WithTrailingSlash(appData.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                               : QDir(appData).absolutePath());
}

QString DataDir() {
    return dataDir;
}

void SetDataDir(const QString& folder) {
    dataDir = WithTrailingSlash(folder);
}

QString ExportDir() {
    return ConfiguredDir(settings::ExportFolder, "export");
}

QString BackupDir() {
    return ConfiguredDir(settings::BackupFolder, "backup");
}

QString TemplatesDir() {
    return ConfiguredDir(settings::TemplatesFolder, "templates");
}

QString ConfiguredDatabaseDir() {
    // With no name to add, the default is the data folder itself.
    return ConfiguredDir(settings::DatabaseFolder, {});
}

QString NewTempFolder(const QString& prefix) {
    const QDir parent = QDir::temp();
    const QString name = MarkedName(prefix);
    // The rights are given as the folder is made, so it is at no moment open to others.
    if (!parent.mkpath(".") || !parent.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw FileError(parent.filePath(name), errno);
    return parent.filePath(name);
}

QString SafeFileName(const QString& text) {
    constexpr QStringView forbidden = u"\"*/:<>?\\|";
    QString name = text;
    for (QChar& character : name) {
        if (character < u' ' || forbidden.contains(character))
            character = u'_';
    }
    // Control characters are already "_" here, so "a\n" becomes "a_".
    return name.trimmed();
}

QString BareFileName(const QString& storedName) {
    // Without a separator both searches give -1, and the whole name is kept.
    const QString name = storedName.mid(std::max(storedName.lastIndexOf('/'), storedName.lastIndexOf('\\')) + 1);
    // Joined to a folder, these would lead to that folder or its parent.
    return name == "." || name == ".." ? QString() : name;
}

} // namespace karvon
