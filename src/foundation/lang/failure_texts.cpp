/*
 * Turns the error numbers of failed file operations into sentences for the user. FileFailureText
 * is the general entry: it hands write errors to WriteFailureText and puts the path before the
 * reason for the rest, and both take the reason from SystemReason.
 */
#include "foundation/lang/failure_texts.h"

#include "foundation/lang/texts.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace karvon {

QString SystemReason(int code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return lng::Dialogs("ReasonNoSpace");
    case EACCES:
    case EPERM:
        return lng::Dialogs("ReasonNoRights");
    case EROFS:
        return lng::Dialogs("ReasonReadOnlyDisk");
    case ENOTDIR:
        return lng::Dialogs("ReasonNotAFolder");
    case ENOENT:
        return lng::Dialogs("ReasonNoSuchFile");
    case EFBIG:
        return lng::Dialogs("ReasonFileTooLarge");
    case EMFILE:
    case ENFILE:
        return lng::Dialogs("ReasonTooManyOpenFiles");
    default:
        // The system's message comes in the local 8-bit encoding, hence the conversion.
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

QString WriteFailureText(const WriteError& failure) {
    const QString folder = QDir::toNativeSeparators(failure.folder());
    switch (failure.code()) {
    case ENOSPC:
    case EDQUOT:
        return lng::Dialogs("NoSpaceIn").format(folder);
    case EACCES:
    case EPERM:
        return lng::Dialogs("NoRightToWriteIn").format(folder);
    case EROFS:
        return lng::Dialogs("ReadOnlyDiskIn").format(folder);
    case ENOTDIR:
        // A part of the file's folder is a file: that folder cannot be used.
        return lng::Dialogs("CantUseFolder").format(folder, SystemReason(failure.code()));
    default:
        // The remaining codes name the folder when the folder itself was the target, and otherwise
        // the full path of the file. EFBIG on a file, for example, gives its path with the reason
        // "ReasonFileTooLarge".
        if (failure.target() == WriteError::Target::Folder)
            return lng::Dialogs("CantUseFolder").format(folder, SystemReason(failure.code()));
        return lng::Dialogs("CantWriteIn")
            .format(QDir::toNativeSeparators(failure.path()), SystemReason(failure.code()));
    }
}

QString FileFailureText(const FileError& failure) {
    if (const auto* write = dynamic_cast<const WriteError*>(&failure))
        return WriteFailureText(*write);
    // Code 0 carries no system reason to look up, so the error's own message is shown.
    if (failure.code() == 0)
        return failure.message();
    return QDir::toNativeSeparators(failure.path()) + ": " + SystemReason(failure.code());
}

} // namespace karvon
