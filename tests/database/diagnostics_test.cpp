#include "care_test.h"
#include "shell/database/diagnostics_dialog.h"
#include "support/widgets.h"

#include <QPlainTextEdit>

namespace karvon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(SqlScript, IsSplitOutsideQuotesAndComments) {
    EXPECT_THAT(db::SplitSqlScript("a ';''' \";\"; -- b; it's\n;; c/* ; */d; set term ^ ; e; f^ SET TERM ;^ g"),
                ElementsAre("a ';''' \";\"", "c d", "e; f", "g"));
    for (const auto& [sql, query] : {std::pair{"-- note\n select ';' from t;", true},
                                     {"WITH a AS (x) SELECT 1", true},
                                     {"SELECT 1; SELECT 2", false},
                                     {"UPDATE t SET a = 1", false},
                                     {"-- select", false}})
        EXPECT_EQ(db::IsQuery(sql), query) << sql;
}

class Diagnostics : public test::CareTest {
protected:
    Diagnostics() { test::Show(window); }

    std::string memo(const QString& name) {
        return test::Find<QPlainTextEdit>(window, name).toPlainText().toStdString();
    }

    QString runSql(const QString& sql) {
        test::Find<QPlainTextEdit>(window, "MemoSQL").setPlainText(sql);
        test::Click(window, "btSpustitSQL");
        return test::TextOf(window, "lbSQLStav");
    }

    void restore(const QString& file) {
        user.willChoose(file);
        user.willAnswerYes();
        test::Click(window, "btObnovitDB");
    }

    TfmDiag window{nullptr, db};
};

TEST_F(Diagnostics, OverviewDescribesTheFileAndIsSavedWithTheLog) {
    user.willChoose(path("log.txt"));
    test::Click(window, "btUlozitLog");
    EXPECT_THAT(ReadFile(path("log.txt")).toStdString(),
                testing::AllOf(HasSubstr("Aktuální verze databáze: 2.2"), HasSubstr("Firebird engine : 3."),
                               testing::ContainsRegex("ODS version.*Variable header data"),
                               testing::ContainsRegex("\nAUTA {32}: {10}1 záznamů\n")));
    EXPECT_EQ(db::FormatFileSize(1024), "1,00 KB (1024 B)");
}

TEST_F(Diagnostics, ConsoleRunsQueriesAndScripts) {
    EXPECT_TRUE(runSql("SELECT id, nazev, spz, koupeno FROM auta;").endsWith("Načteno záznamů: 1"));
    EXPECT_THAT(test::ColumnTexts(test::Find<GridView>(window, "gridVysledek"), 1), ElementsAre("Present"));
    EXPECT_FALSE(window.DataChanged());
    test::Snapshot(window, "diagnostics query");

    EXPECT_TRUE(
        runSql("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1); COMMIT; INSERT INTO t VALUES (2); ROLLBACK;"
               "INSERT INTO t VALUES (3)")
            .startsWith("OK"));
    EXPECT_TRUE(runSql("INSERT INTO t VALUES (4); nonsense").startsWith("Chyba: "));
    EXPECT_EQ(scalar<QString>("SELECT LIST(n) FROM t"), "1,3");
    EXPECT_TRUE(window.DataChanged());
}

TEST_F(Diagnostics, DamageIsFoundAndRepairedAfterASafetyCopy) {
    test::Click(window, "btZkontrolovat");
    EXPECT_THAT(memo("MemoLog"), HasSubstr("(ValidateFull) byla dokončena."));

    db.close();
    damageRecord(db.path(), "Present");
    test::Click(window, "btZkontrolovat");
    EXPECT_THAT(memo("MemoLog"), HasSubstr("Chyba při operaci: Summary of validation errors"));

    user.willAnswerYes();
    test::Click(window, "btOpravit");
    test::Snapshot(window, "diagnostics repair");
    EXPECT_THAT(dataFiles(), ElementsAre("karvon.fdb", "karvon_pred_opravou_20260615_120000.bak"));
    EXPECT_EQ(count("auta"), 0) << memo("MemoLog");
    EXPECT_TRUE(window.DataChanged());
}

TEST_F(Diagnostics, CutDatabaseCanBeRestoredAfterAFailedCheckAndRepair) {
    user.willChoose(path("whole.fbk"));
    test::Click(window, "btZalohovatDB");
    execute("UPDATE auta SET nazev = 'Cut'");
    db.close();
    cutInsideDocument(db.path());

    test::Click(window, "btZkontrolovat");
    EXPECT_THAT(memo("MemoLog"), HasSubstr("Chyba při operaci: I/O error"));
    user.willAnswerYes();
    test::Click(window, "btOpravit");
    EXPECT_EQ(vehicleName(), "Cut") << memo("MemoLog");

    restore(path("whole.fbk"));
    EXPECT_EQ(vehicleName(), "Present") << memo("MemoLog");
}

TEST_F(Diagnostics, LogicalBackupIsRestoredOnlyWhenWhole) {
    user.willChoose(path("záloha.fbk"));
    test::Click(window, "btZalohovatDB");
    ASSERT_THAT(memo("MemoLog"), HasSubstr("Záloha byla úspěšně dokončena."));
    execute("UPDATE auta SET nazev = 'Changed'");

    const QByteArray whole = ReadFile(path("záloha.fbk"));
    for (const QByteArray& damaged : {QByteArray(), QByteArray("rubbish"), whole.left(whole.size() / 2)}) {
        WriteFile(path("damaged.fbk"), damaged);
        restore(path("damaged.fbk"));
        EXPECT_EQ(vehicleName(), "Changed");
    }
    EXPECT_THAT(memo("MemoLog"), HasSubstr("CHYBA při obnově databáze: "));
    EXPECT_FALSE(window.DataChanged());

    restore(path("záloha.fbk"));
    EXPECT_EQ(vehicleName(), "Present");
    EXPECT_TRUE(window.DataChanged());
    EXPECT_THAT(dataFiles(),
                ElementsAre("damaged.fbk", "karvon.fdb", "karvon_pred_obnovou_20260615_120000.bak", "záloha.fbk"));
}

} // namespace
} // namespace karvon
