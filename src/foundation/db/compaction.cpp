/*
 * Clears the rows whose vehicle is gone, then has gbak back the database up and restore it into a
 * new file, which leaves the unused space behind. CompactDatabase hands the safety copy and this
 * work to ReplaceDatabase as callbacks. One Steps counter runs through the whole job, so the calls
 * of begin and skip must add up to StepCount.
 */
#include "foundation/db/compaction.h"

#include "foundation/common/files.h"
#include "foundation/db/backup.h"
#include "foundation/db/gbak.h"
#include "foundation/db/metadata.h"
#include "foundation/db/replacement.h"

#include <array>

namespace karvon::db {
namespace {

// Conditions on a row of the table "%1".
constexpr auto WithoutVehicle = "NOT EXISTS (SELECT 1 FROM auta WHERE auta.id = %1.aid)";
// The NULL test is needed: auta.id = NULL is never true, so NOT EXISTS alone would also pick a
// note without a vehicle. Under WithoutVehicle a row with a NULL aid is deleted.
constexpr auto WithLostVehicle = "aid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM auta WHERE auta.id = %1.aid)";
// Looks through the trip to its vehicle, so a row goes even while its orphaned trip is still
// there; this table can be cleared before jizdy.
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

/// The safety copy, each table cleared of orphans, and the two halves of the rebuild.
constexpr qsizetype StepCount = 1 + qsizetype(OrphanRules.size()) + 2;

/// Tells each step as it begins.
class Steps {
public:
    Steps(const Progress& progress, const StepProgress& steps) : progress_(progress), steps_(steps) {}

    void begin(const QString& text) {
        progress_(text);
        // Reports the steps finished before this one. With 14 rules StepCount is 17: the safety
        // copy tells 0, the tables 1 to 14, the rebuild 15 and 16, and end() 17.
        TellProgress(steps_, done_++, StepCount);
    }
    void skip() { ++done_; }
    void end() { TellProgress(steps_, StepCount, StepCount); }

private:
    const Progress& progress_;
    const StepProgress& steps_;
    qsizetype done_ = 0;
};

void DeleteOrphans(Connection& connection, Steps& steps) {
    for (const OrphanRule& rule : OrphanRules) {
        if (!Read(connection, RelationExists, rule.table)) {
            steps.skip();
            continue;
        }
        steps.begin(rule.notice);
        // arg fills every "%1" at once, in the statement and in the condition: "DELETE FROM udrzba
        // WHERE NOT EXISTS (... auta.id = udrzba.aid)". Each table is committed by itself, so a
        // later failure does not bring its rows back.
        ExecuteAndCommit(connection, {(QString("DELETE FROM %1 WHERE ") + rule.condition).arg(rule.table)});
    }
}

QString RebuildingText() {
    return lng::Dialogs("CheckingMaintenance").text() + " (gbak)...";
}

void Rebuild(const QString& database, const QString& newFile, Steps& steps) {
    const auto run = [](const QStringList& arguments, TextKey failure) {
        RunGbakOrThrow(GbakMode::Current, arguments,
                       [&](const QString& output) { return failure.text() + '\n' + output; });
    };
    const WorkFile backup(SiblingPath(database, CompactionBackupName));
    steps.begin(RebuildingText());
    // gbak writes into the file it finds, keeping its rights; its own would follow the umask.
    CreatePrivateFile(backup.path());
    run({"-b", "-user", AdminUser, database, backup.path()}, lng::Dialogs("GbakBackupFailed"));
    steps.begin(RebuildingText());
    // With -c gbak refuses to write over an existing database, so newFile must not exist yet.
    run({"-c", "-user", AdminUser, backup.path(), newFile}, lng::Dialogs("GbakRestoreFailed"));
}

} // namespace

void CompactDatabase(Connection& connection, const Progress& progress, const StepProgress& stepProgress) {
    Steps steps(progress, stepProgress);
    const auto produce = [&](const QString& newFile) {
        connection.open();
        DeleteOrphans(connection, steps);
        // gbak opens the file itself, and an attached embedded engine would keep it locked.
        connection.close();
        Rebuild(connection.path(), newFile, steps);
    };
    steps.begin(lng::Dialogs("CreatingBackup"));
    ReplaceDatabase(connection, {.safetyCopy = [&] { MakeSafetyCopy(connection, lng::Other("BeforeDBMaintenance")); },
                                 .produce = produce,
                                 .newFileName = CompactedFileName,
                                 .swapFailure = lng::Dialogs("CantReplaceDBCompacted")});
    // Reached only when nothing was thrown, so a failed job never reports all steps done.
    steps.end();
}

} // namespace karvon::db
