/*
 * Holds the main version and date that the update check compares with the manifest, and formats
 * the release line.
 */
#pragma once

#include "foundation/common/text_format.h"
#include "foundation/common/version.h"

namespace karvon {

inline constexpr int MainVersion = 2027;
// Must stay yyyy-mm-dd, since ParseIsoDate cuts it at fixed positions.
inline constexpr char ReleaseDate[] = "2026-12-15";

/// "Karvon 2027.1 (2026-12-15)"
inline QString ReleaseText() {
    return FormatText("%s %s (%s)", ProductName, ProductVersion, ReleaseDate);
}

} // namespace karvon
