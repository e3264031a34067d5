#pragma once

#include <QString>

namespace karvon {

/// Whether the command line holds this word after one or two hyphens.
bool HasOption(const QString& word);

/// Started with "-flash": all data lie beside the program.
inline bool PortableMode() {
    return HasOption("flash");
}

} // namespace karvon
