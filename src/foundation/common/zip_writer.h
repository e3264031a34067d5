#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace karvon {

struct ZipEntry {
    QString file; ///< The file to pack.
    QString name; ///< Its name inside the archive.
};

/// Packs files into a new archive and reports its progress in per cent. Throws `FileError`, which leaves no
/// half-written archive and keeps an older one of that name.
void WriteZip(const QString& path, const std::vector<ZipEntry>& entries,
              std::function<void(double percent)> progress = {});

} // namespace karvon
