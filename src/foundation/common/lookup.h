#pragma once

#include <QString>

#include <vector>

namespace karvon {

/// A record as lists and pickers offer it: the id that is stored and the name that is shown.
struct LookupItem {
    int id = 0;
    QString name;

    bool operator==(const LookupItem&) const = default;
};
using LookupItems = std::vector<LookupItem>;

} // namespace karvon
