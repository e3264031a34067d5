#include "foundation/db/transaction.h"
#include "support/database_test.h"
#include "support/small_disk.h"
#include "ui/guard.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QProcess>

#include <iostream>

namespace karvon {
namespace {

constexpr char HoldEnvironment[] = "KARVON_TEST_HOLD_DATABASE";

db::DatabaseError FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::DatabaseError& error) {
        return error;
    }
    throw Error("The engine did not fail");
}

/// The engine's own text stays, below the user's words.
void ExpectReportedAs(const db::DatabaseError& error, const QString& reason) {
    EXPECT_EQ(error.reason(), reason) << error.message();
    EXPECT_EQ(ErrorReason(error), reason + '\n' + lng::Dialogs("EngineDetail").format(error.message()));
}

using EngineReasons = test::AppTest;

/// Run by the test below as another program that holds the database open until its input closes.
TEST_F(EngineReasons, HeldOpenByAnotherProgram) {
    if (!qEnvironmentVariableIsSet(HoldEnvironment))
        GTEST_SKIP() << "Only as the other program";
    db::Connection db(qEnvironmentVariable(HoldEnvironment));
    db.open();
    std::cout << "open" << std::endl;
    std::cin.get();
}

TEST_F(EngineReasons, AreToldForAFileThatAnotherProgramHoldsOrThatIsGone) {
    const QString file = path("karvon.fdb");
    test::CopyNewDatabase(file);
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(HoldEnvironment, file);
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=EngineReasons.HeldOpenByAnotherProgram"});
    while (!other.readAllStandardOutput().contains("open") && other.waitForReadyRead(30000)) {
    }
    db::Connection db(file);
    ExpectReportedAs(FailureOf([&] { db.open(); }),
                     "The database " + file +
                         " is open in another program or by another user. Close it there, then try again.");
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    db.open();
    db.close();

    const QString gone = path("moved/karvon.fdb");
    SetCurrentLanguage("czech");
    db::Connection missing(gone);
    ExpectReportedAs(FailureOf([&] { missing.open(); }),
                     "Databáze " + gone + " už neexistuje: byla přesunuta, přejmenována nebo smazána.");
}

class FullDiskDatabase : public test::AppTest {
protected:
    void SetUp() override {
        // The engine resolves the path that reaches the disks from outside their namespace, so the test runs again
        // inside it.
        if (test::FullTemporaryFolder().isEmpty()) {
            disk_.emplace();
            KARVON_NEED_SMALL_DISK(*disk_);
        }
    }

    std::optional<test::SmallDisk> disk_;
};

TEST_F(FullDiskDatabase, SaysThatTheDiskIsFullAndWhereAndStoresNothing) {
    const QString inside = test::FullTemporaryFolder();
    if (inside.isEmpty()) {
        const QString folder = disk_->folder("data");
        test::CopyNewDatabase(folder + "/karvon.fdb");
        disk_->fill();
        const auto [exitCode, output] = disk_->rerunWithTemporaryFolder(folder);
        EXPECT_EQ(exitCode, 0) << qPrintable(output);
        EXPECT_THAT(output.toStdString(), testing::HasSubstr("[  PASSED  ] 1 test"));
        return;
    }
    db::Connection db(inside + "/karvon.fdb");
    db.open();
    const auto vehicles = [&] { return *db::Transaction(db).scalar<int>("SELECT COUNT(*) FROM auta"); };
    const int before = vehicles();
    const db::DatabaseError error = FailureOf([&] {
        db::Transaction tx(db);
        for (int row = 0; row < 2000; ++row)
            tx.insert("auta", {{"nazev", QString("Fabia %1").arg(row)}, {"dokument1", QByteArray(1 << 16, 'x')}});
        tx.commit();
    });
    ExpectReportedAs(error, "There is not enough space in " + QDir::toNativeSeparators(inside) + '.');
    EXPECT_EQ(vehicles(), before);
}

} // namespace
} // namespace karvon
