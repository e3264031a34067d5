/*
 * Checks the permission bits of what the program writes, and what it reports and keeps when a disk
 * is full or takes no writes. The FileRights tests run under umask 022 and compare bits read by
 * Mode: databases, backups, settings and opened documents must be 0600, while files meant to be
 * handed out get 0644. One of them lets a second thread look at the files for as long as a
 * compaction runs. The FullBackups tests put the backup folder or the temporary folder on a small
 * disk, then compare the messages and the list of backups.
 */
#include "care_test.h"
#include "foundation/common/pdf.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/setting.h"
#include "foundation/db/compaction.h"
#include "foundation/db/documents.h"
#include "foundation/db/replacement.h"
#include "shell/database/database_commands.h"
#include "support/environment.h"
#include "support/small_disk.h"
#include "ui/dialog.h"
#include "ui/document_slots.h"

#include <QDirIterator>

#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace karvon {
namespace {

/// The rights of a file or folder, as `ls -l` shows them in octal.
int Mode(const QString& path) {
    // A path that cannot be looked up gives -1, which cannot be mistaken for rights. The mask
    // drops the file type, so a regular file of mode 0100600 gives 0600.
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

/// Makes the umask that most systems have for the life of a test.
class CommonUmask {
public:
    // The call returns the mask that it replaces, which the destructor puts back. Under 022 a file
    // requested with 0666 becomes 0644, so a result of 0600 shows that the program narrowed the
    // rights itself.
    CommonUmask() : previous_(::umask(022)) {}
    ~CommonUmask() { ::umask(previous_); }
    // A copy would put the old mask back a second time, and too early if it died first.
    CommonUmask(const CommonUmask&) = delete;
    CommonUmask& operator=(const CommonUmask&) = delete;

private:
    mode_t previous_;
};

class FileRights : public test::CareTest {
protected:
    // The mask belongs to the whole process. The base class is constructed before this member, so
    // what its constructor creates still gets the earlier mask.
    CommonUmask umask_;
};

TEST_F(FileRights, RecordsAndSettingsAreTheUsersAloneWhateverTheUmask) {
    db::Connection created(path("new/karvon.fdb"));
    created.create();
    created.close();
    EXPECT_EQ(Mode(created.path()), 0600);

    settings::BackupFolder.set(path("backups/of/mine"));
    const QString backup = db::BackupDatabase(db_, "mine", db::BackupKind::User);
    EXPECT_EQ(Mode(backup), 0600);
    EXPECT_EQ(Mode(BackupDir()), 0700);

    // The compaction's dump is there only while the rebuilt file is restored from it.
    std::optional<int> dumpMode;
    db::CompactDatabase(db_, [&](const QString&) {
        if (QFile::exists(path(db::CompactionBackupName)))
            dumpMode = Mode(path(db::CompactionBackupName));
    });
    // An empty optional equals no number, so this also fails if no progress call came while the
    // dump was there.
    EXPECT_EQ(dumpMode, 0600);
    // The rebuilt file has taken the database's place by now, so its rights are checked anew.
    EXPECT_EQ(Mode(db_.path()), 0600);

    settings::Language.set("czech");
    FlushSettings();
    EXPECT_EQ(Mode(path("karvon.ini")), 0600);

    db::Write(db_, &db::Transaction::execute, "UPDATE auta SET dokument1 = :bytes, dokument1_nazev = 'scan.pdf'",
              db::Parameters{{"bytes", QByteArray("%PDF")}});
    OpenAttachedDocument(nullptr, db_, VehicleDocuments, 1, 1);
    ASSERT_EQ(user_.opened.size(), 1);
    // The document is passed on as a URL. Its folder is checked too, since an open folder would
    // still show the name of a private file.
    const QString document = user_.opened.front().toLocalFile();
    EXPECT_EQ(Mode(document), 0600);
    EXPECT_EQ(Mode(QFileInfo(document).path()), 0700);
}

// The engine and gbak make their files readable by the group; gbak takes seconds to write the rebuilt file.
TEST_F(FileRights, TheRebuiltDatabaseIsTheUsersAloneWhileItIsWritten) {
    const QString top = QFileInfo(db_.path()).absolutePath();
    // Whether another user may read the file: it and every folder below the database's allow it. One that is gone
    // since it was found, as the rebuilt file when it takes the database's place, allows nothing.
    const auto allows = [](const QString& path) {
        // Any right for the group or others counts, not only reading. A missing file must be ruled
        // out first, because -1 & 077 is 077 and would pass for an open one.
        const int mode = Mode(path);
        return mode >= 0 && (mode & 077) != 0;
    };
    const auto open = [&](const QString& file) {
        if (!allows(file))
            return false;
        // The walk goes up from the file and stops before the database's own folder, whose rights
        // are not asked. It ends only for files below that folder, which is where the watcher
        // searches. A file of mode 0660 inside a folder of 0700 counts as closed.
        for (QString folder = QFileInfo(file).absolutePath(); folder != top;
             folder = QFileInfo(folder).absolutePath()) {
            if (!allows(folder))
                return false;
        }
        return true;
    };
    std::atomic<bool> compacting = true;
    std::atomic<int> looks = 0;
    // Not atomic: only the watcher touches the list while it runs, and the test reads it after the
    // join.
    QStringList seenOpen;
    std::thread watcher([&] {
        while (compacting) {
            // A new iterator in each round finds files that were created since the last one.
            for (QDirIterator file(top, {db::CompactedFileName}, QDir::Files, QDirIterator::Subdirectories);
                 file.hasNext();) {
                ++looks;
                if (const QString found = file.next(); open(found) && !seenOpen.contains(found))
                    seenOpen << found;
            }
        }
    });
    db::CompactDatabase(db_, [](const QString&) {});
    // The flag ends the watcher's loop, and the join must come before its results are read.
    compacting = false;
    watcher.join();
    // Without a single sighting the empty list below would prove nothing.
    EXPECT_GT(looks, 0);
    EXPECT_THAT(seenOpen, testing::IsEmpty());
    EXPECT_EQ(Mode(db_.path()), 0600);
    EXPECT_THAT(QDir(top).entryList({"karvon*"}, QDir::AllEntries | QDir::NoDotAndDotDot),
                testing::Contains("karvon.fdb"));
    EXPECT_FALSE(QDirIterator(top, {db::CompactedFileName}, QDir::Files, QDirIterator::Subdirectories).hasNext());
}

TEST_F(FileRights, ThePagesOfAPdfAreTheUsersAloneAndThePdfIsToHandOut) {
    if (!CanPrintPdfInParts())
        GTEST_SKIP() << "No browser or pdfunite";
    // Each part, as the browsers print them, and the folder that they are in, with the rights that each should have.
    std::map<QString, std::pair<int, int>> modes;
    // Later looks overwrite earlier ones, so the rights last seen for a path are those compared. A
    // file that vanishes in between is stored as -1.
    const auto look = [&](qsizetype, qsizetype) {
        for (QDirIterator file(QDir::tempPath(), {"part*"}, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext();) {
            // next() moves the iterator on, and the filePath() calls below then name the same
            // file.
            const QString folder = QFileInfo(file.next()).path();
            modes[file.filePath()] = {Mode(file.filePath()), 0600};
            modes[folder] = {Mode(folder), 0700};
        }
    };
    ASSERT_TRUE(PartsToPdf({"<p>One</p>", "<p>Two</p>"}, path("joined.pdf"), {}, look));
    // Two parts in one folder give three entries, and in folders of their own four. Fewer mean
    // that a part was missed.
    ASSERT_GE(modes.size(), 3);
    for (const auto& [file, mode] : modes) {
        // A file may be gone by the time it is looked at.
        if (mode.first >= 0) {
            EXPECT_EQ(mode.first, mode.second) << qPrintable(file);
        }
    }
    EXPECT_EQ(Mode(path("joined.pdf")), 0644);
}

// These files are made to be given away, so they keep the usual rights: 0666 without 022 is 0644.
TEST_F(FileRights, ExportsFollowTheUmask) {
    EnsureFolder(path("handed out"));
    user_.willChoose(path("handed out/karvon.zip"));
    PackDatabase(nullptr, db_);
    EXPECT_EQ(Mode(path("handed out/karvon.zip")), 0644);
    WriteFile(path("handed out/report.csv"), "a;b\r\n");
    EXPECT_EQ(Mode(path("handed out/report.csv")), 0644);
}

class FullBackups : public test::CareTest {
protected:
    void SetUp() override { KARVON_NEED_SMALL_DISK(disk_); }

    test::SmallDisk disk_;
};

TEST_F(FullBackups, ABackupOnAFullDiskSaysSoAndKeepsTheOlderOnes) {
    // The first backup is made while there is room, so that there is an older one to lose once the
    // disk is full.
    settings::BackupFolder.set(disk_.folder("backup"));
    user_.willUse<Dialog>([](Dialog& dialog) { dialog.accept(); });
    CreateUserBackup(nullptr, db_);
    const QStringList older = backups();
    ASSERT_EQ(older.size(), 1);
    disk_.fill();

    user_.willUse<Dialog>([](Dialog& dialog) { dialog.accept(); });
    CreateUserBackup(nullptr, db_);
    // BackupDir ends with a separator, which the message does not show.
    const QString folder = QDir::cleanPath(BackupDir());
    EXPECT_THAT(user_.takeMessages().join('|').toStdString(),
                testing::HasSubstr(("There is not enough space in " + folder + '.').toStdString()));
    // The failed backup neither pushed out the older one nor added a cut one to the list.
    EXPECT_EQ(backups(), older);
    EXPECT_EQ(vehicleName(), "Present");

    // The safety copy that a risky job needs stops it with the same reason.
    EXPECT_THAT([&] { db::MakeSafetyCopy(db_, "before"); },
                testing::ThrowsMessage<db::SafetyCopyError>(
                    testing::HasSubstr("There is not enough space in " + folder.toStdString())));

    user_.willChoose(disk_.folder("backup") + "/karvon.zip");
    PackDatabase(nullptr, db_);
    EXPECT_THAT(user_.takeMessages().join('|').toStdString(),
                testing::HasSubstr(("There is not enough space in " + folder + '.').toStdString()));
    EXPECT_EQ(backups(), older);
}

TEST_F(FullBackups, NeitherBackupNorPackingNeedsTheTemporaryFolder) {
    // The folder has to be made before the disk is filled.
    const QString temporary = disk_.folder("temporary");
    disk_.fill();
    // Qt finds its temporary folder through TMPDIR on Unix, so a temporary file would now land on
    // the full disk.
    const auto full = test::SetEnvironment("TMPDIR", temporary);
    std::ignore = db::BackupDatabase(db_, "mine", db::BackupKind::User);
    user_.willChoose(path("karvon.zip"));
    PackDatabase(nullptr, db_);
    // Only messages about space count; packing may report other things.
    EXPECT_EQ(user_.takeMessages().filter("space"), QStringList());
    EXPECT_EQ(backups().size(), 1);
    EXPECT_TRUE(QFile::exists(path("karvon.zip")));
}

TEST_F(FullBackups, ABackupOnADiskThatTakesNoWritesSaysSo) {
    settings::BackupFolder.set(disk_.readOnlyFolder());
    user_.willUse<Dialog>([](Dialog& dialog) { dialog.accept(); });
    CreateUserBackup(nullptr, db_);
    EXPECT_THAT(user_.takeMessages().join('|').toStdString(),
                testing::HasSubstr(
                    ("The folder " + disk_.readOnlyFolder() + " is on a disk that takes no writes.").toStdString()));
}

} // namespace
} // namespace karvon
