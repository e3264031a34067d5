/*
 * Turns the business trips of the logbook into route templates. PatternsByFrequency groups trips
 * with exactly the same texts and sorts the groups, and TemplatesFromHistory folds a group into an
 * earlier template when it runs the opposite way for the same purpose. The sorting has to come
 * first, since it decides which direction becomes the way out.
 */
#include "reconstruction/route_template.h"

#include <QHash>

#include <algorithm>

namespace karvon {
namespace {

struct Pattern {
    QString from;
    QString to;
    QString via;
    QString purpose;

    // Equality and qHash must cover the same four texts, or equal patterns could land in different
    // places of the hash table.
    bool operator==(const Pattern&) const = default;
    auto texts() const { return std::tie(from, to, via, purpose); }
};

size_t qHash(const Pattern& pattern, size_t seed = 0) {
    return qHashMulti(seed, pattern.from, pattern.to, pattern.via, pattern.purpose);
}

struct Usage {
    int trips = 0;
    qint64 km = 0;
};

std::vector<std::pair<Pattern, Usage>> PatternsByFrequency(std::span<const TReconTripPreview> trips) {
    QHash<Pattern, Usage> usages;
    for (const TReconTripPreview& trip : trips) {
        // Trips without a length or a place cannot serve as a pattern. What remains has at least
        // one trip per group, so the average below never divides by zero.
        if (!trip.business || trip.km() <= 0 || IsBlank(trip.fromPlace) || IsBlank(trip.toPlace))
            continue;
        Usage& usage = usages[{trip.fromPlace, trip.toPlace, trip.via, trip.purpose}];
        ++usage.trips;
        usage.km += trip.km();
    }
    std::vector<std::pair<Pattern, Usage>> patterns(usages.keyValueBegin(), usages.keyValueEnd());
    std::ranges::sort(patterns, [](const auto& left, const auto& right) {
        if (left.second.trips != right.second.trips)
            return left.second.trips > right.second.trips;
        // The hash table has no fixed order; comparing the texts of equally frequent patterns
        // gives the same list each time.
        return left.first.texts() < right.first.texts();
    });
    return patterns;
}

// Looser than Pattern: case and outer spaces do not count, and via is left empty so that a return
// by another way still matches.
Pattern Direction(const QString& from, const QString& to, const QString& purpose) {
    return {from.trimmed().toCaseFolded(), to.trimmed().toCaseFolded(), {}, purpose.trimmed().toCaseFolded()};
}

} // namespace

RouteTemplates TemplatesFromHistory(std::span<const TReconTripPreview> trips) {
    RouteTemplates routes;
    QHash<Pattern, size_t> firstInDirection;
    for (const auto& [pattern, usage] : PatternsByFrequency(trips)) {
        const auto outward = firstInDirection.constFind(Direction(pattern.to, pattern.from, pattern.purpose));
        if (outward != firstInDirection.cend()) {
            // The way back adds its trips to the weight but not its length. Five trips out and
            // three back make one round trip of weight 8 with the average length of the five.
            routes[*outward].roundTrip = true;
            routes[*outward].weight += usage.trips;
            continue;
        }
        // The first pattern of a direction is the most frequent one, and it receives the return
        // trips. Others, differing for instance in via, still become templates of their own. An
        // index is stored because the vector may move its elements as it grows.
        if (const Pattern direction = Direction(pattern.from, pattern.to, pattern.purpose);
            !firstInDirection.contains(direction))
            firstInDirection.insert(direction, routes.size());
        routes.push_back({.fromPlace = pattern.from.trimmed(),
                          .toPlace = pattern.to.trimmed(),
                          .via = pattern.via.trimmed(),
                          .purpose = pattern.purpose.trimmed(),
                          .km = static_cast<int>(usage.km / usage.trips),
                          .weight = usage.trips});
    }
    return routes;
}

} // namespace karvon
