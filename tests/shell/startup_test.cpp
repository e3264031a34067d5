#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "shell/startup/language.h"
#include "shell/startup/no_database_dialog.h"
#include "shell/startup/rate_files.h"
#include "shell/startup/startup.h"
#include "support/database_test.h"
#include "support/widgets.h"

#include <QtWidgets>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

class Start : public AppTest {
protected:
    Start() {
        EnsureFolder(path("data"));
        WriteFile(path("data/karvon.ini"), "[lokalizace]\njazyk=" + CurrentLanguage().toUtf8());
    }

    bool start() { return StartUp(path("data"), db); }

    void willPress(const QString& button) {
        user.willUse<TfmNeniDB>([button](auto& dialog) { Click(dialog, button); });
    }

    void willTakeOver(const QString& source) {
        willPress("btPrevzitDB");
        user.willAnswerYes();
        user.willChoose(source);
    }

    QString lastMessage() {
        const QStringList messages = user.takeMessages();
        return messages.value(messages.size() - 1);
    }

    void expectRefusal(TextKey context) {
        EXPECT_FALSE(start());
        EXPECT_FALSE(db.isOpen());
        EXPECT_THAT(lastMessage().toStdString(), testing::StartsWith(context.text().toStdString()));
    }

    const QString target = path("data/karvon.fdb");
    const QByteArray garbage = QByteArray("no database ").repeated(5000);
    db::Connection db;
};

TEST_F(Start, TheFirstOneAsksForTheLanguageAndBuildsTheDatabase) {
    WriteFile(path("data/karvon.ini"), QByteArray("\0\xff[lokal\nizace=\x01", 17));
    WriteFile(path("data/karvon.tmp.fdb"), "left by a failure");
    user.willUse<TfmVyberJazyk>([](auto& chooser) {
        Find<QListWidget>(chooser, "lbJazyky").setCurrentRow(0);
        Click(chooser, "btPokracovat");
    });
    willPress("btNovaDB");
    ASSERT_TRUE(start());
    EXPECT_EQ(CurrentLanguage(), "czech");
    EXPECT_EQ(db::Transaction(db).scalar<int>("SELECT COUNT(*) FROM nazvy_paliv"), 14);
    EXPECT_THAT(QDir(DataDir()).entryList({"*.fdb"}), ElementsAre("karvon.fdb"));
}

TEST_F(Start, TheKeyboardStartsOnANewDatabaseAndShowsWhereItIs) {
    user.willUse<TfmNeniDB>([](TfmNeniDB& dialog) {
        Show(dialog);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->objectName(), "btNovaDB");
        EXPECT_FALSE(Find<QCommandLinkButton>(dialog, "btNovaDB").isFlat());
        EXPECT_TRUE(Find<QCommandLinkButton>(dialog, "btKonec").isFlat());
        QTest::keyClick(focused, Qt::Key_Tab);
        EXPECT_FALSE(Find<QCommandLinkButton>(dialog, "btPrevzitDB").isFlat());
        EXPECT_TRUE(Find<QCommandLinkButton>(dialog, "btNovaDB").isFlat());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(start());
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(Start, GivingUpCreatesNothingAndChoosesNoLanguage) {
    QFile::remove(path("data/karvon.ini"));
    user.willUse<TfmVyberJazyk>([](auto& chooser) { chooser.reject(); });
    willPress("btKonec");
    EXPECT_FALSE(start());
    EXPECT_FALSE(settings::Language.stored());
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(Start, AnUnusableFileIsReportedAndLeftAsItIs) {
    for (const QByteArray& content : {garbage, QByteArray()}) {
        WriteFile(target, content);
        expectRefusal(lng::Dialogs("CantConnectToDBW"));
        EXPECT_EQ(ReadFile(target), content);
    }
}

TEST_F(Start, TakesOverACopyAndDeletesOneThatCannotBeOpened) {
    WriteFile(path("bad.bak"), garbage);
    willTakeOver(path("bad.bak"));
    expectRefusal(lng::Dialogs("CantGetDB"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(ReadFile(path("bad.bak")), garbage);

    CopyNewDatabase(path("good.bak"));
    QFile::setPermissions(path("good.bak"), QFile::ReadOwner);
    willTakeOver(path("good.bak"));
    EXPECT_TRUE(start());
    EXPECT_TRUE(QFile::permissions(target).testFlag(QFile::WriteOwner));
    EXPECT_EQ(lastMessage(), lng::Dialogs("DBCopiedSet").text());
}

TEST_F(Start, MovesTheFoldersOnlyToADatabaseThatOpens) {
    EnsureFolder(path("usb"));
    CopyNewDatabase(path("usb/other.fdb"));
    WriteFile(path("usb/karvon.fdb"), garbage);
    for (const char* name : {"usb/other.fdb", "usb/karvon.fdb"}) {
        willPress("btPouzitDB");
        user.willChoose(path(name));
        expectRefusal(lng::Dialogs("CantOpenDB"));
        EXPECT_FALSE(settings::DatabaseFolder.stored());
    }

    RenameOver(path("usb/other.fdb"), path("usb/karvon.fdb"));
    willPress("btPouzitDB");
    user.willChoose(path("usb/karvon.fdb"));
    EXPECT_TRUE(start());
    EXPECT_EQ(BackupDir(), path("usb/backup/"));
    db.close();
    EXPECT_TRUE(start()) << "The next start asks nothing";
    EXPECT_EQ(db.path(), path("usb/karvon.fdb"));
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

} // namespace
} // namespace karvon
