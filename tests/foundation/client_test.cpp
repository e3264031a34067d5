/*
 * Checks the database client against a real Firebird file: that values survive a round trip, that
 * bad input is refused, and that opening and closing leave other files, locks and signals as they
 * should be. The fixture creates the file and a single table whose narrow columns make length and
 * rounding visible. Each test then works through its own transactions, which lose their changes
 * unless committed.
 */
#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/db/transaction.h"
#include "support/app_test.h"

#include <QProcess>

#include <csignal>

namespace karvon {
namespace {

class DatabaseClient : public test::AppTest {
protected:
    DatabaseClient() {
        db_.create();
        db::Write(db_, [](db::Transaction& tx) {
            // No default or trigger fills the id, so insert must supply and return one itself.
            tx.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(5), code CHAR(4), price NUMERIC(12,2), "
                       "ratio DOUBLE PRECISION, due DATE, moment TIMESTAMP, content BLOB SUB_TYPE 0)");
            tx.execute("CREATE GENERATOR gid_t");
        });
    }

    // Blanks, accents and quotes in the path put its quoting and encoding to the test in every
    // case here.
    db::Connection db_{path("příliš žluťoučký 'kůň'/test.fdb")};
};

TEST_F(DatabaseClient, ValuesComeBackAsTheyWentIn) {
    // The explicit length keeps the leading zero byte, which would otherwise end the literal. The
    // 300 000 bytes exceed the 65 535 that one Firebird blob segment can hold, so the content has
    // to travel in pieces.
    const QByteArray content = QByteArray("\0\xFF\x01", 3).repeated(100'000);
    // Clocks in Central Europe skip from 2:00 to 3:00 on this day. The stored time must not be
    // shifted by an hour.
    const QDateTime inDaylightSavingGap = WallTime({2026, 3, 29}, {2, 30, 15, 250});
    db::Transaction tx(db_);
    // Five letters fill VARCHAR(5) although they take ten bytes in UTF-8, and CHAR(4) must come
    // back without its padding. The double nearest to -2.675 lies slightly closer to zero, so
    // plain rounding would give -2.67 and not -2.68.
    const int id = tx.insert("t", {{"name", "žžžžž"},
                                   {"code", "á"},
                                   {"price", -2.675},
                                   {"ratio", 0.1},
                                   {"due", QDate(1850, 2, 28)},
                                   {"moment", inDaylightSavingGap},
                                   {"content", content}});
    // An empty optional, typed or not, and a null date are all stored as NULL; the COALESCE below
    // finds the row only if all three are.
    const int emptyId = tx.insert("t", {{"name", std::nullopt}, {"due", QDate()}, {"price", std::optional<double>()}});

    // One value serves both uses of :id, while ':id' within quotes is ordinary text and must not
    // be replaced.
    EXPECT_TRUE(tx.first("SELECT * FROM t WHERE id = :id AND id <= :id AND name <> ':id'", {{"id", id}},
                         [&](const db::Row& row) {
                             EXPECT_EQ(row.text("name"), "žžžžž");
                             EXPECT_EQ(row.text("code"), "á");
                             EXPECT_EQ(row.real("price"), -2.68);
                             EXPECT_EQ(row.real("ratio"), 0.1);
                             EXPECT_EQ(row.date("due"), QDate(1850, 2, 28));
                             EXPECT_EQ(row.dateTime("moment"), inDaylightSavingGap);
                             EXPECT_TRUE(row.blob("content") == content);
                             return true;
                         }));
    EXPECT_EQ(tx.scalar<int>("SELECT id FROM t WHERE COALESCE(name, due, price) IS NULL"), emptyId);
    EXPECT_EQ(tx.execute("DELETE FROM t"), 2);
}

TEST_F(DatabaseClient, RefusesWhatDoesNotFitAndRollsBackUnlessCommitted) {
    {
        // The block ends without a commit, so the destructor has to undo the one insert that
        // succeeded. The refusals in between are a text of eight characters for five, a number
        // that is none, a row that does not exist and a parameter without a value.
        db::Transaction tx(db_);
        tx.insert("t", {{"name", "kept?"}});
        EXPECT_THROW(tx.insert("t", {{"name", "too long"}}), db::DatabaseError);
        EXPECT_THROW(tx.insert("t", {{"price", std::nan("")}}), db::DatabaseError);
        EXPECT_THROW(tx.update("t", 999, {{"name", "gone"}}), db::DatabaseError);
        EXPECT_THROW(tx.execute("DELETE FROM t WHERE id = :forgotten"), db::DatabaseError);
    }
    EXPECT_FALSE(db::Transaction(db_).exists("SELECT 1 FROM t"));
}

TEST_F(DatabaseClient, AProgramStartedMeanwhileDoesNotKeepTheFileLocked) {
    // Once for the created file and once for the opened one.
    for (int round = 0; round < 2; ++round) {
        QProcess viewer;
        // With no input, cat waits until its write channel is closed, so it outlives the close and
        // reopening below. Had it inherited the database's file handle, a lock could remain with
        // it and open() would fail.
        viewer.start("cat", QStringList());
        ASSERT_TRUE(viewer.waitForStarted());
        db_.close();
        EXPECT_NO_THROW(db_.open());
        viewer.closeWriteChannel();
        viewer.waitForFinished();
    }
}

TEST_F(DatabaseClient, ARequestToTerminateStillEndsTheProgram) {
    // std::signal returns the handler that was set before. Since the fixture has already opened a
    // database, SIG_DFL proves that this left no handler behind.
    for (const int request : {SIGINT, SIGTERM})
        EXPECT_EQ(std::signal(request, SIG_DFL), SIG_DFL);
}

TEST_F(DatabaseClient, ForeignFileIsRefusedAndLeftAlone) {
    // An empty file and 35 000 bytes of text: neither may be taken for a database or turned into
    // one.
    for (const QByteArray& content : {QByteArray(), QByteArray("garbage").repeated(5000)}) {
        WriteFile(path("foreign.fdb"), content);
        EXPECT_THROW(db::Connection(path("foreign.fdb")).open(), db::DatabaseError);
        EXPECT_TRUE(ReadFile(path("foreign.fdb")) == content);
    }
    // Firebird can read what precedes a colon as the name of a host, so such a path is refused.
    EXPECT_THROW(db::Connection(path("host:name.fdb")).create(), db::DatabaseError);
}

} // namespace
} // namespace karvon
