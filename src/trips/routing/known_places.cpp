#include "trips/routing/known_places.h"

#include "foundation/common/formats.h"
#include "foundation/db/transaction.h"

#include <QCollator>
#include <QSet>

namespace karvon {
namespace {

QStringList Sorted(QSet<QString> places) {
    places.remove(QString());
    QStringList list = places.values();
    std::sort(list.begin(), list.end(), QCollator(FormatLocale()));
    return list;
}

/// The trips of ids up to this many above the last one read make one part of the reading ahead.
constexpr int IdsPerPart = 10'000;

/// Reading a whole fleet's trips would delay the editor at every trip that is entered, so what was read is kept for as
/// long as the connection only adds rows.
struct Known {
    qint64 revision = 0;
    int lastTripId = 0;
    std::array<QSet<QString>, 3> places;
};

Known& KnownFor(db::Transaction& transaction) {
    static Known known;
    if (const qint64 revision = transaction.connection().revision(); known.revision != revision)
        known = {revision};
    return known;
}

/// The engine leaves out the repeated places, which are most.
void ReadTrips(db::Transaction& transaction, Known& known, const QString& condition, const db::Parameters& parameters) {
    int lastTripId = known.lastTripId;
    transaction.forEach("SELECT odkud, pres, kam, MAX(id) FROM jizdy" + condition + " GROUP BY odkud, pres, kam",
                        parameters, [&](const db::Row& row) {
                            for (int column = 0; column < std::ssize(known.places); ++column)
                                known.places[column].insert(row.text(column).trimmed());
                            lastTripId = std::max(lastTripId, row.integer(3));
                        });
    known.lastTripId = lastTripId;
}

} // namespace

KnownPlaces LoadKnownPlaces(db::Transaction& transaction) {
    Known& known = KnownFor(transaction);
    // An index makes reading every row slower.
    ReadTrips(transaction, known, known.lastTripId > 0 ? " WHERE id > :last" : "", {{"last", known.lastTripId}});
    return {Sorted(known.places[0]), Sorted(known.places[1]), Sorted(known.places[2])};
}

bool ReadKnownPlacesAhead(db::Transaction& transaction) {
    Known& known = KnownFor(transaction);
    const int upTo = known.lastTripId + IdsPerPart;
    ReadTrips(transaction, known, " WHERE id > :last AND id <= :upTo", {{"last", known.lastTripId}, {"upTo", upTo}});
    const bool more = transaction
                          .scalar<int>("SELECT 1 FROM rdb$database WHERE EXISTS (SELECT 1 FROM jizdy WHERE id > :upTo)",
                                       {{"upTo", upTo}})
                          .has_value();
    // Ids that a gap left unused are never given later; beyond the highest, the next trips will have them.
    if (more)
        known.lastTripId = upTo;
    return more;
}

} // namespace karvon
