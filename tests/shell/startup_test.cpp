#include "foundation/common/files.h"
#include "foundation/common/ini_file.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/backup.h"
#include "foundation/db/replacement.h"
#include "foundation/db/transaction.h"
#include "foundation/lang/failure_texts.h"
#include "foundation/lang/texts.h"
#include "shell/database/backup_manager_dialog.h"
#include "shell/startup/language.h"
#include "shell/startup/no_database_dialog.h"
#include "shell/startup/rate_files.h"
#include "shell/startup/startup.h"
#include "support/database_test.h"
#include "support/small_disk.h"
#include "support/widgets.h"

#include <gmock/gmock.h>

#include <QTest>
#include <QtWidgets>

#include <cerrno>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

/// A new database with one page at its end taken but never written, as a kill or a full disk leaves it; its bytes.
QByteArray NewDatabaseWithAPageNeverWritten(const QString& target) {
    constexpr qsizetype PageSize = 8192;
    constexpr qsizetype InventoryBits = PageSize + 28;
    CopyNewDatabase(target);
    QByteArray file = ReadFile(target);
    const qsizetype page = file.size() / PageSize;
    file.append(QByteArray(PageSize, '\0'));
    file[InventoryBits + page / 8] = char(file[InventoryBits + page / 8] & ~(1 << (page % 8)));
    WriteFile(target, file);
    return file;
}

class Start : public AppTest {
protected:
    Start() {
        EnsureFolder(path("data"));
        WriteFile(path("data/karvon.ini"), "[lokalizace]\njazyk=" + CurrentLanguage().toUtf8());
    }

    bool start() { return StartUp(path("data"), db_); }

    void willPress(const QString& button) {
        user_.willUse<TfmNeniDB>([button](auto& dialog) { Click(dialog, button); });
    }

    void willTakeOver(const QString& source) {
        willPress("btPrevzitDB");
        user_.willAnswerYes();
        user_.willChoose(source);
    }

    QString lastMessage() {
        const QStringList messages = user_.takeMessages();
        return messages.value(messages.size() - 1);
    }

    /// A database with one vehicle in it, closed, for the start to find without a backup of its own.
    void writeFileWithAVehicle() {
        settings::BackupAtStart.set(false);
        CopyNewDatabase(target_);
        db_.setPath(target_);
        db_.open();
        db::Write(db_, [](db::Transaction& tx) { tx.insert("auta", {{"nazev", "Fabia"}, {"spz", "1A11111"}}); });
        db_.close();
    }

    void expectRefusal(TextKey context) {
        EXPECT_FALSE(start());
        EXPECT_FALSE(db_.isOpen());
        EXPECT_THAT(lastMessage().toStdString(), testing::StartsWith(context.text().toStdString()));
    }

    const QString target_ = path("data/karvon.fdb");
    const QByteArray garbage_ = QByteArray("no database ").repeated(5000);
    db::Connection db_;
};

TEST_F(Start, TheFirstOneAsksForTheLanguageAndBuildsTheDatabase) {
    WriteFile(path("data/karvon.ini"), QByteArray("\0\xff[lokal\nizace=\x01", 17));
    WriteFile(path("data/karvon.tmp.fdb"), "left by a failure");
    user_.willUse<TfmVyberJazyk>([](auto& chooser) {
        Find<QListWidget>(chooser, "lbJazyky").setCurrentRow(0);
        Click(chooser, "btPokracovat");
    });
    willPress("btNovaDB");
    ASSERT_TRUE(start());
    EXPECT_EQ(CurrentLanguage(), "czech");
    EXPECT_EQ(db::Transaction(db_).scalar<int>("SELECT COUNT(*) FROM nazvy_paliv"), 14);
    EXPECT_THAT(QDir(DataDir()).entryList({"*.fdb"}), ElementsAre("karvon.fdb"));
}

/// Whether a choice is painted with a frame: its edge then differs from the window behind it.
bool LooksFramed(QWidget& dialog, const char* name) {
    QWidget& choice = Find(dialog, name);
    const QImage picture = dialog.grab().toImage();
    const QRect area(choice.mapTo(&dialog, QPoint(0, 0)), choice.size());
    const QColor behind = picture.pixelColor(area.left() - 1, area.center().y());
    int framed = 0;
    for (int y = area.top() + area.height() / 4; y < area.bottom() - area.height() / 4; ++y)
        framed += picture.pixelColor(area.left() + 1, y) != behind;
    return framed > area.height() / 4;
}

// A language that is not installed, such as one of another version, is chosen again as at the first start.
TEST_F(Start, ALanguageThatIsNotInstalledIsChosenAgain) {
    settings::BackupAtStart.set(false);
    CopyNewDatabase(target_);
    WriteFile(path("data/karvon.ini"), "[lokalizace]\nJazyk=xx\n");
    user_.willUse<TfmVyberJazyk>([](auto& chooser) {
        Find<QListWidget>(chooser, "lbJazyky").setCurrentRow(0);
        Click(chooser, "btPokracovat");
    });
    ASSERT_TRUE(start()) << lastMessage();
    EXPECT_EQ(CurrentLanguage(), "czech");
    EXPECT_EQ(settings::Language.get(), "czech");
}

TEST_F(Start, TheKeyboardStartsOnANewDatabaseAndShowsWhereItIs) {
    user_.willUse<TfmNeniDB>([](TfmNeniDB& dialog) {
        Show(dialog);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->objectName(), "btNovaDB");
        EXPECT_TRUE(LooksFramed(dialog, "btNovaDB"));
        EXPECT_FALSE(LooksFramed(dialog, "btKonec"));
        QTest::keyClick(focused, Qt::Key_Tab);
        EXPECT_TRUE(LooksFramed(dialog, "btPrevzitDB"));
        EXPECT_FALSE(LooksFramed(dialog, "btNovaDB"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(start());
    EXPECT_TRUE(QFile::exists(target_));
}

TEST_F(Start, GivingUpCreatesNothingAndChoosesNoLanguage) {
    QFile::remove(path("data/karvon.ini"));
    user_.willUse<TfmVyberJazyk>([](auto& chooser) { chooser.reject(); });
    willPress("btKonec");
    EXPECT_FALSE(start());
    EXPECT_FALSE(settings::Language.stored());
    EXPECT_FALSE(QFile::exists(target_));
}

TEST_F(Start, AnUnusableFileIsReportedAndLeftAsItIs) {
    // A file that was never a database cannot be put right; one that has lost its contents can.
    const std::pair<QByteArray, TextKey> cases[]{{garbage_, lng::Dialogs("CantConnectToDBW")},
                                                 {QByteArray(), lng::Dialogs("DBFileDamagedTitle")}};
    for (const auto& [content, context] : cases) {
        WriteFile(target_, content);
        EXPECT_FALSE(start());
        EXPECT_FALSE(db_.isOpen());
        const std::vector<Message> messages = std::exchange(user_.messages, {});
        ASSERT_FALSE(messages.empty());
        const Message& last = messages.back();
        EXPECT_TRUE(last.text.startsWith(context.text()) || last.title == context.text()) << last.text;
        EXPECT_EQ(ReadFile(target_), content);
    }
}

// A file cut short opens, and would fail only at a later read: it is refused before anything is written into it.
TEST_F(Start, ADamagedFileIsNeverUsedAndANewerBackupTakesItsPlace) {
    settings::BackupAtStart.set(false);
    CopyNewDatabase(target_);
    db_.setPath(target_);
    db_.open();
    db::Write(db_, [](db::Transaction& tx) { tx.insert("auta", {{"nazev", "Fabia"}, {"spz", "1A11111"}}); });
    SetDataDir(path("data"));
    std::ignore = db::BackupDatabase(db_, "good", db::BackupKind::User);
    db_.close();
    QFile(target_).resize(QFileInfo(target_).size() / 4);
    const QByteArray damaged = ReadFile(target_);

    const QString notice = lng::Dialogs("DBFileDamaged").format(QDir::toNativeSeparators(target_), "");
    user_.willAnswer(1);
    EXPECT_FALSE(start());
    EXPECT_FALSE(db_.isOpen());
    EXPECT_TRUE(lastMessage().startsWith(notice.left(notice.indexOf('\n')))) << lastMessage();
    EXPECT_EQ(ReadFile(target_), damaged);

    // The copy that the backup at start made of the damaged file would be the newest backup, the one to restore.
    settings::BackupAtStart.set(true);
    user_.willAnswer(1);
    EXPECT_FALSE(start());
    EXPECT_EQ(QDir(BackupDir()).entryList(QDir::Files).size(), 1);
    settings::BackupAtStart.set(false);

    user_.willAnswer(0);
    user_.willUse<TfmZaloha>([](auto& manager) { Click(manager, "btZvolit"); });
    user_.willAnswerYes();
    ASSERT_TRUE(start());
    EXPECT_EQ(lastMessage(), lng::Dialogs("DBBackupRestored").text());
    EXPECT_EQ(db::Transaction(db_).scalar<QString>("SELECT nazev FROM auta"), "Fabia");
}

// The engine reads a lost page only when a read reaches it, such as the trips of one vehicle, and would write into the
// file meanwhile: the start finds it among the pages that the file's inventory marks as used.
TEST_F(Start, APageLostOrOverwrittenInsideTheFileIsFound) {
    constexpr qsizetype PageSize = 8192;
    writeFileWithAVehicle();
    const QByteArray whole = ReadFile(target_);
    const qsizetype page = whole.lastIndexOf("Fabia") / PageSize;
    const QByteArray pointerPage = whole.mid(3 * PageSize, PageSize);
    ASSERT_EQ(pointerPage[0], 4);
    const QByteArray damages[]{QByteArray(PageSize, '\0'), whole.mid(PageSize, PageSize), pointerPage};
    for (const QByteArray& damage : damages) {
        QByteArray damaged = whole;
        WriteFile(target_, damaged.replace(page * PageSize, PageSize, damage));
        user_.willAnswer(1);
        EXPECT_FALSE(start());
        EXPECT_FALSE(db_.isOpen());
        EXPECT_THAT(lastMessage().toStdString(),
                    testing::HasSubstr(lng::Dialogs("DBFilePagesDamaged").format(1, page).toStdString()));
        // Attaching rewrites the header page alone.
        EXPECT_EQ(ReadFile(target_).mid(PageSize), damaged.mid(PageSize));
    }
    WriteFile(target_, whole);
    EXPECT_TRUE(start());
}

// Blank pages may be what a kill left where nothing refers to them, or lost pages of an index, of a table or of a
// document, which reading every row need not reach: the engine would write into such a file, its new indexes first, and
// fail only at a later save.
TEST_F(Start, LostPagesOfAnIndexATableOrADocumentAreFoundBeforeAnythingIsWritten) {
    constexpr qsizetype PageSize = 8192;
    enum PageType : char { DataPage = 5, IndexPage = 7, BlobPage = 8 };
    constexpr qsizetype DataRelationOffset = 20;
    constexpr qsizetype IndexRelationOffset = 28;
    constexpr qsizetype LevelOffset = 33;
    writeFileWithAVehicle();
    db_.open();
    const int trips = db::Write(db_, [](db::Transaction& tx) {
        for (int trip = 0; trip < 3000; ++trip)
            tx.insert("jizdy", NumberedTrip(1, WallTime(QDate(2025, 1, 1).addDays(trip / 10), {6 + trip % 10, 0}),
                                            1000 + trip * 10, trip));
        // A document larger than a page lies on pages of its own, which only its record refers to.
        tx.execute("UPDATE auta SET dokument1 = :document", {{"document", QByteArray(5 * PageSize, 'd')}});
        return tx.scalar<int>("SELECT rdb$relation_id FROM rdb$relations WHERE rdb$relation_name = 'JIZDY'").value();
    });
    db_.close();
    const QByteArray whole = ReadFile(target_);
    const auto relationAt = [](const char* header, qsizetype offset) {
        quint16 relation = 0;
        std::memcpy(&relation, header + offset, sizeof(relation));
        return relation;
    };
    const std::pair<const char*, std::function<bool(const char*)>> cases[]{
        {"leaf pages of the trips' indexes",
         [&](const char* header) {
             return header[0] == IndexPage && relationAt(header, IndexRelationOffset) == trips &&
                    header[LevelOffset] == 0;
         }},
        {"data pages of the trips",
         [&](const char* header) { return header[0] == DataPage && relationAt(header, DataRelationOffset) == trips; }},
        {"pages of a document", [](const char* header) { return header[0] == BlobPage; }},
    };
    for (const auto& [what, lost] : cases) {
        SCOPED_TRACE(what);
        QByteArray file = whole;
        qsizetype zeroed = 0;
        qsizetype first = -1;
        for (qsizetype page = 0; page < file.size() / PageSize; ++page) {
            if (lost(file.constData() + page * PageSize)) {
                file.replace(page * PageSize, PageSize, QByteArray(PageSize, '\0'));
                first = first < 0 ? page : first;
                ++zeroed;
            }
        }
        ASSERT_GE(zeroed, 4);
        WriteFile(target_, file);

        user_.willAnswer(1);
        EXPECT_FALSE(start());
        EXPECT_FALSE(db_.isOpen());
        EXPECT_THAT(lastMessage().toStdString(),
                    testing::HasSubstr(lng::Dialogs("DBFilePagesDamaged").format(zeroed, first).toStdString()));
        EXPECT_EQ(ReadFile(target_).mid(PageSize), file.mid(PageSize));
    }
}

// A kill or a full disk can leave a page taken but never written. Nothing refers to it, so the file is sound.
TEST_F(Start, APageTakenButNeverWrittenIsNoDamage) {
    settings::BackupAtStart.set(false);
    NewDatabaseWithAPageNeverWritten(target_);
    EXPECT_TRUE(start()) << lastMessage();
}

// The check of blank pages needs room for a copy. Without it the start says why, and does not call the file damaged.
TEST_F(Start, ACheckThatFindsNoRoomForItsCopySaysSoAndCallsNothingDamaged) {
    constexpr qsizetype PageSize = 8192;
    settings::BackupAtStart.set(false);
    const QByteArray file = NewDatabaseWithAPageNeverWritten(target_);
    const QString notAFolder = path("temp-is-a-file");
    WriteFile(notAFolder, "");
    const QByteArray temp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", temp); });

    EXPECT_FALSE(start());
    EXPECT_FALSE(db_.isOpen());
    const std::string message = lastMessage().toStdString();
    EXPECT_THAT(message, testing::HasSubstr(notAFolder.toStdString()));
    EXPECT_THAT(message, testing::HasSubstr(SystemReason(ENOTDIR).toStdString()));
    EXPECT_THAT(message, testing::Not(testing::HasSubstr("Pages lost")));
    EXPECT_EQ(ReadFile(target_).mid(PageSize), file.mid(PageSize));
}

// Only a file that opens whole is copied at the start: any other would become the newest backup, the one to restore.
TEST_F(Start, BacksUpOnlyAFileThatOpensWhole) {
    WriteFile(path("data/karvon.ini"),
              "[lokalizace]\njazyk=" + CurrentLanguage().toUtf8() + "\n[obecne]\nZalohaDB=1\n");
    SetDataDir(path("data"));
    const auto cutShort = [&] { QFile(target_).resize(QFileInfo(target_).size() / 4); };
    const auto spoil = [&] { WriteFile(target_, garbage_); };
    struct Case {
        std::function<void()> damage;
        qsizetype copies;
        bool offersARestore;
    };
    const Case cases[]{{[] {}, 1, false}, {cutShort, 0, true}, {spoil, 0, false}};
    for (const auto& [damage, copies, offersARestore] : cases) {
        QDir(BackupDir()).removeRecursively();
        CopyNewDatabase(target_);
        damage();
        if (offersARestore)
            user_.willAnswer(1);
        EXPECT_EQ(start(), copies == 1);
        db_.close();
        user_.takeMessages();
        EXPECT_EQ(QDir(BackupDir()).entryList({"*.bkp"}).size(), copies);
    }
}

// A full disk leaves pages taken that were never written, so the file ends before its lowest free page; nothing refers
// to those pages, and the file is sound.
TEST_F(Start, AFileThatAFullDiskKeptFromGrowingIsUsed) {
    writeFileWithAVehicle();
    constexpr qint64 PageSize = 8192;
    constexpr qint64 LowestFree = PageSize + 16;
    QFile file(target_);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(LowestFree));
    const quint32 beyondTheEnd = qToLittleEndian(quint32(file.size() / PageSize + 8));
    file.write(reinterpret_cast<const char*>(&beyondTheEnd), sizeof(beyondTheEnd));
    file.close();

    ASSERT_TRUE(start()) << lastMessage();
    EXPECT_EQ(db::Transaction(db_).scalar<QString>("SELECT nazev FROM auta"), "Fabia");
}

// What a killed compaction, restore or document view left goes at the next start, but not while the file is in use.
TEST_F(Start, RemovesWhatAKilledRunLeftBehind) {
    CopyNewDatabase(target_);
    const QStringList leftovers{"karvon.fdb.new", "karvon.fdb.old", "kv_temp.fbk", "karvon_compacted.fdb"};
    for (const QString& name : leftovers)
        WriteFile(path("data/" + name), "left by a kill");
    EnsureFolder(path("data/karvon.fdb.work"), FileAccess::Private);
    WriteFile(path("data/karvon.fdb.work/karvon_compacted.fdb"), "left by a kill");
    WriteFile(path("data/notes.fbk"), "the user's own");
    const QString documents = NewTempFolder("karvon-document-");
    WriteFile(documents + "/invoice.pdf", "%PDF");
    const QString othersFolder = NewTempFolder("karvon-other-");
    const auto removeOthers = qScopeGuard([&] { QDir(othersFolder).removeRecursively(); });

    db::Connection holder(target_);
    holder.open();
    db::RemoveReplacementLeftovers(target_);
    EXPECT_TRUE(QFile::exists(path("data/kv_temp.fbk")));
    holder.close();

    ASSERT_TRUE(start());
    EXPECT_THAT(QDir(path("data")).entryList({"karvon*", "kv_*", "*.fbk"}, QDir::Files, QDir::Name),
                ElementsAre("karvon.fdb", "karvon.ini", "notes.fbk"));
    EXPECT_FALSE(QFileInfo::exists(path("data/karvon.fdb.work")));
    EXPECT_FALSE(QFileInfo::exists(documents));
    EXPECT_TRUE(QFileInfo::exists(othersFolder));
}

// Instances on other data folders share the temporary folder, and may share an export folder: a start clears there
// only what runs that have ended left behind, a kill's work files among them, never what a running one still uses.
TEST_F(Start, ClearsOnlyWhatEndedRunsLeftInSharedFolders) {
    CopyNewDatabase(target_);
    QProcess other;
    other.start("sleep", {"60"});
    ASSERT_TRUE(other.waitForStarted());
    const auto endOther = qScopeGuard([&] {
        other.kill();
        other.waitForFinished();
    });
    const QStringList mark = RunMarkOf(other.processId()).value_or(QString()).split('-');
    ASSERT_EQ(mark.size(), 3);
    const QString running = mark.join('-');
    // A later process that took the number of an ended one, a run before the machine started again, no process.
    const QString ended[]{QString("%1-%2-%3").arg(mark[0]).arg(mark[1].toLongLong() + 1).arg(mark[2]),
                          QString("%1-%2-%3").arg(mark[0], mark[1], mark[2] == "00000000" ? "11111111" : "00000000"),
                          QString("999999999-1-%1").arg(mark[2])};

    const QString exports = path("data/export/");
    EnsureFolder(exports);
    int runs = 0;
    const auto leaveBehind = [&](const QString& run) {
        // A PDF's folder keeps its name short, for the browser's sockets, and its mark inside.
        const QString pdf = QDir::temp().filePath(QString("Karvon-%1XXXX").arg(runs++));
        for (const QString& folder : {QDir::temp().filePath("karvon-document-" + run + "-1A2B"),
                                      QDir::temp().filePath("karvon-pack-" + run + "-1A2B"), pdf}) {
            EnsureFolder(folder + "/profile");
            WriteFile(folder + "/part0.html", "names, places");
        }
        WriteFile(pdf + "/.karvon-run", run.toLatin1());
        WriteFile(exports + "kv_tmp_" + run + "-1a2b", {});
        WriteFile(exports + "kv_tmp_" + run + "-3c4d.pdf", "%PDF");
    };
    leaveBehind(running);
    for (const QString& run : ended)
        leaveBehind(run);
    WriteFile(exports + "kv_tmp_notes.txt", "the user's own");
    EnsureFolder(QDir::temp().filePath("Karvon-of-the-user"));
    // A browser's helper that outlived the killed run that started it still writes into the run's folder.
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KARVON_PROCESS_RUN", ended[2] + "/browser");
    helper.setProcessEnvironment(environment);
    helper.start("sh", {"-c", QString("while true; do touch %1/x-$(date +%N); sleep 0.01; done")
                                  .arg(QDir::temp().filePath("Karvon-3XXXX"))});
    ASSERT_TRUE(helper.waitForStarted());

    ASSERT_TRUE(start());
    EXPECT_TRUE(helper.waitForFinished(0) || helper.state() == QProcess::NotRunning);
    EXPECT_EQ(other.state(), QProcess::Running);
    const auto entries = [](const QString& folder, const char* pattern) {
        return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_THAT(entries(QDir::tempPath(), "?arvon-*"),
                ElementsAre("Karvon-0XXXX", "Karvon-of-the-user", "karvon-document-" + running + "-1A2B",
                            "karvon-pack-" + running + "-1A2B"));
    EXPECT_THAT(entries(exports, "kv_tmp_*"),
                ElementsAre("kv_tmp_" + running + "-1a2b", "kv_tmp_" + running + "-3c4d.pdf", "kv_tmp_notes.txt"));
    EXPECT_TRUE(QFile::exists(QDir::temp().filePath("Karvon-0XXXX/part0.html")));
}

TEST_F(Start, TakesOverACopyAndDeletesOneThatCannotBeOpened) {
    WriteFile(path("bad.bak"), garbage_);
    willTakeOver(path("bad.bak"));
    expectRefusal(lng::Dialogs("CantGetDB"));
    EXPECT_FALSE(QFile::exists(target_));
    EXPECT_EQ(ReadFile(path("bad.bak")), garbage_);

    CopyNewDatabase(path("good.bak"));
    QFile::setPermissions(path("good.bak"), QFile::ReadOwner);
    willTakeOver(path("good.bak"));
    EXPECT_TRUE(start());
    EXPECT_TRUE(QFile::permissions(target_).testFlag(QFile::WriteOwner));
    EXPECT_EQ(lastMessage(), lng::Dialogs("DBCopiedSet").text());
}

TEST_F(Start, MovesTheFoldersOnlyToADatabaseThatOpens) {
    EnsureFolder(path("usb"));
    CopyNewDatabase(path("usb/other.fdb"));
    WriteFile(path("usb/karvon.fdb"), garbage_);
    for (const char* name : {"usb/other.fdb", "usb/karvon.fdb"}) {
        willPress("btPouzitDB");
        user_.willChoose(path(name));
        expectRefusal(lng::Dialogs("CantOpenDB"));
        EXPECT_FALSE(settings::DatabaseFolder.stored());
    }

    RenameOver(path("usb/other.fdb"), path("usb/karvon.fdb"));
    willPress("btPouzitDB");
    user_.willChoose(path("usb/karvon.fdb"));
    EXPECT_TRUE(start());
    EXPECT_EQ(BackupDir(), path("usb/backup/"));
    db_.close();
    EXPECT_TRUE(start()) << "The next start asks nothing";
    EXPECT_EQ(db_.path(), path("usb/karvon.fdb"));
}

TEST_F(Start, FoldersBesideAChosenDatabaseThatCannotBeMadeAreToldAndTheFoldersStillMove) {
    EnsureFolder(path("usb"));
    CopyNewDatabase(path("usb/karvon.fdb"));
    WriteFile(path("usb/export"), "a file");
    WriteFile(path("usb/backup"), "a file");
    willPress("btPouzitDB");
    user_.willChoose(path("usb/karvon.fdb"));
    ASSERT_TRUE(start());
    const QString notAFolder = " cannot be used (a part of the path is not a folder).";
    EXPECT_THAT(user_.takeMessages(), ElementsAre("The folder " + path("usb/export") + notAFolder,
                                                  "The folder " + path("usb/backup") + notAFolder,
                                                  lng::Dialogs("DBOpenedSetAndChangedDirs").text()));
    const IniFile saved = IniFile::parse(ReadFile(path("data/karvon.ini")));
    EXPECT_EQ(saved.value("adresare", "zalohy"), path("usb/backup"));
    EXPECT_EQ(saved.value("adresare", "export"), path("usb/export"));
}

TEST_F(Start, RateFilesNeverReplaceTheUsersOwn) {
    const QStringList installed = QDir(AppPath("sazby")).entryList({"*.json"});
    ASSERT_GT(installed.size(), 1);
    WriteFile(path("data/" + installed.first()), "edited");
    EXPECT_FALSE(CopyRateFiles(path("data")));
    EXPECT_EQ(QDir(path("data")).entryList({"*.json"}), installed);
    EXPECT_EQ(ReadFile(path("data/" + installed.first())), "edited");
    EXPECT_TRUE(CopyRateFiles(path("data/karvon.ini/below a file")));
}

TEST_F(Start, RateFilesWhoseFolderCannotBeMadeSayWhyInTheUsersLanguage) {
    WriteFile(path("a file"), "x");
    SetCurrentLanguage("czech");
    for (const QString& folder : {path("a file"), path("a file/below")}) {
        SCOPED_TRACE(folder.toStdString());
        const auto problem = CopyRateFiles(folder);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->message,
                  lng::Dialogs("dlgRatesCreateDirError").text() + '\n' + folder + "/\n" + "část cesty není složka");
    }
}

// The start tells why the rates could not be copied in the interface's language, and leaves no half of a file.
TEST_F(Start, RateFilesThatFindNoRoomSaySoInTheUsersLanguage) {
    const test::SmallDisk disk;
    KARVON_NEED_SMALL_DISK(disk);
    const QString folder = disk.folder("data");
    disk.fill();
    SetCurrentLanguage("czech");
    const auto problem = CopyRateFiles(folder);
    ASSERT_TRUE(problem);
    for (const QString& name : QDir(AppPath("sazby")).entryList({"*.json"}))
        EXPECT_THAT(problem->message.toStdString(),
                    testing::HasSubstr(("- " + name + " (na disku už není místo)").toStdString()));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

} // namespace
} // namespace karvon
