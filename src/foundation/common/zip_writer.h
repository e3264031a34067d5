#pragma once

#include "foundation/common/steps.h"

#include <QString>

#include <functional>
#include <vector>

namespace karvon {

struct ZipEntry {
    QString file; ///< The file to pack.
    QString name; ///< Its name inside the archive.
};

/// Packs files into a new archive and reports its progress in per cent; false when `stop` ended it. Throws
/// `FileError`. A failure or a stop leaves no half-written archive and keeps an older one of that name.
bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries,
              std::function<void(double percent)> progress = {}, const StopAsked& stop = {});

} // namespace karvon
