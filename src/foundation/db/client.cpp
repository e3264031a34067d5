#include "foundation/db/client.h"

#include "foundation/common/end_requests.h"
#include "foundation/db/connection.h"
#include "foundation/lang/failure_texts.h"
#include "foundation/lang/texts.h"

#include <QDir>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

namespace karvon::db {

bool Status::tellsOfDamage() const {
    // Errors of the engine that mean a damaged file, also a read of a page that is not there; a lock or a missing
    // file gives others. Our databases are never encrypted, so a page that looks encrypted is garbled.
    constexpr ISC_STATUS damage[]{isc_db_corrupt,  isc_badpage,   isc_bad_checksum,    isc_page_type_err,
                                  isc_io_read_err, isc_bug_check, isc_no_crypt_plugin, isc_decrypt_error};
    const auto isRead = [](const ISC_STATUS* argument) {
        return argument[0] == isc_arg_string && std::strcmp(reinterpret_cast<const char*>(argument[1]), "read") == 0;
    };
    for (const ISC_STATUS* item = vector_; item < std::end(vector_) - 3 && *item != isc_arg_end;
         item += *item == isc_arg_cstring ? 3 : 2) {
        if (item[0] != isc_arg_gds)
            continue;
        if (std::ranges::find(damage, item[1]) != std::end(damage) || (item[1] == isc_io_error && isRead(item + 2)))
            return true;
    }
    return false;
}

QString Status::reason() const {
    QString file;
    // A write that the disk took only in part, again and again: it is full, whatever the last call left as its cause.
    bool writtenInPart = false;
    int systemCode = 0;
    bool openElsewhere = false;
    bool readOnly = false;
    bool busy = false;
    const auto isString = [](ISC_STATUS argument, const char* text) {
        return std::strcmp(reinterpret_cast<const char*>(argument), text) == 0;
    };
    for (const ISC_STATUS* item = vector_; item < std::end(vector_) - 3 && *item != isc_arg_end;
         item += *item == isc_arg_cstring ? 3 : 2) {
        if (item[0] == isc_arg_unix) {
            systemCode = systemCode != 0 ? systemCode : static_cast<int>(item[1]);
            continue;
        }
        if (item[0] != isc_arg_gds)
            continue;
        switch (item[1]) {
        case isc_io_error:
            // The operation and the file follow as two strings.
            if (file.isEmpty() && item + 5 < std::end(vector_) && item[2] == isc_arg_string &&
                item[4] == isc_arg_string) {
                file = QString::fromLocal8Bit(reinterpret_cast<const char*>(item[5]));
                writtenInPart = isString(item[3], "write_retry");
            }
            break;
        case isc_already_opened:
            openElsewhere = true;
            break;
        case isc_no_priv:
            // "no permission for read-write access to database …": a read-only file or disk.
            if (item + 7 < std::end(vector_) && item[2] == isc_arg_string && isString(item[3], "read-write") &&
                item[6] == isc_arg_string) {
                file = QString::fromLocal8Bit(reinterpret_cast<const char*>(item[7]));
                readOnly = true;
            }
            break;
        case isc_lock_conflict:
        case isc_lock_timeout:
        case isc_deadlock:
        case isc_update_conflict:
            busy = true;
            break;
        default:
            break;
        }
    }
    const QString shown = QDir::toNativeSeparators(file);
    const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    if (openElsewhere)
        return lng::Dialogs("DBOpenElsewhere").format(shown);
    if (readOnly)
        return lng::Dialogs("DBFileReadOnly").format(shown);
    if (busy)
        return lng::Dialogs("DBRecordsBusy");
    if (writtenInPart)
        return lng::Dialogs("NoSpaceIn").format(folder);
    if (file.isEmpty() || systemCode == 0)
        return {};
    switch (systemCode) {
    case ENOSPC:
    case EDQUOT:
        return lng::Dialogs("NoSpaceIn").format(folder);
    case EROFS:
        return lng::Dialogs("ReadOnlyDiskIn").format(folder);
    case EACCES:
    case EPERM:
        return lng::Dialogs("DBFileNoRights").format(shown);
    case ENOENT:
        return lng::Dialogs("DBFileGone").format(shown);
    default:
        return lng::Dialogs("DBFileFailed").format(shown, SystemReason(systemCode));
    }
}

void Status::check() const {
    if (!failed())
        return;
    QStringList lines;
    std::array<char, 1024> line{};
    for (const ISC_STATUS* rest = vector_; fb_interpret(line.data(), line.size(), &rest) > 0;)
        lines << QString::fromUtf8(line.data());
    throw DatabaseError(lines.join('\n'), vector_[1], tellsOfDamage(), reason());
}

void PrepareClientEnvironment() {
    // The default lock folder belongs to the first user who ran the engine and refuses the next.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        for (const auto location : {QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation}) {
            const QString folder = QStandardPaths::writableLocation(location) + "/karvon/locks";
            if (QDir().mkpath(folder) && QFileInfo(folder).isWritable()) {
                qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
                break;
            }
        }
    }
    // The engine converts file names by the locale, and cannot convert a non-ASCII one in the C locale.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        qputenv(qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_CTYPE" : "LC_ALL", "C.UTF-8");
    }
}

void ConfineEngine() {
    // A viewer opened for an export would inherit the engine's files, and keep the database locked while it runs.
    for (const QString& name : QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System, QDir::Unsorted)) {
        if (const int descriptor = name.toInt(); descriptor > STDERR_FILENO)
            fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    }
    // The engine answers these by shutting down only itself, which leaves the windows open without a database.
    EndRequests::reclaim();
}

void AppendParameter(QByteArray& block, int tag, const QByteArray& value) {
    const QByteArray item = value.left(std::numeric_limits<unsigned char>::max());
    block.append(static_cast<char>(tag)).append(static_cast<char>(item.size())).append(item);
}

void AppendNumber(QByteArray& block, int tag, quint32 value) {
    QByteArray bytes(sizeof value, 0);
    qToLittleEndian(value, bytes.data());
    AppendParameter(block, tag, bytes);
}

QByteArray AttachParameters() {
    QByteArray block(1, isc_dpb_version1);
    AppendParameter(block, isc_dpb_user_name, AdminUser);
    AppendParameter(block, isc_dpb_password, DbAdminPassword().toUtf8());
    AppendParameter(block, isc_dpb_lc_ctype, "UTF8");
    AppendNumber(block, isc_dpb_sql_dialect, SQL_DIALECT_V6);
    // The embedded engine alone: no network connection is ever tried.
    AppendParameter(block, isc_dpb_config, "Providers=Engine12");
    return block;
}

} // namespace karvon::db
