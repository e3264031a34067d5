#include "e2e/desktop.h"
#include "foundation/common/files.h"
#include "foundation/common/ini_file.h"
#include "foundation/db/transaction.h"
#include "support/app_test.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace karvon {
namespace {

using namespace test;

const QString MainTitle = "Karvon 2027.1";
const QString NoDatabaseTitle = "Karvon";
const QString ErrorTitle = "Error";

class RealStart : public AppTest {
protected:
    /// Czech, the first language of the list, and a new database.
    void goThroughFirstStart(const Child& program) {
        desktop_.waitFor("Language");
        desktop_.press({"Home", "Return"});
        desktop_.waitFor(NoDatabaseTitle);
        desktop_.press({"space"});
        desktop_.waitFor(MainTitle, program);
    }

    void quit(Child& program) {
        desktop_.press({"alt+F4"});
        EXPECT_EQ(program.result(), 0);
    }

    /// On a busy machine a key can reach the box just before it has the focus, so Return is pressed again while the
    /// box stays; it never takes more than a few tries.
    void expectErrorAndEnd(const Account& account) {
        const auto program = account.start();
        desktop_.waitFor(ErrorTitle);
        for (int attempt = 0; attempt < 4 && desktop_.activeTitle() == ErrorTitle; ++attempt) {
            desktop_.press({"Return"});
            const QDeadlineTimer patience(2000);
            while (program->isRunning() && desktop_.activeTitle() == ErrorTitle && !patience.hasExpired())
                QThread::msleep(50);
        }
        EXPECT_EQ(program->result(), 0);
    }

    Desktop desktop_;
};

TEST_F(RealStart, TwoUsersEachGetTheirOwnProgramAndDatabase) {
    const Account first(desktop_, "Žofie Dvořáková");
    const Account second(desktop_, "petr");
    const auto firstProgram = first.start();
    goThroughFirstStart(*firstProgram);
    const auto secondProgram = second.start();
    goThroughFirstStart(*secondProgram);
    quit(*secondProgram);
    desktop_.waitFor(MainTitle, *firstProgram);
    quit(*firstProgram);

    for (const Account* account : {&first, &second}) {
        const IniFile saved = IniFile::parse(ReadFile(account->dataPath("karvon.ini")));
        EXPECT_EQ(saved.value("lokalizace", "Jazyk"), "czech");
        EXPECT_EQ(saved.value("okno", "width"), "800");
        EXPECT_FALSE(QDir(account->dataPath()).entryList({"cestovni_nahrady_*.json"}).isEmpty());
        db::Connection db(account->dataPath(db::DatabaseFileName));
        db.open();
        EXPECT_EQ(db::Transaction(db).scalar<int>("SELECT COUNT(*) FROM rdb$relations WHERE rdb$system_flag = 0"),
                  33 + 2);
    }
}

// A window manager frames the window only once it is shown; the window then moves and shrinks to show its frame whole.
TEST_F(RealStart, TheWindowFitsTheScreenWithItsFrame) {
    const Account account(desktop_, "eva");
    const QSize screen = desktop_.screenSize();
    account.settleIn(QString("[okno]\nwidth=%1\nheight=%2\n").arg(screen.width()).arg(screen.height()));
    const auto program = account.start();
    desktop_.waitFor(MainTitle, *program);
    const QRect area({0, 0}, screen);
    QRect frame;
    try {
        WaitUntil("the window fits the screen", [&] { return area.contains(frame = desktop_.activeFrame()); });
    } catch (...) {
        ADD_FAILURE() << frame.width() << "x" << frame.height() << " at " << frame.x() << "," << frame.y();
    }
    EXPECT_GT(frame.height(), screen.height() * 9 / 10) << "it takes the screen's height still";
    quit(*program);
}

TEST_F(RealStart, ASecondStartHandsOverUnlessTheFirstHasCrashed) {
    const Account account(desktop_, "home");
    account.settleIn();
    const auto first = account.start();
    desktop_.waitFor(MainTitle);
    desktop_.xdotool({"getactivewindow", "windowminimize"});
    WaitUntil("the window to be minimised", [&] { return desktop_.activeTitle() != MainTitle; });
    EXPECT_EQ(account.start()->result(), 0);
    desktop_.waitFor(MainTitle);

    first->kill();
    WaitUntil("the crash", [&] { return !first->isRunning() && desktop_.activeTitle() != MainTitle; });
    ASSERT_TRUE(QFile::exists(account.channelPath()));
    const auto next = account.start();
    desktop_.waitFor(MainTitle);
    EXPECT_EQ(account.start()->result(), 0);
    quit(*next);
}

// A garbled page of the vehicles passes every check at connecting and fails only at the window's first read. The
// window must not invite the user to add a vehicle into that file: the start offers the backups, or ends.
TEST_F(RealStart, ADatabaseThatFailsAtTheFirstReadIsNeverShown) {
    // A page of an unknown type, and one whose flags say that it is encrypted.
    for (const char filling : {'\xEE', '\xFF'}) {
        const Account account(desktop_, QString("home-%1").arg(uchar(filling), 0, 16));
        account.settleIn();
        const QString file = account.dataPath(db::DatabaseFileName);
        qint64 pageSize = 0;
        qint64 vehiclesPage = 0;
        {
            db::Connection db(file);
            db.open();
            db::Transaction tx(db);
            tx.insert("auta", {{"nazev", "Fabia"}, {"spz", "1A11111"}});
            pageSize = *tx.scalar<int>("SELECT mon$page_size FROM mon$database");
            vehiclesPage = *tx.scalar<int>("SELECT p.rdb$page_number FROM rdb$pages p JOIN rdb$relations r "
                                           "ON r.rdb$relation_id = p.rdb$relation_id "
                                           "WHERE r.rdb$relation_name = 'AUTA' AND p.rdb$page_type = 4");
            tx.commit();
        }
        QFile garbled(file);
        ASSERT_TRUE(garbled.open(QIODevice::ReadWrite) && garbled.seek(vehiclesPage * pageSize));
        garbled.write(QByteArray(pageSize, filling));
        garbled.close();

        const auto program = account.start();
        desktop_.waitFor("Damaged database");
        // Past the backup manager to the end.
        desktop_.press({"Tab", "space"});
        EXPECT_EQ(program->result(), 0);
    }
}

TEST_F(RealStart, ALockedOrReadOnlyDatabaseOrFolderEndsWithAMessage) {
    const Account account(desktop_, "home");
    account.settleIn();
    const QString file = account.dataPath(db::DatabaseFileName);
    db::Connection otherProgram(file);
    otherProgram.open();
    expectErrorAndEnd(account);
    otherProgram.close();

    const QByteArray before = ReadFile(file);
    QFile::setPermissions(file, QFile::ReadOwner);
    expectErrorAndEnd(account);
    EXPECT_TRUE(ReadFile(file) == before);

    QFile::remove(file);
    QFile::setPermissions(account.dataPath(), QFile::ReadOwner | QFile::ExeOwner);
    expectErrorAndEnd(account);
    QFile::setPermissions(account.dataPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace karvon
