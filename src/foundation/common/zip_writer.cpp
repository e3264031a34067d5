#include "foundation/common/zip_writer.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <zip.h>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace karvon {
namespace {

using Progress = std::function<void(double)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// A failure to write is told by the system's number, so that the user reads what it means.
[[noreturn]] void Throw(const QString& path, zip_error_t* error) {
    const int code = zip_error_code_zip(error);
    const bool writing = code == ZIP_ER_WRITE || code == ZIP_ER_CLOSE || code == ZIP_ER_RENAME ||
                         code == ZIP_ER_TMPOPEN || code == ZIP_ER_OPEN;
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0) {
        if (writing)
            throw WriteError(path, zip_error_code_system(error));
        throw FileError(path, zip_error_code_system(error));
    }
    throw FileError(path, zip_error_strerror(error));
}

/// `file` is where the archive is written; failures name `path`, the archive's own name.
Archive CreateArchive(const QString& file, const QString& path) {
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(file), ZIP_CREATE | ZIP_TRUNCATE, &code), zip_discard);
    if (archive)
        return archive;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const auto done = qScopeGuard([&] { zip_error_fini(&error); });
    // Whatever the system refused here, such as a folder that is a file, was refused to a file being made.
    if (zip_error_system_type(&error) == ZIP_ET_SYS && zip_error_code_system(&error) != 0)
        throw WriteError(path, zip_error_code_system(&error));
    Throw(path, &error);
}

/// Gives a finished archive the rights of the one that it replaces, and waits for it to reach the disk, since a full
/// disk may show itself only then.
void Finish(const QString& file, const QString& path) {
    const QByteArray name = QFile::encodeName(file);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw WriteError(path, errno);
    struct stat older {};
    int failure = 0;
    if (::stat(QFile::encodeName(path).constData(), &older) == 0 && ::fchmod(descriptor, older.st_mode & 07777) != 0)
        failure = errno;
    if (!failure && ::fsync(descriptor) != 0)
        failure = errno;
    ::close(descriptor);
    if (failure)
        throw WriteError(path, failure);
}

/// The name of the outermost element of an XML text, from its first bytes.
QByteArray RootElement(const QByteArray& start) {
    for (qsizetype at = start.indexOf('<'); at >= 0; at = start.indexOf('<', at + 1)) {
        const char next = at + 1 < start.size() ? start[at + 1] : '\0';
        if (next == '?' || next == '!')
            continue;
        qsizetype end = at + 1;
        while (end < start.size() && !QByteArrayView(" \t\r\n/>").contains(start[end]))
            ++end;
        return start.mid(at + 1, end - at - 1);
    }
    return {};
}

bool IsWholeXml(zip_t* archive, zip_uint64_t index) {
    constexpr qsizetype StartSize = 1024;
    constexpr qsizetype EndSize = 256;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry)
        return false;
    QByteArray start;
    QByteArray end;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (zip_int64_t read; (read = zip_fread(entry.get(), chunk.data(), zip_uint64_t(chunk.size()))) != 0;) {
        if (read < 0)
            return false;
        const QByteArrayView piece(chunk.constData(), read);
        if (start.size() < StartSize)
            start += piece.first(std::min<qsizetype>(read, StartSize - start.size()));
        end = (end + piece.toByteArray()).right(EndSize);
    }
    const QByteArray root = RootElement(start);
    const QByteArray last = end.trimmed();
    return !root.isEmpty() && (last.endsWith("</" + root + '>') || (last.endsWith("/>") && start.count('<') <= 2));
}

} // namespace

std::optional<QString> FirstCutXmlEntry(const QString& archive) {
    int code = 0;
    const Archive opened(zip_open(QFile::encodeName(archive), ZIP_RDONLY, &code), zip_discard);
    if (!opened)
        return archive;
    const zip_int64_t count = zip_get_num_entries(opened.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString name = QString::fromUtf8(zip_get_name(opened.get(), zip_uint64_t(index), 0));
        if ((name.endsWith(".xml") || name.endsWith(".rels")) && !IsWholeXml(opened.get(), zip_uint64_t(index)))
            return name;
    }
    return std::nullopt;
}

namespace {

void AddEntry(zip_t* archive, const ZipEntry& entry) {
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(entry.file), 0, 0);
    if (source && zip_file_add(archive, entry.name.toUtf8(), source, ZIP_FL_ENC_UTF_8) >= 0)
        return;
    zip_source_free(source);
    const zip_error_t* error = zip_get_error(archive);
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        throw FileError(entry.file, zip_error_code_system(error));
    throw FileError(entry.file, zip_strerror(archive));
}

} // namespace

bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries, Progress progress, const StopAsked& stop) {
    // The library writes under a name of its own beside the file that it is given, which begins with that file's
    // name. A marked name makes both known to the start that clears what a killed run left behind.
    const QString aside = AsidePathIn(QFileInfo(path).absolutePath());
    const auto removeAside = qScopeGuard([&] { QFile::remove(aside); });
    Archive archive = CreateArchive(aside, path);
    for (const ZipEntry& entry : entries)
        AddEntry(archive.get(), entry);
    if (progress) {
        constexpr double OnePercent = 0.01;
        const auto report = [](zip_t*, double done, void* receiver) {
            (*static_cast<Progress*>(receiver))(done * 100);
        };
        zip_register_progress_callback_with_state(archive.get(), OnePercent, report, nullptr, &progress);
    }
    if (stop) {
        const auto cancelled = [](zip_t*, void* stop) { return IsStopAsked(*static_cast<StopAsked*>(stop)) ? 1 : 0; };
        zip_register_cancel_callback_with_state(archive.get(), cancelled, nullptr, const_cast<StopAsked*>(&stop));
    }
    // All the work happens here: the library writes under a temporary name and renames on success.
    if (zip_close(archive.get()) != 0) {
        if (zip_error_code_zip(zip_get_error(archive.get())) == ZIP_ER_CANCELLED)
            return false;
        Throw(path, zip_get_error(archive.get()));
    }
    std::ignore = archive.release();
    if (!QFileInfo::exists(aside)) // The library writes no archive without entries.
        return true;
    Finish(aside, path);
    RenameOver(aside, path);
    return true;
}

} // namespace karvon
