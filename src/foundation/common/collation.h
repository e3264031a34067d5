#pragma once

#include "foundation/common/formats.h"

#include <algorithm>

namespace karvon {

/// Sorts records by a text as the locale does. It is stable: sort by the lesser key first to order by two.
template <typename Records, typename Text>
void SortByText(Records& records, Text text) {
    std::ranges::stable_sort(
        records, [](const QString& left, const QString& right) { return CompareText(left, right) < 0; }, text);
}

} // namespace karvon
