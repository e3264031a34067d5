/*
 * Walks a folder tree on a background thread and keeps the findings for a caller that polls for
 * them. The folders still to visit are in a list of the walk's own, while the files found, the
 * current folder and the finished flag sit in `progress_`, which both sides touch only under
 * `mutex_`.
 */
#include "foundation/db/database_search.h"

#include "foundation/common/paths.h"

#include <QDirIterator>

#include <optional>

namespace karvon::db {
namespace {

constexpr qint64 KiB = 1024;

std::optional<FoundFileKind> KindOf(const QFileInfo& file, bool includeBackups) {
    if (!file.fileName().contains("karvon", Qt::CaseInsensitive))
        return std::nullopt;
    const QString extension = file.suffix().toLower();
    if (extension == "fdb")
        return FoundFileKind::Database;
    if (includeBackups && (extension == "bkp" || extension == "bak" || extension == "fbk"))
        return FoundFileKind::Backup;
    return std::nullopt;
}

} // namespace

// The lambda holds copies of the root and the flag, so the caller's string may go while the thread
// still runs.
TVlaknoHledat::TVlaknoHledat(const QString& root, bool includeBackups)
    : thread_([=, this](const std::stop_token& stop) { scan(root, includeBackups, stop); }) {}

SearchProgress TVlaknoHledat::takeProgress() {
    const std::scoped_lock lock(mutex_);
    // Only the list is emptied here; the folder and the finished flag stay for the next call.
    return {std::exchange(progress_.found, {}), progress_.folder, progress_.finished};
}

void TVlaknoHledat::scan(const QString& root, bool includeBackups, const std::stop_token& stop) {
    constexpr auto Entries = QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    const auto publish = [this](const auto& change) {
        const std::scoped_lock lock(mutex_);
        change();
    };

    QStringList waiting{QDir(root).absolutePath()};
    while (!waiting.isEmpty() && !stop.stop_requested()) {
        const QString folder = waiting.takeLast();
        publish([&] { progress_.folder = folder; });
        for (QDirIterator entries(folder, Entries); entries.hasNext() && !stop.stop_requested();) {
            const QFileInfo entry = entries.nextFileInfo();
            if (entry.isDir()) {
                waiting.append(entry.filePath());
            } else if (const auto kind = KindOf(entry, includeBackups)) {
                // The size is rounded down: 1535 bytes count as 1 KiB, 1023 as 0.
                const TNalezenySoubor file{entry.fileName(), entry.lastModified(), *kind, entry.size() / KiB,
                                           WithTrailingSlash(folder)};
                publish([&] { progress_.found.push_back(file); });
            }
        }
    }
    // This is reached after a requested stop as well as after a full walk.
    publish([&] { progress_.finished = true; });
}

} // namespace karvon::db
