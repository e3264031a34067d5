#pragma once

#include <QDateTime>
#include <QString>

#include <mutex>
#include <thread>
#include <vector>

namespace karvon::db {

enum class FoundFileKind { Database, Backup };

/// A database or backup file found on disk.
struct TNalezenySoubor {
    QString name;
    QDateTime date;
    FoundFileKind kind = FoundFileKind::Database;
    qint64 sizeKiB = 0;
    QString folder; ///< With a trailing slash.

    QString path() const { return folder + name; }
};

struct SearchProgress {
    std::vector<TNalezenySoubor> found;
    QString folder; ///< The one entered last.
    bool finished = false;
};

/// Walks a folder tree on a thread of its own for our databases, and backups if asked. Links are not followed and
/// unreadable folders are skipped. Destroying it stops the search within one directory entry.
class TVlaknoHledat {
public:
    TVlaknoHledat(const QString& root, bool includeBackups);

    /// What happened since the last call.
    SearchProgress takeProgress();

private:
    void scan(const QString& root, bool includeBackups, const std::stop_token& stop);

    std::mutex mutex_;
    SearchProgress progress_;
    std::jthread thread_; // Last, so that it ends before what it writes to.
};

} // namespace karvon::db
