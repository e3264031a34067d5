#include "foundation/db/compaction.h"

#include "foundation/db/backup.h"
#include "foundation/db/gbak.h"
#include "foundation/db/metadata.h"
#include "foundation/db/replacement.h"

#include <array>

namespace karvon::db {
namespace {

// Conditions on a row of the table "%1".
constexpr auto WithoutVehicle = "NOT EXISTS (SELECT 1 FROM auta WHERE auta.id = %1.aid)";
constexpr auto WithLostVehicle = "aid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM auta WHERE auta.id = %1.aid)";
constexpr auto WithoutTrip = "NOT EXISTS (SELECT 1 FROM jizdy j JOIN auta a ON a.id = j.aid WHERE j.id = %1.jid)";

struct OrphanRule {
    const char* table;
    TextKey notice;
    const char* condition = WithoutVehicle;
};

constexpr std::array OrphanRules{
    OrphanRule{"jizdy_vydaje", lng::Dialogs("CheckingRideBook"), WithoutTrip},
    OrphanRule{"udrzba", lng::Dialogs("CheckingMaintenance")},
    OrphanRule{"prohlidky", lng::Dialogs("CheckingInspections")},
    OrphanRule{"opravy", lng::Dialogs("CheckingRepairs")},
    OrphanRule{"lekarnicky", lng::Dialogs("CheckingExpirations")},
    OrphanRule{"historie_servis", lng::Dialogs("CheckingMaintenance")},
    OrphanRule{"pneu", lng::Dialogs("CheckingMaintenance")},
    OrphanRule{"vymena_tacho", lng::Dialogs("CheckingMaintenance")},
    OrphanRule{"vydaje", lng::Dialogs("CheckingExpenditures")},
    OrphanRule{"prijmy", lng::Dialogs("CheckingIncomes")},
    OrphanRule{"poznamky", lng::Dialogs("CheckingNotes"), WithLostVehicle}, // A note need not belong to a vehicle.
    OrphanRule{"doklady_jizdy", lng::Dialogs("CheckingRideBook")},
    OrphanRule{"jizdy", lng::Dialogs("CheckingRideBook")},
    OrphanRule{"tankovani", lng::Dialogs("CheckingRefuelings")},
};

void DeleteOrphans(Connection& connection, const Progress& progress) {
    for (const OrphanRule& rule : OrphanRules) {
        if (!Read(connection, RelationExists, rule.table))
            continue;
        progress(rule.notice);
        ExecuteAndCommit(connection, {(QString("DELETE FROM %1 WHERE ") + rule.condition).arg(rule.table)});
    }
}

void Rebuild(const QString& database, const QString& newFile) {
    const auto run = [](const QStringList& arguments, TextKey failure) {
        if (const auto output = RunGbak(GbakMode::Current, arguments))
            throw Error(failure.text() + '\n' + *output);
    };
    const WorkFile backup(SiblingPath(database, CompactionBackupName));
    run({"-b", "-user", AdminUser, database, backup.path()}, lng::Dialogs("GbakBackupFailed"));
    run({"-c", "-user", AdminUser, backup.path(), newFile}, lng::Dialogs("GbakRestoreFailed"));
}

} // namespace

void CompactDatabase(Connection& connection, const Progress& progress) {
    const auto produce = [&](const QString& newFile) {
        connection.open();
        DeleteOrphans(connection, progress);
        progress(lng::Dialogs("CheckingMaintenance").text() + " (gbak)...");
        connection.close();
        Rebuild(connection.path(), newFile);
    };
    progress(lng::Dialogs("CreatingBackup"));
    ReplaceDatabase(connection, {.safetyCopy = [&] { MakeSafetyCopy(connection, lng::Other("BeforeDBMaintenance")); },
                                 .produce = produce,
                                 .newFileName = CompactedFileName,
                                 .swapFailure = lng::Dialogs("CantReplaceDBCompacted")});
}

} // namespace karvon::db
