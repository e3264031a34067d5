#pragma once

#include "foundation/common/formats.h"

namespace karvon {

/// When a file was changed, to the second: backups may follow each other closely.
inline QString FormatFileTime(const QDateTime& moment) {
    return FormatDate(moment.date()) + ' ' + moment.time().toString("HH:mm:ss");
}

} // namespace karvon
