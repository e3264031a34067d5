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
    // One pass over the table costs less than the three sorts of SELECT DISTINCT.
    std::array<QSet<QString>, 3> places;
    transaction.forEach("SELECT odkud, pres, kam FROM jizdy", {}, [&](const db::Row& row) {
        for (int column = 0; column < std::ssize(places); ++column)
            places[column].insert(row.text(column).trimmed());
    });
    return {Sorted(places[0]), Sorted(places[1]), Sorted(places[2])};
}

} // namespace karvon
