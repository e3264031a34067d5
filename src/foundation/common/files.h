#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace karvon {

// Each of these throws `FileError` with the system's reason; a failed write throws `WriteError`.

/// Who may read what is written. Files that hold records or settings are the user's alone, whatever the umask;
/// exports follow it, being the user's own to hand out.
enum class FileAccess { Shared, Private };

QByteArray ReadFile(const QString& path);

/// Writes aside and renames, so a failure leaves the older file untouched and no half of a new one. A shared file
/// keeps the rights of the one it replaces.
void WriteFile(const QString& path, const QByteArray& content, FileAccess access = FileAccess::Shared);

/// A file written piece by piece under a new name beside `path` and put in its place by `commit`: until then an
/// older file stays whole, and without it nothing is left behind. A shared file keeps the rights of the one it
/// replaces.
class FileWrittenAside {
public:
    explicit FileWrittenAside(const QString& path, FileAccess access = FileAccess::Shared);
    ~FileWrittenAside();
    FileWrittenAside(const FileWrittenAside&) = delete;
    FileWrittenAside& operator=(const FileWrittenAside&) = delete;

    void write(QByteArrayView data);
    /// Waits for the data to reach the disk, since a full disk may show itself only then, and renames.
    void commit();

private:
    QString path_;
    QByteArray aside_;
    int descriptor_ = -1;
};

/// Writes a file that nothing else uses yet, without a copy aside: a piece of a job in a folder of its own.
void WriteNewFile(const QString& path, const QByteArray& content, FileAccess access);

/// Creates the folder with its parents unless it exists. A private folder that it creates is the user's alone.
void EnsureFolder(const QString& path, FileAccess access = FileAccess::Shared);

/// Renames in one step, replacing the target. Both must be on the same file system.
void RenameOver(const QString& source, const QString& target);

/// Makes a file that another program has written the user's alone.
void MakePrivate(const QString& path);

/// Creates an empty file, or empties one, that only the user may read, for another program to write into, which keeps
/// the rights of a file that it overwrites.
void CreatePrivateFile(const QString& path);

/// Throws `WriteError` when the folder takes no more data, as when a program that writes there gave no reason for a
/// file that came out cut; finds it out by writing a little there.
void ThrowWhenUnwritable(const QString& folder);

} // namespace karvon
