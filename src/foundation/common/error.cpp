/*
 * Attaches the system's error number to file failures and gives exceptions a kind and a text.
 */
#include "foundation/common/error.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <new>

namespace karvon {

FileError::FileError(const QString& path, int code)
    : Error(path + ": " + QString::fromLocal8Bit(std::strerror(code))), path_(path), code_(code) {}

FileError SystemFileError(const QString& path, const QString& reason) {
    // Taken first, since building the texts below could change errno.
    const int code = errno;
    return code != 0 ? FileError(path, code) : FileError(path, reason);
}

QString WriteError::folder() const {
    const QFileInfo file(path());
    // A folder that could not be made is not there for isDir to find, so the target decides; a
    // file /a/b.txt gives /a.
    return target_ == Target::Folder || file.isDir() ? file.absoluteFilePath() : file.absolutePath();
}

QString ErrorKind(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return own->kind();
    return dynamic_cast<const std::bad_alloc*>(&error) ? "OutOfMemory" : "InternalError";
}

QString ErrorMessage(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace karvon
