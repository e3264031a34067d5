#include "foundation/common/error.h"

#include <QFileInfo>

#include <cstring>
#include <new>

namespace karvon {

WriteError::WriteError(const QString& path, int code)
    : FileError(path, QString::fromLocal8Bit(std::strerror(code))), path_(path), code_(code) {}

QString WriteError::folder() const {
    const QFileInfo file(path_);
    return file.isDir() ? file.absoluteFilePath() : file.absolutePath();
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
