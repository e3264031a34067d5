#pragma once

#include "foundation/common/error.h"

#include <functional>
#include <optional>
#include <vector>

class QFile;

namespace karvon::db {

inline constexpr char AdminUser[] = "SYSDBA";
inline constexpr char DatabaseFileName[] = "karvon.fdb";

class DatabaseError : public Error {
public:
    explicit DatabaseError(const QString& message, long code = 0, bool damaged = false, QString reason = {})
        : Error(message), code_(code), damaged_(damaged), reason_(std::move(reason)) {}

    QString kind() const override { return "DatabaseError"; }

    /// The client library's first status code (`isc_...`), 0 for a failure of our own.
    long code() const { return code_; }

    /// The file itself is damaged, as opposed to locked, missing or unreachable.
    bool damaged() const { return damaged_; }

    /// What went wrong in the user's words, with the file, where the engine told the cause: a full disk, a file that
    /// another program holds open; empty otherwise. `message()` keeps the engine's own text.
    const QString& reason() const { return reason_; }

private:
    long code_;
    bool damaged_;
    QString reason_;
};

/// Whether pages that were taken but never written, as a kill or a full disk leaves them, are unused: nothing refers
/// to them.
using BlankPagesUnused = std::function<bool()>;

/// Has the engine check the pages, indexes and blobs of a copy of the database file, so that the file itself stays
/// as it is: the engine writes even while it only reads, and a damaged file is never to be written into. Throws
/// `FileError` when the temporary folder takes no copy, which tells nothing of the file.
bool CopyReadsEveryPage(const QString& path);

/// What is wrong with the pages of a database file that the engine would find only when a read reaches them, such as
/// pages lost or overwritten inside it; nothing when they are whole, or when the file is no database. Pages that are
/// only blank are damage unless `unused` says that nothing needs them.
std::optional<QString> FindDamagedPages(QFile& file, qint64 pageSize, const BlankPagesUnused& unused);
std::optional<QString> FindDamagedPages(const QString& path, const BlankPagesUnused& unused);

/// The password of the database administrator. Never log or show it.
QString DbAdminPassword();

class Transaction;

/// An embedded, exclusive attachment to one database file. All failures are thrown as `DatabaseError`.
class Connection {
public:
    Connection() = default;
    explicit Connection(const QString& path) { setPath(path); }
    ~Connection();
    Q_DISABLE_COPY_MOVE(Connection)

    /// The absolute path of the file. It outlives `close`, so a reconnect always meets the same file.
    const QString& path() const { return path_; }
    void setPath(const QString& path);

    bool isOpen() const { return handle_ != 0; }

    /// Does nothing when already open.
    void open();

    /// Creates an empty database in place of whatever is at the path, and leaves it open.
    void create();

    /// Rolls back what is still uncommitted. Does nothing when already closed.
    void close();

    /// Deletes the database, attaching to it first when closed.
    void drop();

    /// Reads what tells whether the file is whole, such as its length against the pages it should hold. Throws a
    /// damaged `DatabaseError` when it is not.
    void checkIntact();

    /// Grows with every opening, so that a check made once per attachment can tell when it is due again.
    int generation() const { return generation_; }

    /// Stays the same for as long as rows are only added, so that a cache of a large table need read only the new ones.
    /// No two connections ever have the same.
    qint64 revision() const { return revision_; }

private:
    friend class Transaction;
    friend class Statement;

    void rollBackAll();
    void startRevision();

    QString path_;
    unsigned int handle_ = 0;
    int generation_ = 0;
    qint64 revision_ = 0;
    std::vector<Transaction*> transactions_;
};

} // namespace karvon::db
