/*
 * Replaces the open database by another file while steps fail, the process is killed, the input is
 * damaged or links are in the way, and checks which database is left. Some tests call
 * ReplaceDatabase through replaceInterrupted, which breaks in before a chosen step; the others use
 * the commands TakeOverFile and UdrzbaDB and read the messages gathered in user_. The vehicle's
 * name tells the files apart: "Present" is in the open database, "Felicia" in the other one. The
 * list of data files shows whether work files were left behind.
 */
#include "care_test.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/replacement.h"
#include "shell/database/database_commands.h"
#include "support/widgets.h"

#include <csignal>

namespace karvon {
namespace {

using db::ReplacementStep;
using testing::ElementsAre;

// Both the loops and the parameterised test take their steps from here, so a step that is not
// listed is not tested.
constexpr std::array Steps{ReplacementStep::SafetyCopy, ReplacementStep::Produce, ReplacementStep::KeepPrevious,
                           ReplacementStep::Swap,       ReplacementStep::Connect, ReplacementStep::CleanUp};

class Replacement : public test::CareTest {
protected:
    // The interruption runs before the work of the step `at`. Stopping at Swap therefore leaves
    // the old file in place, while stopping at Connect comes after the swap.
    void replaceInterrupted(ReplacementStep at, const std::function<void()>& interruption) {
        db::ReplaceDatabase(db_, {.produce = [&](const QString& newFile) { db::CopyDatabaseFile(other_, newFile); },
                                  .beforeStep =
                                      [&](ReplacementStep step) {
                                          if (step == at)
                                              interruption();
                                      }});
    }

    const QString other_ = otherDatabase("elsewhere/karvon.fdb");
};

TEST_F(Replacement, FailureAtAnyStepBringsTheOldDatabaseBack) {
    // The rounds share one connection, so each starts from what the one before brought back.
    for (const ReplacementStep step : Steps) {
        EXPECT_THROW(replaceInterrupted(step, [] { throw Error("Disk full"); }), Error);
        EXPECT_EQ(vehicleName(), "Present");
        EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb"));
    }
}

TEST_F(Replacement, StaleCopyIsNeverPutBack) {
    for (const ReplacementStep step : Steps) {
        // Written anew for each round, as the round before may have removed it. It is no database,
        // so reading the vehicle's name would fail if it were put back.
        WriteFile(path("karvon.fdb.old"), "stale");
        EXPECT_THROW(replaceInterrupted(step, [] { throw Error("Disk full"); }), Error);
        EXPECT_EQ(vehicleName(), "Present");
    }
}

class KilledReplacement : public Replacement, public testing::WithParamInterface<ReplacementStep> {};

TEST_P(KilledReplacement, LeavesAWholeDatabase) {
    // The engine's threads do not survive a fork, so the victim is this program started anew. It sets up a fixture of
    // its own, and learns from the environment which database to work on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first process finds the variable unset and takes its own database. The process started
    // anew inherits it and works on the database of the first, not on the one of its own fixture.
    const QString database = qEnvironmentVariable("KARVON_VICTIM", db_.path());
    qputenv("KARVON_VICTIM", QFile::encodeName(database));
    db_.setPath(database);
    const auto die = [&] {
        // SIGKILL lets no destructor run, so the victim removes its own fixture's folder first.
        // The database under test lies in the folder of the first process and stays.
        QDir(DataDir()).removeRecursively();
        std::raise(SIGKILL);
    };
    // The statement runs in the new process only; this one waits for its end and then examines
    // what it left.
    EXPECT_EXIT(replaceInterrupted(GetParam(), die), testing::KilledBySignal(SIGKILL), "");
    // Otherwise the next parameter would take this test's path for its own.
    qunsetenv("KARVON_VICTIM");

    db_.open();
    // A kill before Swap or an earlier step leaves the old file; one before Connect or CleanUp
    // finds the new file already in place.
    EXPECT_EQ(vehicleName(), GetParam() < ReplacementStep::Connect ? "Present" : "Felicia");
    // What the kill left behind must not hinder the next replacement, which also has to clear it
    // away.
    EXPECT_TRUE(TakeOverFile(nullptr, db_, other_));
    EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb"));
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, KilledReplacement, testing::ValuesIn(Steps));

TEST_F(Replacement, TakeOverKeepsItsSourceAndABackupOfTheOpenDatabase) {
    settings::DatabaseFolder.set(path("next start"));
    // The sources bear names that look like work files of the replacement itself, yet they may be
    // neither overwritten nor removed.
    for (const char* name : {"karvon.fdb.old", "karvon.fdb.new"}) {
        // The round before left "Felicia" in the open database.
        execute("UPDATE auta SET nazev = 'Present'");
        const QByteArray source = ReadFile(otherDatabase(name));
        ASSERT_TRUE(TakeOverFile(nullptr, db_, path(name)));
        EXPECT_EQ(vehicleName(), "Felicia");
        EXPECT_TRUE(ReadFile(path(name)) == source);
    }
    // Each round began with "Present", so whichever backup comes first must hold that name.
    db_.setPath(BackupDir() + backups().value(0));
    db_.open();
    EXPECT_EQ(vehicleName(), "Present");
}

TEST_F(Replacement, CutEmptyAndForeignFilesAreRefused) {
    // Read before the next line damages the file, since the pieces below are cut from the whole
    // one.
    const QByteArray whole = ReadFile(other_);
    cutInsideDocument(other_);
    db::Connection foreign(path("elsewhere/foreign.fdb"));
    foreign.create();
    foreign.close();
    // The list is built before the first round, so its last element still holds the damaged file
    // although the loop then overwrites it. The cases run from no bytes and plain rubbish through
    // a valid database without our tables to files cut at various lengths.
    for (const QByteArray& content :
         {QByteArray(), QByteArray(100'000, 'x'), ReadFile(foreign.path()), whole.left(8192), whole.left(200 * 8192),
          whole.left(340 * 8192), whole.chopped(100), ReadFile(other_)}) {
        WriteFile(other_, content);
        EXPECT_FALSE(TakeOverFile(nullptr, db_, other_)) << content.size();
        EXPECT_TRUE(user_.takeMessages().join("").contains(lng::Dialogs("NotKarvonDatabase"))) << content.size();
        EXPECT_EQ(vehicleName(), "Present");
        EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb"));
    }
    WriteFile(other_, whole);
    EXPECT_TRUE(TakeOverFile(nullptr, db_, other_)) << "A refused file must not stand in the way of the next.";
}

TEST_F(Replacement, FileThatSomebodyElseHoldsOpenStays) {
    db::Connection holder(db_.path());
    holder.open();
    EXPECT_FALSE(TakeOverFile(nullptr, db_, other_));
    EXPECT_TRUE(user_.takeMessages().join("").contains(lng::Dialogs("DBFileInUse")));
    EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb"));
}

TEST_F(Replacement, LinkedDatabaseIsReplacedWhereItLies) {
    db_.close();
    RenameOver(db_.path(), path("elsewhere/linked.fdb"));
    QFile::link(path("elsewhere/linked.fdb"), db_.path());
    ASSERT_TRUE(TakeOverFile(nullptr, db_, other_));
    // Opening the target directly shows that the file behind the link was replaced, and not the
    // link.
    db_.setPath(path("elsewhere/linked.fdb"));
    db_.open();
    EXPECT_EQ(vehicleName(), "Felicia");
}

// The work files of a replacement lie beside the file behind the link, and a killed one leaves them there.
TEST_F(Replacement, LeftoversOfALinkedDatabaseGoWhereTheyLie) {
    db_.close();
    RenameOver(db_.path(), path("elsewhere/linked.fdb"));
    QFile::link(path("elsewhere/linked.fdb"), db_.path());
    for (const char* name : {"linked.fdb.new", "kv_temp.fbk"})
        WriteFile(path(QString("elsewhere/") + name), "left by a kill");
    // It is given the path of the link but has to clear the folder of the target.
    db::RemoveReplacementLeftovers(db_.path());
    EXPECT_THAT(QDir(path("elsewhere")).entryList({"linked*", "kv_*"}, QDir::Files), ElementsAre("linked.fdb"));
}

TEST_F(Replacement, RepairableDamageDoesNotBarATakeOver) {
    damageRecord(other_, "Felicia");
    EXPECT_TRUE(TakeOverFile(nullptr, db_, other_));
}

TEST_F(Replacement, NothingHappensWithTheOpenFileItselfOrWithoutASafetyBackup) {
    blockBackups();
    QFile::link(db_.path(), path("elsewhere/link.fdb"));
    // The link leads to the open database. No message appears although backups are blocked, so the
    // call ends before it tries one.
    EXPECT_FALSE(TakeOverFile(nullptr, db_, path("elsewhere/link.fdb")));
    EXPECT_TRUE(user_.takeMessages().isEmpty());

    // The refusal, and why.
    const QString refusal = lng::Dialogs("CantBackupDBActionTerminate").text() + "\nThe folder " +
                            QDir::toNativeSeparators(QDir::cleanPath(BackupDir())) +
                            " cannot be used (a part of the path is not a folder).";
    EXPECT_FALSE(TakeOverFile(nullptr, db_, other_));
    EXPECT_FALSE(UdrzbaDB(nullptr, db_));
    EXPECT_THAT(user_.takeMessages(), ElementsAre(refusal, refusal));
    EXPECT_EQ(vehicleName(), "Present");
}

TEST_F(Replacement, CompactionDropsOrphansAndKeepsGeneralNotes) {
    const QDate day(2026, 3, 1);
    // The second round has no vehicle. Its trip is an orphan and goes together with its expense,
    // while its note is a general one and stays: one trip, one expense, two notes.
    for (const db::Value& vehicle : {db::Value(1), db::Value()}) {
        addRow("jizdy_vydaje", {{"jid", addTrip(1, day, 0, 10, {{"aid", vehicle}})}});
        addRow("poznamky", {{"aid", vehicle}});
    }
    // Where a killed compaction leaves its work files.
    WriteFile(path("kv_temp.fbk"), "stale");
    EnsureFolder(path("karvon.fdb.work"), FileAccess::Private);
    WriteFile(path("karvon.fdb.work/karvon_compacted.fdb"), "stale");

    const test::NoticeWatch watch;
    ASSERT_TRUE(UdrzbaDB(nullptr, db_));
    EXPECT_EQ(std::tuple(count("jizdy"), count("jizdy_vydaje"), count("poznamky")), std::tuple(1, 1, 2));
    // Each step says what it does, and the bar fills as they end.
    EXPECT_EQ(watch.texts().first(), lng::Dialogs("CreatingBackup").text());
    EXPECT_TRUE(watch.texts().contains(lng::Dialogs("CheckingRideBook").text()));
    EXPECT_EQ(watch.texts().last(), lng::Dialogs("DBMaintenanceCompleted").text());
    EXPECT_EQ(watch.highestProgress(), 1000);
    // The ids go on after the one existing vehicle, so the rebuilt file kept its generators.
    EXPECT_EQ(addVehicle(), 2);
    EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb"));
    EXPECT_FALSE(QFileInfo::exists(path("karvon.fdb.work")));
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(Replacement, CompactionWithoutTheToolChangesNothing) {
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", "/nowhere");
    EXPECT_FALSE(UdrzbaDB(nullptr, db_));
    // Put back before the checks, so that whatever runs next finds the tools again.
    qputenv("PATH", searchPath);
    EXPECT_TRUE(user_.takeMessages().join("").contains(lng::Dialogs("GbakNotFound")));
    EXPECT_EQ(vehicleName(), "Present");
}

} // namespace
} // namespace karvon
