/*
 * Gathers starting values for the wizard from the settings and from trips already in the logbook.
 * GetHomeBase stops at the first source that yields a place, from the saved one to the built-in
 * default, so the later, wider queries run only when needed.
 */
#include "reconstruction/wizard_defaults.h"

#include "foundation/common/clock.h"
#include "foundation/common/collation.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/reconstruction.h"
#include "reconstruction/home_base.h"
#include "reconstruction/texts.h"

namespace karvon {
namespace {

// The condition is pasted into the SQL, so it must be fixed text; only the id travels as a
// parameter. Blank origins are not counted, and of equally frequent ones the first by name wins,
// which keeps the answer repeatable.
std::optional<QString> MostFrequentTripOrigin(db::Transaction& transaction, const QString& condition, int id = 0) {
    return transaction.scalar<QString>("SELECT FIRST 1 TRIM(odkud), COUNT(*) FROM jizdy WHERE " + condition +
                                           " AND TRIM(odkud) <> '' GROUP BY 1 ORDER BY 2 DESC, 1",
                                       {{"id", id}});
}

} // namespace

TReconConfig CurrentConfig() {
    return {.today = Today(),
            .country = CurrentJurisdiction(),
            .deviationPct = settings::SuspiciousDeviation.get(),
            .homeBase = DefaultHomeBase()};
}

double PrivateShareOrDefault(double typed) {
    return typed < 0 || typed > 100 ? DefaultPrivateSharePct : typed;
}

QString GetHomeBase(db::Transaction& transaction, int vehicleId, int driverId) {
    if (QString saved = SavedHomeBase(vehicleId); IsRealHomeBase(saved))
        return saved;
    std::optional<QString> origin = MostFrequentTripOrigin(transaction, "aid = :id", vehicleId);
    if (!origin && driverId > 0)
        origin = MostFrequentTripOrigin(transaction, "rid = :id", driverId);
    if (!origin)
        origin = MostFrequentTripOrigin(transaction, "1 = 1");
    return origin.value_or(DefaultHomeBase());
}

QStringList LoadTripPurposes(db::Transaction& transaction) {
    // DISTINCT would make the engine sort every trip of the fleet by a wide column.
    QSet<QString> distinct;
    transaction.forEach("SELECT ucel_jizdy FROM jizdy", {},
                        [&](const db::Row& row) { distinct.insert(row.text(0).trimmed()); });
    distinct.remove({});
    QStringList purposes = distinct.values();
    // A QSet has no fixed order, so this plain sort gives SortByText the same starting order on
    // each run.
    purposes.sort();
    SortByText(purposes, std::identity());
    return purposes;
}

QString SavedDefaultPurpose() {
    const QString saved = settings::ReconstructionPurpose.get().trimmed();
    return saved.isEmpty() ? DefaultLocalPurposeText.text() : saved;
}

} // namespace karvon
