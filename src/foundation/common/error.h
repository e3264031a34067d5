#pragma once

#include <QString>

#include <stdexcept>

namespace karvon {

/// A failure that the user is told about. The error report shows `kind()` and `message()`.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    virtual QString kind() const { return "Error"; }
    QString message() const { return QString::fromUtf8(what()); }
};

class FileError : public Error {
public:
    FileError(const QString& path, const QString& reason) : Error(path + ": " + reason) {}

    QString kind() const override { return "FileError"; }
};

/// A file or folder that could not be written, with the system's error number, so that the user is told in words what
/// is wrong and where: a full disk, a folder without rights, a disk that takes no writes.
class WriteError : public FileError {
public:
    WriteError(const QString& path, int code);

    const QString& path() const { return path_; }
    int code() const { return code_; }
    /// The folder in which the write failed: `path` itself when it is one.
    QString folder() const;

private:
    QString path_;
    int code_;
};

/// The readable type name of any exception.
QString ErrorKind(const std::exception& error);
QString ErrorMessage(const std::exception& error);

} // namespace karvon
