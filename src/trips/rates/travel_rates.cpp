/*
 * Answers which rates apply on a day, from a cache per folder. A day is worked out once and stays
 * until ClearRatesCache; only a new day can list the folder again, once the last listing has
 * expired.
 */
#include "trips/rates/travel_rates.h"

#include "foundation/common/clock.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/connection.h"
#include "trips/rates/rate_folder.h"

#include <QDeadlineTimer>
#include <QFileInfo>

namespace karvon {
namespace {

/// A report asks for thousands of days in a burst; they share one listing of the folder.
constexpr std::chrono::seconds ListingLifetime{1};

struct CachedFolder {
    std::map<std::pair<Jurisdiction, QDate>, TSazbyNahrad> days;
    std::optional<RateFolder> listing;
    QDeadlineTimer listingExpiry;
};

// No lock guards it, so calls must not overlap between threads.
std::map<QString, CachedFolder> cache;

} // namespace

QString RatesDirectory(const db::Connection& database) {
    return RatesDirectory(database.path().isEmpty() ? QString() : QFileInfo(database.path()).absolutePath());
}

TSazbyNahrad GetTravelRates(const QString& directory, Jurisdiction country, QDate day) {
    // Must precede the key, so that an invalid day shares the entry of today.
    if (!day.isValid())
        day = Today();
    CachedFolder& folder = cache[RatesDirectory(directory)];
    const auto [entry, isNew] = folder.days.try_emplace({country, day});
    if (isNew) {
        // A new timer counts as expired, so the first question fills the listing before it is
        // used.
        if (folder.listingExpiry.hasExpired()) {
            folder.listing.emplace(directory);
            folder.listingExpiry.setRemainingTime(ListingLifetime);
        }
        entry->second = folder.listing->ratesOn(country, day);
    }
    // A copy, which outlives ClearRatesCache.
    return entry->second;
}

void ClearRatesCache() {
    cache.clear();
}

bool IsSelfEmployedMode() {
    return settings::SelfEmployed.get();
}

void SetSelfEmployedMode(bool selfEmployed) {
    settings::SelfEmployed.set(selfEmployed);
    FlushSettings();
}

} // namespace karvon
