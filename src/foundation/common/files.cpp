/*
 * Replaces a file by filling a copy under a new name in the same folder, syncing it and renaming
 * it over the target. WriteFile takes FileWrittenAside through its steps in order: construct,
 * write, commit; an object destroyed before its commit is through removes the copy. The functions
 * that open the target itself have no such copy, so a failure there can leave a cut file.
 */
#include "foundation/common/files.h"

#include "foundation/common/error.h"
#include "foundation/common/leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace karvon {
namespace {

constexpr mode_t PrivateFileMode = 0600;
constexpr mode_t PrivateFolderMode = 0700;
constexpr mode_t SharedFileMode = 0666; // less the umask

std::filesystem::path NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

/// A new name beside `path`, which the start's clean-up knows as a leftover.
QString AsideName(const QString& path) {
    return AsidePathIn(QFileInfo(path).absolutePath());
}

/// Returns the error number of the first write that failed, or 0.
int WriteAll(int descriptor, QByteArrayView content) {
    // One write may take only a part: if 100 of 256 bytes go out, the next round starts at byte
    // 100.
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t written = ::write(descriptor, content.data() + done, size_t(content.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of nothing sets no errno, so it is reported as a full disk instead of looping
        // for ever.
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += written;
    }
    return 0;
}

} // namespace

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SystemFileError(path, file.errorString());
    QByteArray content = file.readAll();
    // After a failed read, readAll still returns what it got, so only this check tells a cut file
    // from a short one.
    if (file.error() != QFile::NoError)
        throw SystemFileError(path, file.errorString());
    return content;
}

FileWrittenAside::FileWrittenAside(const QString& path, FileAccess access)
    : path_(path), aside_(QFile::encodeName(AsideName(path))) {
    // O_EXCL refuses a name that is already taken, so no other file is ever written into.
    descriptor_ = ::open(aside_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         access == FileAccess::Private ? PrivateFileMode : SharedFileMode);
    if (descriptor_ < 0)
        throw WriteError(path_, errno);
    struct stat older {};
    // The umask has already cut the mode given to open, so the older file's bits are set again
    // here; the mask drops the file type, as in 0100640 to 0640. Without an older file the umask's
    // result stands.
    if (access == FileAccess::Shared && ::stat(QFile::encodeName(path_).constData(), &older) == 0)
        ::fchmod(descriptor_, older.st_mode & 07777);
}

FileWrittenAside::~FileWrittenAside() {
    // An empty name is the mark that commit has renamed the copy, and nothing is left to remove.
    if (aside_.isEmpty())
        return;
    if (descriptor_ >= 0)
        ::close(descriptor_);
    ::unlink(aside_.constData());
}

void FileWrittenAside::write(QByteArrayView data) {
    // A full disk may show itself only when the data reaches it, so each of these steps is checked.
    if (const int failure = WriteAll(descriptor_, data))
        throw WriteError(path_, failure);
}

void FileWrittenAside::commit() {
    // Must come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (::fsync(descriptor_) != 0)
        throw WriteError(path_, errno);
    // The member is set to -1 even when close fails, so the destructor does not close a number
    // that may by then belong to another file.
    if (::close(std::exchange(descriptor_, -1)) != 0)
        throw WriteError(path_, errno);
    if (::rename(aside_.constData(), QFile::encodeName(path_).constData()) != 0)
        throw WriteError(path_, errno);
    aside_.clear();
}

void WriteFile(const QString& path, const QByteArray& content, FileAccess access) {
    FileWrittenAside file(path, access);
    file.write(content);
    file.commit();
}

void WriteNewFile(const QString& path, const QByteArray& content, FileAccess access) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                                  access == FileAccess::Private ? PrivateFileMode : SharedFileMode);
    if (descriptor < 0)
        throw WriteError(path, errno);
    int failure = WriteAll(descriptor, content);
    // The first failure is the one reported; the descriptor is closed either way.
    if (::close(descriptor) != 0 && !failure)
        failure = errno;
    if (failure)
        throw WriteError(path, failure);
}

void EnsureFolder(const QString& path, FileAccess access) {
    std::error_code result;
    // Without a trailing slash, since the folder itself would otherwise count as its parent.
    const QString clean = QDir::cleanPath(path);
    const std::filesystem::path folder = NativePath(clean);
    // A private folder that already exists also goes this way and keeps the rights it has.
    if (access == FileAccess::Shared || std::filesystem::is_directory(folder, result)) {
        std::filesystem::create_directories(folder, result);
        if (result)
            throw WriteError(clean, result.value(), WriteError::Target::Folder);
        return;
    }
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path(), result);
    if (result)
        throw WriteError(clean, result.value(), WriteError::Target::Folder);
    // Only the last folder is made with the private mode; its parents follow the umask. EEXIST is
    // let through, as another process may have made the folder in the meantime.
    if (::mkdir(folder.c_str(), PrivateFolderMode) != 0 && errno != EEXIST)
        throw WriteError(clean, errno, WriteError::Target::Folder);
    // What exists under the name may also be a plain file.
    if (!std::filesystem::is_directory(folder, result))
        throw WriteError(clean, ENOTDIR, WriteError::Target::Folder);
}

void RenameOver(const QString& source, const QString& target) {
    std::error_code result;
    std::filesystem::rename(NativePath(source), NativePath(target), result);
    if (result)
        throw WriteError(target, result.value());
}

void MakePrivate(const QString& path) {
    if (::chmod(QFile::encodeName(path).constData(), PrivateFileMode) != 0)
        throw WriteError(path, errno);
}

void CreatePrivateFile(const QString& path) {
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, PrivateFileMode);
    if (descriptor < 0)
        throw WriteError(path, errno);
    // The mode given to open counts only for a new file, so one that was there is restricted here.
    // The error number is kept before close can change it.
    const int failure = ::fchmod(descriptor, PrivateFileMode) == 0 ? 0 : errno;
    ::close(descriptor);
    if (failure)
        throw WriteError(path, failure);
}

void ThrowWhenUnwritable(const QString& folder) {
    // A few blocks: a disk that is full to the last block may still take a file's first bytes.
    static const QByteArray probe(256 * 1024, '\0');
    // AsideName drops the last part of the path, so the made-up "/probe" puts the new file in the
    // folder itself.
    const QByteArray name = QFile::encodeName(AsideName(folder + "/probe"));
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PrivateFileMode);
    if (descriptor < 0)
        throw WriteError(folder, errno, WriteError::Target::Folder);
    int failure = WriteAll(descriptor, probe);
    if (!failure && ::fsync(descriptor) != 0)
        failure = errno;
    if (::close(descriptor) != 0 && !failure)
        failure = errno;
    ::unlink(name.constData());
    if (failure)
        throw WriteError(folder, failure, WriteError::Target::Folder);
}

} // namespace karvon
