#pragma once

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace karvon {

/// Orders items exactly as the exchange sort does (for each position, swap it with every later item that comes before
/// it), equal items included, without its quadratic time. Reports have always listed equal items in that order.
template <typename Item, typename Less>
void ExchangeSort(std::vector<Item>& items, Less comesBefore) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](size_t left, size_t right) { return comesBefore(items[left], items[right]); };
    std::ranges::stable_sort(order, before);

    // A Fenwick tree over the positions of the items that are already in their place.
    std::vector<size_t> placed(items.size() + 1);
    const auto placedBefore = [&](size_t position) {
        size_t count = 0;
        for (; position > 0; position &= position - 1)
            count += placed[position];
        return count;
    };

    // Read from left to right, equal items form a queue, and each lesser item sends the queue's head to its end.
    for (auto first = order.begin(); first != order.end();) {
        const auto last = std::upper_bound(first, order.end(), *first, before);
        size_t lesserSeen = placedBefore(*first);
        for (auto next = first; next != last;) {
            ++next;
            const size_t lesser = placedBefore(next == last ? items.size() : *next);
            std::rotate(first, first + static_cast<std::ptrdiff_t>(lesser - lesserSeen) % (next - first), next);
            lesserSeen = lesser;
        }
        for (; first != last; ++first) {
            for (size_t node = *first + 1; node < placed.size(); node += node & -node)
                ++placed[node];
        }
    }

    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const size_t position : order)
        sorted.push_back(std::move(items[position]));
    items = std::move(sorted);
}

} // namespace karvon
