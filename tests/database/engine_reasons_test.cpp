#include "finances/finance_importer.h"
#include "foundation/common/files.h"
#include "foundation/db/client.h"
#include "foundation/db/compaction.h"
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

/// The failures that need a disk or another user to reproduce, with the status that the engine gives for them.
TEST_F(EngineReasons, AreReadFromTheCodesOfTheEnginesStatus) {
    static const char file[] = "/home/jana/.local/share/Karvon/karvon.fdb";
    const auto text = [](const char* value) { return reinterpret_cast<ISC_STATUS>(value); };
    const auto ioError = [&](const char* operation, ISC_STATUS failure, int code) {
        return std::vector<ISC_STATUS>{isc_arg_gds,    isc_io_error, isc_arg_string, text(operation),
                                       isc_arg_string, text(file),   isc_arg_gds,    failure,
                                       isc_arg_unix,   code,         isc_arg_end};
    };
    const std::vector<std::pair<std::vector<ISC_STATUS>, QString>> cases{
        {{isc_arg_gds, isc_no_priv, isc_arg_string, text("read-write"), isc_arg_string, text("database"),
          isc_arg_string, text(file), isc_arg_end},
         "Karvon cannot write to the database /home/jana/.local/share/Karvon/karvon.fdb: the file is read-only, or "
         "it is on a disk that takes no writes."},
        // A disk that fills up takes a write in part; the engine tries again and gives up with a stale cause.
        {ioError("write_retry", isc_io_write_err, EAGAIN),
         "There is not enough space in /home/jana/.local/share/Karvon."},
        {ioError("write", isc_io_write_err, EROFS),
         "The folder /home/jana/.local/share/Karvon is on a disk that takes no writes."},
        {ioError("open", isc_io_open_err, EACCES),
         "Karvon has no right to use the database /home/jana/.local/share/Karvon/karvon.fdb."},
        {ioError("open", isc_io_open_err, EMFILE),
         "The database /home/jana/.local/share/Karvon/karvon.fdb could not be used (too many files are open)."},
        {{isc_arg_gds, isc_lock_timeout, isc_arg_gds, isc_obj_in_use, isc_arg_string, text("DATABASE"), isc_arg_end},
         "The records are being changed elsewhere at this moment. Try again in a while."},
        // No cause that the user could act on: the engine's text alone.
        {{isc_arg_gds, isc_savepoint_backout_err, isc_arg_end}, ""},
    };
    for (const auto& [vector, reason] : cases) {
        db::Status status;
        std::ranges::copy(vector, static_cast<ISC_STATUS*>(status));
        const db::DatabaseError error = FailureOf([&] { status.check(); });
        EXPECT_EQ(error.reason(), reason) << error.message();
        if (reason.isEmpty()) {
            EXPECT_EQ(ErrorReason(error), "Reason (DatabaseError): " + error.message());
        }
    }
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

    /// The disk's data folder with a new database in it that holds what `fill` writes.
    QString folderWithDatabase(const std::function<void(db::Transaction&)>& fill) {
        const QString folder = disk_->folder("data");
        {
            db::Connection db(path("karvon.fdb"));
            test::CopyNewDatabase(db.path());
            db.open();
            db::Write(db, fill);
        }
        EXPECT_TRUE(QFile::copy(path("karvon.fdb"), folder + "/karvon.fdb"));
        return folder;
    }

    /// Runs this test again inside the disk's namespace, on `folder`, and expects it to pass there.
    void rerunInside(const QString& folder) {
        const auto [exitCode, output] = disk_->rerunWithTemporaryFolder(folder);
        EXPECT_EQ(exitCode, 0) << qPrintable(output);
        EXPECT_THAT(output.toStdString(), testing::HasSubstr("[  PASSED  ] 1 test"));
    }

    std::optional<test::SmallDisk> disk_;
};

TEST_F(FullDiskDatabase, SaysThatTheDiskIsFullAndWhereAndStoresNothing) {
    const QString inside = test::FullTemporaryFolder();
    if (inside.isEmpty()) {
        const QString folder = disk_->folder("data");
        test::CopyNewDatabase(folder + "/karvon.fdb");
        disk_->fill();
        rerunInside(folder);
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

// The import stores its rows in one transaction, which the engine cannot even undo on a full disk.
TEST_F(FullDiskDatabase, AnImportSaysThatTheDiskIsFullAndStoresNothing) {
    const QString inside = test::FullTemporaryFolder();
    if (inside.isEmpty()) {
        const QString folder = folderWithDatabase([](db::Transaction& tx) {
            tx.insert("auta", {{"nazev", "Octavia"}, {"spz", "1AB2345"}});
        });
        QStringList lines{"Datum;Částka;Popis"};
        for (int row = 0; row < 20000; ++row)
            lines << QString("1.2.2026;%1;Servis a mytí vozu číslo %2").arg(100 + row % 900).arg(row);
        WriteFile(folder + "/import.csv", lines.join("\r\n").toUtf8());
        // Room for a part of the rows, so that the disk fills while the import is on its way.
        WriteFile(folder + "/room", QByteArray(1 << 20, 'x'));
        disk_->fill();
        QFile::remove(folder + "/room");
        rerunInside(folder);
        return;
    }
    db::Connection db(inside + "/karvon.fdb");
    db.open();
    TFinanceCsvImporter importer(db, FinanceKind::Expenses);
    importer.defaultVehicleId = *db::Transaction(db).scalar<int>("SELECT MIN(id) FROM auta");
    ASSERT_EQ(importer.loadFile(inside + "/import.csv"), std::nullopt);
    const db::DatabaseError error = FailureOf([&] { importer.importChecked(); });
    ExpectReportedAs(error, "There is not enough space in " + QDir::toNativeSeparators(inside) + '.');
    EXPECT_EQ(db::Transaction(db).scalar<int>("SELECT COUNT(*) FROM vydaje"), 0);
}

// The tool that rebuilds the file tells a full disk only as a volume that is done.
TEST_F(FullDiskDatabase, ACompactionSaysThatTheDiskIsFull) {
    const QString inside = test::FullTemporaryFolder();
    if (inside.isEmpty()) {
        const QString folder = folderWithDatabase([](db::Transaction& tx) {
            for (int row = 0; row < 40; ++row)
                tx.insert("auta", {{"nazev", QString("Fabia %1").arg(row)}, {"dokument1", QByteArray(1 << 16, 'x')}});
        });
        disk_->fill();
        rerunInside(folder);
        return;
    }
    db::Connection db(inside + "/karvon.fdb");
    SetCurrentLanguage("czech");
    try {
        db::CompactDatabase(db, [](const QString&) {}, {});
        ADD_FAILURE() << "The compaction did not fail";
    } catch (const std::exception& error) {
        EXPECT_EQ(ErrorReason(error), "Ve složce " + QDir::toNativeSeparators(inside) + " není dost místa.");
    }
    db.open();
    EXPECT_EQ(db::Transaction(db).scalar<int>("SELECT COUNT(*) FROM auta"), 40);
}

} // namespace
} // namespace karvon
