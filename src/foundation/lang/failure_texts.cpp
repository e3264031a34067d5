#include "foundation/lang/failure_texts.h"

#include "foundation/lang/texts.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace karvon {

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
    default:
        return lng::Dialogs("CantWriteIn")
            .format(QDir::toNativeSeparators(failure.path()), QString::fromLocal8Bit(std::strerror(failure.code())));
    }
}

} // namespace karvon
