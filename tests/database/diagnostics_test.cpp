/*
 * Tests the SQL script splitter and then the diagnostics window, which shows an overview, runs
 * SQL, and checks, repairs, backs up and restores the database. The fixture sets the window's
 * fields and clicks its buttons, then reads the outcome from the status label, the log memo, the
 * database and the data folder. Tests that damage the file close the connection first, because
 * they rewrite its bytes directly. dataChanged() is followed throughout, as it must turn true only
 * when an action has altered the data.
 */
#include "care_test.h"
#include "shell/database/diagnostics_dialog.h"
#include "support/widgets.h"

#include <QPlainTextEdit>

namespace karvon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(SqlScript, IsSplitOutsideQuotesAndComments) {
    // The doubled quote keeps the first string open, so its semicolon does not split. The line
    // comment and the empty statements vanish, and a block comment leaves a space, giving "c d".
    // After "set term ^" only "^" ends a statement, so "e; f" stays whole until the terminator is
    // set back. The last statement needs none.
    EXPECT_THAT(db::SplitSqlScript("a ';''' \";\"; -- b; it's\n;; c/* ; */d; set term ^ ; e; f^ SET TERM ;^ g"),
                ElementsAre("a ';''' \";\"", "c d", "e; f", "g"));
    // Leading comments and one closing semicolon do not matter, but a second statement or a
    // comment alone makes the text no query.
    for (const auto& [sql, query] : {std::pair{"-- note\n select ';' from t;", true},
                                     {"WITH a AS (x) SELECT 1", true},
                                     {"SELECT 1; SELECT 2", false},
                                     {"UPDATE t SET a = 1", false},
                                     {"-- select", false}})
        EXPECT_EQ(db::IsQuery(sql), query) << sql;
}

class Diagnostics : public test::CareTest {
protected:
    Diagnostics() { test::Show(window_); }

    std::string memo(const QString& name) {
        return test::Find<QPlainTextEdit>(window_, name).toPlainText().toStdString();
    }

    // Returns the status text right after the click, so the SQL has to be finished by the time the
    // click returns.
    QString runSql(const QString& sql) {
        test::Find<QPlainTextEdit>(window_, "MemoSQL").setPlainText(sql);
        test::Click(window_, "btSpustitSQL");
        return test::TextOf(window_, "lbSQLStav");
    }

    // The file choice and the confirmation are queued first, because the click opens both dialogs
    // before it returns.
    void restore(const QString& file) {
        user_.willChoose(file);
        user_.willAnswerYes();
        test::Click(window_, "btObnovitDB");
    }

    TfmDiag window_{nullptr, db_};
};

TEST_F(Diagnostics, OverviewDescribesTheFileAndIsSavedWithTheLog) {
    user_.willChoose(path("log.txt"));
    test::Click(window_, "btUlozitLog");
    // The last pattern fixes the table's column layout: "AUTA" and 32 spaces make a name column of
    // 36 characters.
    EXPECT_THAT(ReadFile(path("log.txt")).toStdString(),
                testing::AllOf(HasSubstr("Aktuální verze databáze: 2.2"), HasSubstr("Firebird engine : 3."),
                               testing::ContainsRegex("ODS version.*Variable header data"),
                               testing::ContainsRegex("\nAUTA {32}: {10}1 záznamů\n")));
    EXPECT_EQ(db::FormatFileSize(1024), "1,00 KB (1024 B)");
}

TEST_F(Diagnostics, ConsoleRunsQueriesAndScripts) {
    EXPECT_TRUE(runSql("SELECT id, nazev, spz, koupeno FROM auta;").endsWith("Načteno záznamů: 1"));
    EXPECT_THAT(test::ColumnTexts(test::Find<GridView>(window_, "gridVysledek"), 1), ElementsAre("Present"));
    EXPECT_FALSE(window_.dataChanged());
    test::Snapshot(window_, "diagnostics query");

    // COMMIT keeps 1, ROLLBACK drops 2, and the 3 left open at the end is committed by the
    // console.
    EXPECT_TRUE(
        runSql("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1); COMMIT; INSERT INTO t VALUES (2); ROLLBACK;"
               "INSERT INTO t VALUES (3)")
            .startsWith("OK"));
    EXPECT_TRUE(runSql("INSERT INTO t VALUES (4); nonsense").startsWith("Chyba: "));
    // The failed script must also undo its valid first statement, so 4 is missing from the list.
    EXPECT_EQ(scalar<QString>("SELECT LIST(n) FROM t"), "1,3");
    EXPECT_TRUE(window_.dataChanged());
}

TEST_F(Diagnostics, DamageIsFoundAndRepairedAfterASafetyCopy) {
    test::Click(window_, "btZkontrolovat");
    EXPECT_THAT(memo("MemoLog"), HasSubstr("(ValidateFull) byla dokončena."));

    db_.close();
    // Overwrites bytes in the file itself, so the connection must be closed by now.
    damageRecord(db_.path(), "Present");
    test::Click(window_, "btZkontrolovat");
    EXPECT_THAT(memo("MemoLog"), HasSubstr("Chyba při operaci: Summary of validation errors"));

    user_.willAnswerYes();
    test::Click(window_, "btOpravit");
    test::Snapshot(window_, "diagnostics repair");
    // The copy made before the repair carries the fixed time of the test clock in its name.
    EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb", "karvon_pred_opravou_20260615_120000.bak"));
    // The repair drops the spoiled record rather than mending it, and with it the only vehicle.
    EXPECT_EQ(count("auta"), 0) << memo("MemoLog");
    EXPECT_TRUE(window_.dataChanged());
}

TEST_F(Diagnostics, CutDatabaseCanBeRestoredAfterAFailedCheckAndRepair) {
    user_.willChoose(path("whole.fbk"));
    test::Click(window_, "btZalohovatDB");
    // Made after the backup, this change tells the two states apart: "Cut" is the damaged file,
    // "Present" the backup.
    execute("UPDATE auta SET nazev = 'Cut'");
    db_.close();
    cutInsideDocument(db_.path());

    test::Click(window_, "btZkontrolovat");
    EXPECT_THAT(memo("MemoLog"), HasSubstr("Chyba při operaci: I/O error"));
    user_.willAnswerYes();
    test::Click(window_, "btOpravit");
    // The repair cannot bring back the missing page, but it must leave the database readable and
    // the vehicle in place.
    EXPECT_EQ(vehicleName(), "Cut") << memo("MemoLog");

    restore(path("whole.fbk"));
    EXPECT_EQ(vehicleName(), "Present") << memo("MemoLog");
}

TEST_F(Diagnostics, LogicalBackupIsRestoredOnlyWhenWhole) {
    user_.willChoose(path("záloha.fbk"));
    test::Click(window_, "btZalohovatDB");
    ASSERT_THAT(memo("MemoLog"), HasSubstr("Záloha byla úspěšně dokončena."));
    execute("UPDATE auta SET nazev = 'Changed'");

    const QByteArray whole = ReadFile(path("záloha.fbk"));
    // An empty file, one that is no backup, and the first half of a real one, which starts
    // correctly and fails only later.
    for (const QByteArray& damaged : {QByteArray(), QByteArray("rubbish"), whole.left(whole.size() / 2)}) {
        WriteFile(path("damaged.fbk"), damaged);
        restore(path("damaged.fbk"));
        EXPECT_EQ(vehicleName(), "Changed");
    }
    EXPECT_THAT(memo("MemoLog"), HasSubstr("CHYBA při obnově databáze: "));
    // Three failed restores have left the data as it was, so the window must not report a change
    // yet.
    EXPECT_FALSE(window_.dataChanged());

    restore(path("záloha.fbk"));
    EXPECT_EQ(vehicleName(), "Present");
    EXPECT_TRUE(window_.dataChanged());
    // The full listing also proves that no half-restored database or other working file stays in
    // the data folder.
    EXPECT_THAT(dataFiles(),
                ElementsAre("damaged.fbk", "karvon.fdb", "karvon_pred_obnovou_20260615_120000.bak", "záloha.fbk"));
}

} // namespace
} // namespace karvon
