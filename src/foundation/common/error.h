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
    FileError(const QString& path, const QString& reason) : Error(path + ": " + reason), path_(path) {}
    /// With the system's error number, which the user is then told in the interface's language.
    FileError(const QString& path, int code);

    QString kind() const override { return "FileError"; }
    const QString& path() const { return path_; }
    /// The system's error number, 0 when the failure has none.
    int code() const { return code_; }

private:
    QString path_;
    int code_ = 0;
};

/// The failure of an operation on `path` that the system has just refused: with the number it left in `errno`, else
/// with `reason`, such as a `QFile`'s error text.
FileError SystemFileError(const QString& path, const QString& reason);

/// A file or folder that could not be written, with the system's error number, so that the user is told in words what
/// is wrong and where: a full disk, a folder without rights, a disk that takes no writes.
class WriteError : public FileError {
public:
    /// What `path` was to be: a file written, or a folder made or written into.
    enum class Target { File, Folder };

    WriteError(const QString& path, int code, Target target = Target::File) : FileError(path, code), target_(target) {}

    Target target() const { return target_; }

    /// The folder in which the write failed: `path` itself when it is one, or was to be one.
    QString folder() const;

private:
    Target target_;
};

/// The readable type name of any exception.
QString ErrorKind(const std::exception& error);
QString ErrorMessage(const std::exception& error);

} // namespace karvon
