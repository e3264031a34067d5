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

/// The readable type name of any exception.
QString ErrorKind(const std::exception& error);
QString ErrorMessage(const std::exception& error);

} // namespace karvon
