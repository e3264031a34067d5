#include "trips/routing/known_places.h"

#include "foundation/common/formats.h"
#include "foundation/db/distinct_values.h"
#include "foundation/db/transaction.h"

#include <QCollator>
#include <QSet>

namespace karvon {
namespace {

struct PlaceColumn {
    const char* name;
    const char* index;
};

constexpr std::array Columns{PlaceColumn{"odkud", "IDX_JIZDY_ODKUD"}, PlaceColumn{"pres", "IDX_JIZDY_PRES"},
                             PlaceColumn{"kam", "IDX_JIZDY_KAM"}};

QStringList Sorted(QSet<QString> places) {
    places.remove(QString());
    QStringList list = places.values();
    std::sort(list.begin(), list.end(), QCollator(FormatLocale()));
    return list;
}

/// What was read is kept for as long as the connection only adds rows, so that an editor opened again reads only the
/// trips added since.
struct Known {
    qint64 revision = 0;
    std::optional<int> lastTripId;
    std::array<QSet<QString>, Columns.size()> places;
};

Known& KnownFor(db::Transaction& transaction) {
    static Known known;
    if (const qint64 revision = transaction.connection().revision(); known.revision != revision)
        known = {revision};
    return known;
}

void Add(Known& known, std::size_t column, const QString& place) {
    known.places[column].insert(place.trimmed());
}

/// Each place once, through the indexes on the places, whatever the number of trips.
void ReadAll(db::Transaction& transaction, Known& known) {
    // Trips are numbered by the generator, so a trip above its present value is one added after this reading.
    known.lastTripId = transaction.scalar<int>("SELECT gen_id(gid_jizdy, 0) FROM rdb$database").value_or(0);
    for (std::size_t column = 0; column < Columns.size(); ++column) {
        for (const QString& place :
             db::DistinctValues(transaction, {"jizdy", Columns[column].name, Columns[column].index}))
            Add(known, column, place);
    }
}

void ReadAddedTrips(db::Transaction& transaction, Known& known) {
    int lastTripId = *known.lastTripId;
    transaction.forEach("SELECT odkud, pres, kam, id FROM jizdy WHERE id > :last", {{"last", lastTripId}},
                        [&](const db::Row& row) {
                            for (std::size_t column = 0; column < Columns.size(); ++column)
                                Add(known, column, row.text(static_cast<int>(column)));
                            lastTripId = std::max(lastTripId, row.integer(3));
                        });
    known.lastTripId = lastTripId;
}

Known& Read(db::Transaction& transaction) {
    Known& known = KnownFor(transaction);
    if (known.lastTripId)
        ReadAddedTrips(transaction, known);
    else
        ReadAll(transaction, known);
    return known;
}

} // namespace

KnownPlaces LoadKnownPlaces(db::Transaction& transaction) {
    const Known& known = Read(transaction);
    return {Sorted(known.places[0]), Sorted(known.places[1]), Sorted(known.places[2])};
}

void ReadKnownPlacesAhead(db::Transaction& transaction) {
    Read(transaction);
}

} // namespace karvon
