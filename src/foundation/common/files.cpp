#include "foundation/common/files.h"

#include "foundation/common/error.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <filesystem>

namespace karvon {
namespace {

std::filesystem::path NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void Check(const std::error_code& result, const QString& path) {
    if (result)
        throw FileError(path, QString::fromStdString(result.message()));
}

} // namespace

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        throw FileError(path, file.errorString());
    return content;
}

void WriteFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, file.errorString());
    if (file.write(content) != content.size())
        throw FileError(path, qt_error_string(errno)); // Qt keeps no reason for a write that ended halfway.
    // The flush is explicit because commit() overlooks a failure to write what is still buffered.
    if (!file.flush() || !file.commit())
        throw FileError(path, file.errorString());
}

void EnsureFolder(const QString& path) {
    std::error_code result;
    std::filesystem::create_directories(NativePath(path), result);
    Check(result, path);
}

void RenameOver(const QString& source, const QString& target) {
    std::error_code result;
    std::filesystem::rename(NativePath(source), NativePath(target), result);
    Check(result, target);
}

} // namespace karvon
