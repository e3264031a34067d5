#include "foundation/common/zip_writer.h"

#include "foundation/common/error.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace karvon {
namespace {

using Progress = std::function<void(double)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive CreateArchive(const QString& path) {
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(path), ZIP_CREATE | ZIP_TRUNCATE, &code), zip_discard);
    if (archive)
        return archive;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw FileError(path, reason);
}

void AddEntry(zip_t* archive, const ZipEntry& entry) {
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(entry.file), 0, 0);
    if (source && zip_file_add(archive, entry.name.toUtf8(), source, ZIP_FL_ENC_UTF_8) >= 0)
        return;
    zip_source_free(source);
    throw FileError(entry.file, zip_strerror(archive));
}

} // namespace

bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries, Progress progress, const StopAsked& stop) {
    Archive archive = CreateArchive(path);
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
        throw FileError(path, zip_strerror(archive.get()));
    }
    std::ignore = archive.release();
    return true;
}

} // namespace karvon
