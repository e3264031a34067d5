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

} // namespace

KnownPlaces LoadKnownPlaces(db::Transaction& transaction) {
    // Reading a whole fleet's trips would delay the editor at every trip that is entered.
    static struct {
        qint64 revision = 0;
        int lastTripId = 0;
        std::array<QSet<QString>, 3> places;
    } known;
    if (const qint64 revision = transaction.connection().revision(); known.revision != revision)
        known = {revision};

    // An index makes reading every row slower.
    const QString newer = known.lastTripId > 0 ? " WHERE id > :last" : "";
    int lastTripId = known.lastTripId;
    auto& places = known.places;
    transaction.forEach("SELECT odkud, pres, kam, id FROM jizdy" + newer, {{"last", lastTripId}},
                        [&](const db::Row& row) {
                            for (int column = 0; column < std::ssize(places); ++column)
                                places[column].insert(row.text(column).trimmed());
                            lastTripId = std::max(lastTripId, row.integer("id"));
                        });
    known.lastTripId = lastTripId;
    return {Sorted(places[0]), Sorted(places[1]), Sorted(places[2])};
}

} // namespace karvon
