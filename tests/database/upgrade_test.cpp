/*
 * Brings databases of older schemas and an older file format up to date, and checks that rows,
 * structure and backups come out right. The Upgrade tests build schema 1.0 from a script, run
 * OverVerziDB directly or through the window and the first-start question, and compare the result
 * with a new database. They also cover runs that were broken off, and versions that must be left
 * alone. The Migration tests mark the file as one of the previous on-disk structure and put a
 * shell script in the place of the old tool, which PripojDB has to use.
 */
#include "care_test.h"
#include "foundation/db/metadata.h"
#include "foundation/db/sql_script.h"
#include "foundation/db/upgrade.h"
#include "old_schema.h"
#include "shell/database/database_commands.h"
#include "shell/database/schema_check.h"
#include "shell/main_window.h"
#include "shell/startup/connect.h"
#include "shell/startup/first_database.h"
#include "shell/startup/no_database_dialog.h"
#include "support/widgets.h"

namespace karvon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Upgrade : public test::CareTest {
protected:
    // With db_ this takes the place of the current database that the fixture set up.
    void makeOld(db::Connection& connection) {
        connection.create();
        db::RunSqlScript(connection, test::Schema10);
    }

    QString oldFile() {
        db::Connection old(path("old/karvon.fdb"));
        makeOld(old);
        return old.path();
    }

    /// Every column with its kind of type and its length, and every generator and index of ours.
    std::vector<QString> shape() {
        // Types 7, 8 and 16 are the engine's SMALLINT, INTEGER and BIGINT. They all count as 0, so
        // two integers of different width match while their scale still has to agree. A
        // VARCHAR(50) column such as auta.nazev reads "AUTA.NAZEV 0 37 50". A missing length
        // becomes 0, because a null would wipe out the whole text. The IDX_ prefix leaves out the
        // indexes that the engine names itself.
        return db::Transaction(db_).column<QString>(R"(
            SELECT * FROM (
                SELECT TRIM(rf.rdb$relation_name) || '.' || TRIM(rf.rdb$field_name) || ' ' || f.rdb$field_scale || ' '
                       || IIF(f.rdb$field_type IN (7, 8, 16), 0, f.rdb$field_type) || ' ' || COALESCE(f.rdb$character_length, 0) AS name
                FROM rdb$relation_fields rf JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source
                WHERE rf.rdb$system_flag = 0
                UNION SELECT TRIM(rdb$generator_name) FROM rdb$generators WHERE rdb$system_flag = 0
                UNION SELECT TRIM(rdb$index_name) FROM rdb$indices WHERE rdb$index_name STARTING 'IDX_')
            ORDER BY 1)");
    }

    void expectRowsUpgraded() {
        EXPECT_EQ(db::Read(db_, db::ReadSchemaVersion), db::CurrentSchema);
        // The script stored the key 7, which pointed to a row with 1896; the upgrade puts that
        // value itself into the column.
        EXPECT_EQ(scalar("SELECT motorizace FROM auta"), 1896);
        // From the script's 1234.567, 29.9 and 'r' come a price rounded to two places, a unit
        // price with three, the letter 'p' and a tax rate that the old table lacked.
        EXPECT_EQ(scalar<QString>("SELECT celkova_cena || ' ' || litru || ' ' || cena_za_l || ' ' || plna || ' ' || "
                                  "sazba_dph FROM tankovani"),
                  "1234.57 41.15 29.900 p 21");
        EXPECT_EQ(scalar<QString>("SELECT LIST(nazev) FROM nazvy_paliv"), "LPG,OMV Premium Diesel,OMV Alpine Diesel");
        EXPECT_EQ(
            count("jizdy WHERE datum_odjezdu = '2005-04-03' AND datum_prijezdu = datum_odjezdu AND typ_jizdy = 0"), 1);
        // The script has three dated rows, one each in tankovani, vydaje and jizdy.
        EXPECT_EQ(count("V_TIMELINE"), 3);
    }
};

TEST_F(Upgrade, OldestDatabaseGetsTheShapeOfANewOneAfterOneBackup) {
    // Taken from the fixture's new database, which the next line replaces.
    const std::vector<QString> newShape = shape();
    makeOld(db_);
    SetCurrentLanguage("czech");

    ASSERT_TRUE(OverVerziDB(nullptr, db_));
    expectRowsUpgraded();
    EXPECT_THAT(shape(), testing::UnorderedElementsAreArray(newShape));
    EXPECT_EQ(count("ridicaky"), 16);
    EXPECT_EQ(addRow("typy_vozidel", {{"typ_vozidla", "Next"}}), 10);
    // The column was NOT NULL in the old schema and must still refuse a null after its type was
    // changed.
    EXPECT_THROW(execute("UPDATE tankovani SET celkova_cena = NULL"), db::DatabaseError);
    // One backup serves the whole run, however many steps it takes.
    EXPECT_THAT(backups(), ElementsAre("Karvon (15-06-2026 12-00-00) -Před převodem databáze-.bkp"));
}

TEST_F(Upgrade, BrokenOffRunIsFinishedByTheNext) {
    makeOld(db_);
    execute("CREATE TABLE v_semafor (id INTEGER)"); // Makes the very last change fail.
    EXPECT_FALSE(OverVerziDB(nullptr, db_));
    EXPECT_TRUE(user_.takeMessages().join("").endsWith("The program will now close."));
    // The steps before the failing one stored their version, so the next run need not start from
    // 1.0.
    EXPECT_EQ(db::Read(db_, db::ReadSchemaVersion), (db::SchemaVersion{2, 1}));

    // As if every step had been cut short before it stored its version, one between dropping a column and renaming.
    db::RunSqlScript(db_, "DROP TABLE v_semafor; ALTER TABLE tankovani ALTER celkova_cena TO celkova_cena_tmp_mig;"
                          "UPDATE verinfo SET verze_db_1 = 1, verze_db_2 = 0");
    // All steps now run again on tables that are mostly converted. Each has to accept work already
    // done, and the column left under its temporary name has to get its own name back.
    ASSERT_TRUE(OverVerziDB(nullptr, db_));
    expectRowsUpgraded();
}

TEST_F(Upgrade, NothingIsChangedWithoutASafetyBackup) {
    // This makes the version 2.1, one step short of the current 2.2, so an upgrade is due.
    execute("UPDATE verinfo SET verze_db_2 = 1");
    blockBackups();
    EXPECT_FALSE(OverVerziDB(nullptr, db_));
    const QStringList messages = user_.takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(lng::Dialogs("CantBackupDBActionTerminate").text() + '\n'))
        << messages.front();
    // The version is unchanged, so no step ran after the backup had failed.
    EXPECT_EQ(scalar("SELECT verze_db_2 FROM verinfo"), 1);
}

// A file of a newer program may lack our indexes; adding them would change a file that is not ours to change.
TEST_F(Upgrade, AFileOfAnotherVersionGetsNoObjectAdded) {
    // The snapshot includes the engine's own objects and the statistics of each index, so even a
    // recalculated index would show. A null statistic becomes -1; otherwise the whole line would
    // be null and the index would drop out of the comparison.
    const auto objects = [&] {
        return db::Transaction(db_).column<QString>(R"(
            SELECT * FROM (
                SELECT 'index ' || TRIM(rdb$index_name) AS name FROM rdb$indices
                UNION SELECT 'relation ' || TRIM(rdb$relation_name) FROM rdb$relations
                UNION SELECT 'field ' || TRIM(rdb$relation_name) || '.' || TRIM(rdb$field_name) FROM rdb$relation_fields
                UNION SELECT 'generator ' || TRIM(rdb$generator_name) FROM rdb$generators
                UNION SELECT 'trigger ' || TRIM(rdb$trigger_name) FROM rdb$triggers
                UNION SELECT 'procedure ' || TRIM(rdb$procedure_name) FROM rdb$procedures
                UNION SELECT 'statistics ' || TRIM(rdb$index_name) || ' ' || COALESCE(rdb$statistics, -1) FROM rdb$indices)
            ORDER BY 1)");
    };
    // A gap that the program could fill, so that leaving it open is a real test.
    execute("DROP INDEX IDX_JIZDY_AID_TACHOMETR");
    for (const db::SchemaVersion version : {db::SchemaVersion{2, 5}, {3, 0}, {1, 12}}) {
        execute("UPDATE verinfo SET verze_db_1 = :major, verze_db_2 = :minor",
                {{"major", version.major}, {"minor", version.minor}});
        const std::vector<QString> before = objects();
        EXPECT_TRUE(OverVerziDB(nullptr, db_));
        EXPECT_EQ(objects(), before) << version.major << '.' << version.minor;
    }
    // At the current version the same call does put the index back, which shows that the rounds
    // above left it out because of the version.
    execute("UPDATE verinfo SET verze_db_1 = 2, verze_db_2 = 2");
    EXPECT_TRUE(OverVerziDB(nullptr, db_));
    EXPECT_TRUE(db::Read(db_, db::IndexExists, "IDX_JIZDY_AID_TACHOMETR"));
}

TEST_F(Upgrade, VersionsThatNoStepKnowsAreLeftAlone) {
    for (const db::SchemaVersion version : {db::SchemaVersion{2, 2}, {2, 5}, {3, 0}, {1, 12}}) {
        execute("UPDATE verinfo SET verze_db_1 = :major, verze_db_2 = :minor",
                {{"major", version.major}, {"minor", version.minor}});
        EXPECT_TRUE(OverVerziDB(nullptr, db_));
        EXPECT_EQ(db::Read(db_, db::ReadSchemaVersion), version);
    }
    // Without the table there is no version to read. The call still succeeds and only shows a
    // message, the single one of this test, so the rounds above were silent.
    execute("DROP TABLE verinfo");
    EXPECT_TRUE(OverVerziDB(nullptr, db_));
    EXPECT_THAT(user_.takeMessages(), ElementsAre(lng::Dialogs("OldDBVersionContactAuthor").text()));
    EXPECT_TRUE(backups().isEmpty());
}

TEST_F(Upgrade, OlderFileTakenOverShowsOnEveryPage) {
    TfmMain window(db_);
    test::Show(window);
    user_.willChoose(oldFile());
    test::Click(window, "mmPrevzitDBDir");
    test::Settle();

    expectRowsUpgraded();
    // Taking over and upgrading together make one backup, not one each.
    EXPECT_EQ(backups().size(), 1);
    EXPECT_EQ(window.selection().vehicle().name, "Felicia");
    // Loading every page makes each of them work with the upgraded tables, including those that
    // were not opened yet.
    for (Page* page : window.findChildren<Page*>())
        page->ensureLoaded();
}

TEST_F(Upgrade, FirstDatabaseIsBackedUpOnlyWhenItIsTheUsersOwnFile) {
    const QString old = oldFile();
    // Drops the database so that none is there, answers the question with the given button and
    // chooses the old file. Both calls use the same file, so the first must not upgrade it in
    // place.
    const auto obtain = [&](const char* button) {
        db_.drop();
        user_.willUse<TfmNeniDB>([&](TfmNeniDB& question) { test::Click(question, button); });
        user_.willChoose(old);
        ASSERT_TRUE(ObtainFirstDatabase(db_));
        expectRowsUpgraded();
    };
    user_.willAnswerYes();
    obtain("btPrevzitDB");
    EXPECT_TRUE(backups().isEmpty());

    obtain("btPouzitDB");
    // The one backup comes from the second button, and its version 1.0 shows that it was made
    // before the upgrade.
    db_.setPath(path("backup/" + filesIn(path("backup")).value(0)));
    db_.open();
    EXPECT_EQ(db::Read(db_, db::ReadSchemaVersion), (db::SchemaVersion{1, 0}));
}

/// The database claims the previous on-disk structure, and a stand-in for the old tool undoes that on a copy.
class Migration : public test::CareTest {
protected:
    Migration() {
        db_.close();
        QByteArray content = ReadFile(db_.path());
        // Overwrites two bytes at offset 18 and keeps the length. The connection was closed above,
        // so that the engine does not hold the file meanwhile.
        WriteFile(db_.path(), content.replace(18, 2, "\x0B\x80"));

        EnsureFolder(path("program/gbak21"));
        // The program folder is about to change, and the texts must still be found below it.
        QFile::link(AppPath("lang"), path("program/lang"));
        SetProgramDir(path("program"));
    }
    ~Migration() override { SetProgramDir(programDir_); }

    // The file needs the right to execute, or it could not be started as a program.
    void installOldTool(const QByteArray& script) {
        WriteFile(path("program/gbak21/gbak"), "#!/bin/sh\n" + script);
        QFile::setPermissions(path("program/gbak21/gbak"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Insists on a password in the environment and exactly five arguments, of which the fourth is
    // the database and the fifth the dump to write. It changes only a copy: the two bytes at
    // offset 18 become 0x0C 0x80 again, and the current gbak can then dump it. Without
    // conv=notrunc, dd would cut the copy off after byte 20.
    static constexpr auto WorkingTool = R"(
        [ "$ISC_PASSWORD" ] && [ $# = 5 ] && cp "$4" copy.fdb || exit 1
        printf '\014\200' | dd of=copy.fdb bs=1 seek=18 conv=notrunc
        FIREBIRD= gbak -b -user SYSDBA "$PWD/copy.fdb" "$5")";

private:
    // Initialised before the constructor's body runs, so it holds the folder from before the
    // change.
    QString programDir_ = ProgramDir();
};

TEST_F(Migration, OldFormatIsConvertedAfterABackup) {
    installOldTool(WorkingTool);
    ASSERT_TRUE(PripojDB(nullptr, db_));
    EXPECT_EQ(vehicleName(), "Present");
    EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb"));
    ASSERT_THAT(backups(), ElementsAre("Karvon (15-06-2026 12-00-00) -Before database transfer_v1-.bkp"));

    execute("DELETE FROM auta");
    // The backup was made before the conversion and still has the old format, so taking it over
    // has to convert it as well.
    ASSERT_TRUE(TakeOverFile(nullptr, db_, BackupDir() + backups().first()));
    EXPECT_EQ(vehicleName(), "Present");
}

TEST_F(Migration, FailureLeavesTheFileAsItWas) {
    const QByteArray before = ReadFile(db_.path());
    const auto expectFailure = [&](const QString& reason) {
        EXPECT_FALSE(PripojDB(nullptr, db_));
        EXPECT_THAT(user_.takeMessages().last().toStdString(), HasSubstr(reason.toStdString()));
        EXPECT_TRUE(ReadFile(db_.path()) == before);
        EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb"));
    };
    // The three failures come at successive points: no tool is installed yet, then it ends with
    // code 3, then it reports success but leaves a dump that cannot be restored.
    expectFailure("was not found: " + path("program/gbak21/gbak"));
    installOldTool("exit 3");
    expectFailure("error code 3");
    installOldTool("echo rubbish > \"$5\"");
    expectFailure(lng::Dialogs("GbakRestoreFB3Failed"));
}

} // namespace
} // namespace karvon
