#include "foundation/db/connection.h"

#include "foundation/common/files.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/client.h"
#include "foundation/db/transaction.h"
#include "foundation/lang/texts.h"

#include <QFileInfo>

#include <atomic>

namespace karvon::db {
namespace {

constexpr quint32 PageSize = 8192;

QByteArray ClientFileName(const QString& path) {
    // The client library would take what precedes a colon for a host name.
    if (path.contains(':'))
        throw DatabaseError(lng::Dialogs("DBPathHasColon").format(path));
    PrepareClientEnvironment();
    return QFile::encodeName(path);
}

} // namespace

QString DbAdminPassword() {
    return settings::DbAdminPassword.get();
}

Connection::~Connection() {
    rollBackAll();
    if (isOpen())
        isc_detach_database(Status(), &handle_);
}

void Connection::setPath(const QString& path) {
    close();
    path_ = QFileInfo(path).absoluteFilePath();
}

void Connection::open() {
    if (isOpen())
        return;
    const QByteArray file = ClientFileName(path_);
    const QByteArray parameters = AttachParameters();
    Status status;
    isc_attach_database(status, 0, file, &handle_, static_cast<short>(parameters.size()), parameters);
    ConfineEngine();
    status.check();
    ++generation_;
    startRevision();
}

void Connection::create() {
    close();
    const QByteArray file = ClientFileName(path_);
    EnsureFolder(QFileInfo(path_).absolutePath());
    QFile::remove(path_);

    QByteArray parameters = AttachParameters();
    AppendNumber(parameters, isc_dpb_page_size, PageSize);
    AppendParameter(parameters, isc_dpb_set_db_charset, "UTF8");
    AppendNumber(parameters, isc_dpb_force_write, 1);
    Status status;
    isc_create_database(status, 0, file, &handle_, static_cast<short>(parameters.size()), parameters, 0);
    ConfineEngine();
    status.check();
    ++generation_;
    startRevision();
}

void Connection::close() {
    if (!isOpen())
        return;
    rollBackAll();
    Status status;
    isc_detach_database(status, &handle_);
    status.check();
}

void Connection::drop() {
    open(); // A connection that a failed job left closed must not make the deletion a silent no-op.
    rollBackAll();
    Status status;
    isc_drop_database(status, &handle_);
    status.check();
}

void Connection::startRevision() {
    static std::atomic<qint64> lastRevision;
    revision_ = ++lastRevision;
}

void Connection::rollBackAll() {
    while (!transactions_.empty())
        transactions_.back()->rollback();
}

} // namespace karvon::db
