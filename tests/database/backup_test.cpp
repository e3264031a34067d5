/*
 * Drives the backup, restore, archive and file search features through their real dialogs and
 * checks the files left in a temporary data folder. Answers and dialog handlers are queued on
 * user_ before the call that opens the dialog, and are used up in that order. The vehicle's name
 * serves as the marker of which database state is in place. File names can be compared in full
 * because the test clock stands at 15 June 2026, 12:00:00. The finder tests build on the same
 * fixture, as they need the same planted files.
 */
#include "care_test.h"
#include "foundation/common/settings/general.h"
#include "shell/database/backup_manager_dialog.h"
#include "shell/database/database_commands.h"
#include "shell/database/finder_dialog.h"
#include "shell/startup/startup.h"
#include "support/widgets.h"

#include <QTest>

#include <zip.h>

namespace karvon {
namespace {

using testing::ElementsAre;

class Backups : public test::CareTest {
protected:
    // Append creates a missing file but keeps the content of an existing one. The file has to be
    // open for setFileTime to work. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void addFile(const QString& name, int daysOld = 0) const {
        EnsureFolder(QFileInfo(path(name)).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.setFileTime(QDateTime::currentDateTime().addDays(-daysOld), QFile::FileModificationTime);
    }
};

TEST_F(Backups, UsersBackupCanBeRestored) {
    user_.willUse<Dialog>([](Dialog& dialog) {
        test::Type(dialog, "edPopis", "Před cestou: 1/2");
        test::Click(dialog, "btOk");
    });
    CreateUserBackup(nullptr, db_);
    // The colon and the slash of the description cannot stand in file names everywhere, so each
    // becomes "_".
    ASSERT_THAT(backups(), ElementsAre("Karvon (15-06-2026 12-00-00) -Před cestou_ 1_2-.bak"));
    execute("UPDATE auta SET nazev = 'Changed'");

    // The first click on btZvolit gets the No and must leave the manager open; the second gets the
    // Yes and restores.
    user_.willAnswerNo();
    user_.willAnswerYes();
    user_.willUse<TfmZaloha>([](TfmZaloha& manager) {
        test::Find<RecordGrid<QFileInfo>>(manager, "lvBkp").selectRow(0);
        test::Click(manager, "btZvolit");
        ASSERT_TRUE(manager.isVisible());
        test::Click(manager, "btZvolit");
    });
    EXPECT_TRUE(ManageBackups(nullptr, db_, [] {}));
    EXPECT_EQ(vehicleName(), "Present");
    // One is the user's backup; the other was added by the restore itself, before which there was
    // only one.
    EXPECT_EQ(backups().size(), 2);
}

TEST_F(Backups, AutomaticBackupPrunesOnlyItsOwnKind) {
    int age = 0;
    // The age grows with each name: "Karvon (1).BKP" is one day old and "other.bkp" five, so the
    // file from elsewhere is the oldest and would go first if pruning went by age alone.
    for (const char* name : {"Karvon (1).BKP", "Karvon (2).bkp", "Karvon (3).BKP", "Karvon (4).bak", "other.bkp"})
        addFile(QString("backup/") + name, ++age);
    // Imitates a new run of the program: settings are written out and the connection closed, since
    // StartUp has to open the database itself.
    const auto start = [&] {
        FlushSettings();
        db_.close();
        return StartUp(DataDir(), db_);
    };
    settings::Language.set("english");
    ASSERT_TRUE(start());
    EXPECT_EQ(backups().size(), 5);
    settings::BackupAtStart.set(true);
    ASSERT_TRUE(start());
    EXPECT_EQ(backups().size(), 6);

    // The copy of a file that cannot be opened neither stays nor pushes others out.
    settings::BackupCount.set(2);
    WriteFile(db_.path(), "rubbish");
    // A second later, a copy would get a name of its own. At the same time it could hide behind
    // the backup made just before, and the count would not show it.
    FixClock(Now().addSecs(1));
    ASSERT_FALSE(start());
    EXPECT_EQ(user_.takeMessages().size(), 1);
    // The limit is already 2, yet all six files remain: a start that fails must not prune.
    EXPECT_EQ(backups().size(), 6);
    FixClock(Now().addSecs(-1));

    test::CopyNewDatabase(db_.path());
    ASSERT_TRUE(start());
    // Four files match the automatic kind, in either case of the extension: the new one and (1) to
    // (3). The limit of 2 keeps the two newest, so (2) and (3) go. "Karvon (4).bak" has another
    // extension and "other.bkp" another name, so neither is counted.
    EXPECT_THAT(backups(), ElementsAre("Karvon (1).BKP", "Karvon (15-06-2026 12-00-00) -Automatic backup-.bkp",
                                       "Karvon (4).bak", "other.bkp"));
}

// A copy of a damaged file would push a sound backup out of the rotation, or be restored in its place.
TEST_F(Backups, NoCopyOfADamagedFileEntersTheRotation) {
    int age = 0;
    for (const char* name : {"Karvon (1) -a-.bkp", "Karvon (2) -b-.bkp", "Karvon (3) -c-.bkp"})
        addFile(QString("backup/") + name, ++age);
    // The rotation is exactly full, so one more automatic copy would push out the oldest file.
    settings::BackupCount.set(3);
    const QStringList rotation = filesIn(BackupDir());
    db_.close();
    QByteArray content = ReadFile(db_.path());
    // Integer division turns the offset into a page number: offset 20000 lies on page 2, which
    // starts at 16384. The whole page is then overwritten with zeros, and the file keeps its
    // length.
    const qsizetype page = content.lastIndexOf("Present") / PageSize;
    WriteFile(db_.path(), content.replace(page * PageSize, PageSize, QByteArray(PageSize, '\0')));

    user_.willUse<Dialog>([](Dialog& dialog) { test::Click(dialog, "btOk"); });
    CreateUserBackup(nullptr, db_);
    const QString damage = lng::Dialogs("DBFilePagesDamaged").format(1, page);
    EXPECT_THAT(user_.takeMessages(), ElementsAre(lng::Dialogs("CantBackupDamagedDB").format(damage)));
    EXPECT_EQ(filesIn(BackupDir()), rotation);

    // A safety copy before the file is replaced is its last state: it is kept, out of the rotation.
    EXPECT_TRUE(CreateSafetyBackup(nullptr, db_, "Before the template"));
    // Called directly to prove that the safety copy, a .bak file, neither counts towards the limit
    // nor gets deleted.
    db::PruneAutomaticBackups();
    EXPECT_EQ(QDir(BackupDir()).entryList({"*.bkp"}), rotation);
    EXPECT_THAT(QDir(BackupDir()).entryList({"*.bak"}),
                ElementsAre("Karvon (15-06-2026 12-00-00) -Before the template, " + lng::Other("DamagedCopy").text() +
                            "-.bak"));
}

TEST_F(Backups, ManagerSortsAndDeletesOnlyBackups) {
    addFile("backup/b.bak", 3);
    addFile("backup/A.bkp", 1);
    addFile("backup/c.bin", 2);
    // A database that lies in the backup folder must not be listed, and so must survive "delete
    // all" below.
    addFile("backup/karvon.fdb");
    TfmZaloha manager(nullptr, [] {});
    auto& list = test::Find<RecordGrid<QFileInfo>>(manager, "lvBkp");
    // The order ignores case: by character codes "b.bak" would also follow "A.bkp", but the
    // extension "c.bin" shows that other files of the folder are listed too.
    EXPECT_THAT(test::ColumnTexts(list, 0), ElementsAre("A.bkp", "b.bak", "c.bin"));
    EXPECT_EQ(list.current()->fileName(), "A.bkp") << "Enter restores the first one at once";
    // Column 1 is sorted by age here: descending puts the newest first, at 1, 2 and 3 days.
    list.setSort({1, Qt::DescendingOrder});
    EXPECT_THAT(test::ColumnTexts(list, 0), ElementsAre("A.bkp", "c.bin", "b.bak"));

    list.select(&QFileInfo::fileName, "c.bin");
    user_.willAnswerYes();
    test::Click(manager, "btSmazat");
    EXPECT_THAT(backups(), ElementsAre("A.bkp", "b.bak", "karvon.fdb"));
    user_.willAnswerYes();
    test::Click(manager, "btSmazatVse");
    EXPECT_THAT(backups(), ElementsAre("karvon.fdb"));
}

TEST_F(Backups, ZipHoldsTheDatabaseAndNeverTakesItsPlace) {
    // The first target is the open database itself and the second lies in a folder that does not
    // exist. Each of these gives one message, hence two in all, and only the third is written.
    for (const QString& target : {db_.path(), path("missing/data.zip"), path("data.zip")}) {
        user_.willChoose(target);
        PackDatabase(nullptr, db_);
        EXPECT_EQ(vehicleName(), "Present");
    }
    EXPECT_EQ(user_.takeMessages().size(), 2);

    // ZIP_CHECKCONS makes libzip verify the archive's structure on opening. zip_discard closes it
    // without writing; unique_ptr skips the deleter if opening failed and the pointer is null.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(qPrintable(path("data.zip")), ZIP_CHECKCONS, nullptr), zip_discard);
    zip_stat_t entry;
    ASSERT_TRUE(archive && zip_stat(archive.get(), "karvon.fdb", 0, &entry) == 0);
    EXPECT_EQ(entry.size, QFileInfo(db_.path()).size());
}

TEST_F(Backups, ACancelledZipKeepsTheOlderArchiveAndSaysNothing) {
    WriteFile(path("data.zip"), "older");
    user_.willChoose(path("data.zip"));
    test::CancelTheNextWaitNotice();
    PackDatabase(nullptr, db_);
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
    EXPECT_EQ(ReadFile(path("data.zip")), "older");
    // The pattern also catches temporary files named after the archive, which a cancelled run must
    // not leave behind.
    EXPECT_EQ(QDir(path(".")).entryList({"data.zip*"}, QDir::Files), QStringList{"data.zip"});
    EXPECT_EQ(vehicleName(), "Present");
}

class Finder : public Backups {
protected:
    // The search runs on after the click, and btZavrit being enabled again marks its end. Sorting
    // by the first column makes the result independent of the order in which folders were visited.
    static RecordGrid<db::TNalezenySoubor>& search(TfmHledatDB& finder) {
        test::Click(finder, "btHledat");
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::Find(finder, "btZavrit").isEnabled(); }));
        auto& list = test::Find<RecordGrid<db::TNalezenySoubor>>(finder, "lvSeznamDB");
        list.setSort({.column = 0});
        return list;
    }
};

TEST_F(Finder, FindsOurFilesDespiteLoopsAndClosedFolders) {
    // The hidden folder and the capital letters check that neither keeps a database from being
    // found.
    const QString other = otherDatabase("a/.b/OLD KARVON.FDB");
    for (const char* name : {"a/other.fdb", "a/Karvon (1).bak", "a/karvon.fbk", "a/karvon.ini", "closed/x"})
        addFile(name);
    // The link leads back to the folder being searched; following it without a check would find
    // the same files again and again.
    QFile::link(DataDir(), path("a/loop"));
    QFile::setPermissions(path("closed"), {});

    user_.willAnswerYes();
    user_.willUse<TfmHledatDB>([](TfmHledatDB& finder) {
        EXPECT_THAT(test::ColumnTexts(search(finder), 0), ElementsAre("karvon.fdb", "OLD KARVON.FDB"));
        test::Click(finder, "cbZalohy");
        auto& list = search(finder);
        // With backups included, "Karvon (1).bak" and "karvon.fbk" join the two databases.
        // "other.fdb" and "karvon.ini" stay out.
        EXPECT_EQ(list.rows().size(), 4);
        list.select(&db::TNalezenySoubor::name, "OLD KARVON.FDB");
        test::Snapshot(finder, "finder with results");
        test::Click(finder, "btZvolit");
    });
    EXPECT_EQ(SearchForDatabase(nullptr, db_), other);
    // Without its permissions back, the folder could not be emptied when the test's data is
    // removed.
    QFile::setPermissions(path("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Finder, DeletesAnyFileButTheOpenDatabase) {
    addFile("karvon2.fdb");
    TfmHledatDB finder(nullptr, db_.path());
    auto& list = search(finder);
    for (const char* name : {"karvon.fdb", "karvon2.fdb"}) {
        list.select(&db::TNalezenySoubor::name, name);
        // Both deletions are confirmed, so it is the finder and not the user that spares the open
        // database. Its row must stay in the list while the other one disappears.
        user_.willAnswerYes();
        test::Click(finder, "btSmazat");
    }
    EXPECT_TRUE(user_.takeMessages().contains(lng::Dialogs("dlgSDBCantDeleteFileReason")));
    EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb"));
    EXPECT_THAT(test::ColumnTexts(list, 0), ElementsAre("karvon.fdb"));
}

TEST_F(Finder, LongSearchCanBeCancelled) {
    TfmHledatDB finder(nullptr, db_.path());
    // Searching from the root takes long enough for the second click to meet a search that is
    // still running. The same button starts and cancels, and its label tells which comes next.
    test::Type(finder, "deAdresar", QDir::rootPath());
    test::Click(finder, "btHledat");
    EXPECT_EQ(test::TextOf(finder, "btHledat"), "Cancel");
    test::Click(finder, "btHledat");
    EXPECT_EQ(test::TextOf(finder, "btHledat"), "Search");
}

} // namespace
} // namespace karvon
