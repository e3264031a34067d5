#pragma once

#include "foundation/common/steps.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace karvon {

struct ZipEntry {
    QString file; ///< The file to pack.
    QString name; ///< Its name inside the archive.
};

/// Packs files into a new archive and reports its progress in per cent; false when `stop` ended it. Throws
/// `FileError`, `WriteError` when the disk refused it. A failure or a stop leaves no half-written archive and keeps an
/// older one of that name.
bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries,
              std::function<void(double percent)> progress = {}, const StopAsked& stop = {});

/// The name of an XML entry of the archive that is empty or ends before the end of its outermost element: what a
/// writer packed of a part that the disk did not take.
std::optional<QString> FirstCutXmlEntry(const QString& archive);

} // namespace karvon
