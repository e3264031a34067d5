#include "report/export_file.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/paths.h"

#include <QDir>
#include <QFile>

namespace karvon::report {
namespace {

QString Extension(Format format) {
    switch (format) {
    case Format::Csv:
        return ".csv";
    case Format::Html:
        return ".html";
    case Format::Xlsx:
        return ".xlsx";
    case Format::Pdf:
    case Format::Print:
        break;
    }
    return ".pdf";
}

} // namespace

QString ExportPath(const QString& name, Format format) {
    const QString safe = SafeFileName(format == Format::Xlsx ? WithRoundBrackets(name) : name);
    return ExportDir() + safe + " (" + FileNameTimestamp() + ')' + Extension(format);
}

QString WithRoundBrackets(QString name) {
    return name.replace(u'[', u'(').replace(u']', u')');
}

FileAside::FileAside(const QString& target) : target_(target) {
    const QDir folder = QFileInfo(target).absoluteDir();
    EnsureFolder(folder.path());
    path_ = folder.filePath(MarkedName(AsideFilePrefix));
    // Creating it now gives the system's own reason when the folder cannot be written.
    if (QFile file(path_); !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FileError(target_, file.errorString());
}

FileAside::~FileAside() {
    QFile::remove(path_);
}

void FileAside::commit() {
    RenameOver(path_, target_);
}

void SaveExportFile(const QString& path, const QByteArray& content) {
    EnsureFolder(QFileInfo(path).absolutePath());
    WriteFile(path, content);
}

} // namespace karvon::report
