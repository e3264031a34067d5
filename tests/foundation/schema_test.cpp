/*
 * Checks the database schema: which objects a new database holds, how missing indexes are added
 * later, what the seed rows contain, how failures are reported, and what the foreign keys and
 * views do. Each test works on the fixture's database, and most of them change it first by
 * dropping indexes, adding rows or adding a constraint. The results are then read back from the
 * engine's system tables, from query plans or from the views. The expected counts are fixed
 * numbers, so a new table, generator or index means changing them here.
 */
#include "foundation/db/metadata.h"
#include "foundation/db/schema.h"
#include "support/database_test.h"

namespace karvon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Schema : public test::DatabaseTest {
protected:
    std::vector<QString> texts(const QString& sql) { return db::Transaction(db_).column<QString>(sql); }

    const QDate day_{2026, 3, 1};
};

TEST_F(Schema, NewDatabaseHasEveryObject) {
    // System flag 0 leaves out the engine's own relations, and only views have a view_blr, which
    // separates the tables here from the views below.
    EXPECT_EQ(count("rdb$relations WHERE rdb$system_flag = 0 AND rdb$view_blr IS NULL"), 33);
    EXPECT_EQ(count("rdb$relations WHERE rdb$system_flag = 0 AND rdb$view_blr IS NOT NULL"), 2);
    EXPECT_EQ(count("rdb$generators WHERE rdb$system_flag = 0"), 34);
    // Two that every database of this version has, seven by vehicle and day, five by place, one by series of expenses,
    // one by vehicle and reading and one by driver.
    EXPECT_EQ(count("rdb$indices WHERE rdb$index_name STARTING 'IDX_'"), 17);
    EXPECT_EQ(count("verinfo WHERE verze_db_1 = 2 AND verze_db_2 = 2"), 1);
}

TEST_F(Schema, ADatabaseWithoutTheIndexesByVehicleAndDayGetsThemOnceAndKeepsItsVersion) {
    for (const char* index : {"IDX_JIZDY_AID_ODJEZD", "IDX_TANKOVANI_AID_DATUM", "IDX_JIZDY_KAM"})
        db::ExecuteAndCommit(db_, {QString("DROP INDEX ") + index});
    // Building an index over years of trips takes seconds, so the steps are told while any is missing, and only then.
    // The last measures the indexes.
    std::vector<std::pair<qsizetype, qsizetype>> steps;
    const auto record = [&](qsizetype done, qsizetype total) { steps.emplace_back(done, total); };
    db::AddReadingIndexes(db_, record);
    // Three dropped indexes and the measuring make 4 steps. The call with 0 comes before any work,
    // so there are five calls.
    EXPECT_THAT(steps,
                ElementsAre(std::pair(0, 4), std::pair(1, 4), std::pair(2, 4), std::pair(3, 4), std::pair(4, 4)));
    steps.clear();
    db::AddReadingIndexes(db_, record);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(count("rdb$indices WHERE rdb$index_name STARTING 'IDX_'"), 17);
    EXPECT_EQ(count("verinfo WHERE verze_db_1 = 2 AND verze_db_2 = 2"), 1);
}

TEST_F(Schema, AnIndexAddedOverRowsLeavesTheOthersInUseWhereTheyServeBetter) {
    // Every other index was built with its table empty.
    const int vehicle = addVehicle();
    // Every third day goes to a new vehicle: 100 of the 300 rows belong to 100 vehicles with one
    // row each, and 200 to the vehicle above. Readings run from 1000 to 3990.
    for (int day = 0; day < 300; ++day)
        addRefuelling(day % 3 ? vehicle : addVehicle(), QDate(2025, 1, 1).addDays(day), 1000 + day * 10);
    db::ExecuteAndCommit(db_, {"DROP INDEX IDX_TANKOVANI_AID_TACHOMETR"});
    db::AddReadingIndexes(db_);
    db::Transaction tx(db_);
    const auto plan = [&](const QString& condition) {
        // The statement is only prepared for its plan and not run, so its parameters need no
        // values.
        return db::Statement(tx, "SELECT datum, tachometr FROM tankovani WHERE aid = :aid" + condition).plan();
    };
    // The newest refuellings one by one, as the index by vehicle and day is walked, and those above a reading.
    EXPECT_EQ(plan(" ORDER BY aid DESC, datum DESC, tachometr DESC"), "PLAN (TANKOVANI ORDER IDX_TANKOVANI_AID_DATUM)");
    // ORDER in a plan means that rows are fetched in the order of the index, INDEX that it only
    // picks out the matching rows.
    EXPECT_EQ(plan(" AND tachometr > :tachometr"), "PLAN (TANKOVANI INDEX (IDX_TANKOVANI_AID_TACHOMETR))");
}

TEST_F(Schema, SeedRowsFollowTheLanguage) {
    for (const auto& [language, fuels, groups, trailer] :
         {std::tuple{"english", 8, 0, "Trailer"}, {"czech", 14, 16, "Přívěs"}, {"slovak", 8, 0, "Príves"}}) {
        // The language must be set before the new database is copied, since the seed texts depend
        // on it, and the file is replaced only while the connection is closed.
        SetCurrentLanguage(language);
        db_.close();
        test::CopyNewDatabase(db_.path());
        db_.open();
        EXPECT_EQ(count("nazvy_paliv"), fuels);
        EXPECT_EQ(count("ridicaky"), groups);
        EXPECT_EQ(count("pumpy"), 20);
        EXPECT_EQ(scalar<QString>("SELECT typ_vozidla FROM typy_vozidel WHERE id = 8"), trailer);
    }
}

TEST_F(Schema, FailureNamesTheObject) {
    const auto naming = [](const char* name) { return testing::ThrowsMessage<db::SchemaError>(HasSubstr(name)); };
    // The tables exist already, so creation fails at the first object, and the error must name it.
    EXPECT_THAT([&] { db::VytvorTabulky(db_); }, naming("object verinfo"));

    execute("ALTER TABLE pumpy ADD CHECK (nazev <> 'Shell')");
    EXPECT_THAT([&] { db::NaplnTabulky(db_); }, naming("table pumpy"));
    // The failed filling must not leave a second version row behind.
    EXPECT_EQ(count("verinfo"), 1);
}

TEST_F(Schema, RecordsGoWithTheirVehicleAndRefuellingsHoldTheirDriver) {
    const int vehicle = addVehicle();
    const int driver = addDriver();
    addRefuelling(vehicle, day_, 100, 40, {{"rid", driver}});
    addRow("jizdy_vydaje", {{"jid", addTrip(vehicle, day_, 0, 100)}});
    addExpense(vehicle, day_, 500);
    addExchange(vehicle, day_, 100, 0);

    // This has to come before the vehicle is deleted, because that also removes the refuelling
    // that holds the driver.
    EXPECT_THROW(execute("DELETE FROM ridici"), db::DatabaseError);
    execute("DELETE FROM auta");
    // Neither count can be negative, so a sum of 0 means that both are 0. Rows of jizdy_vydaje
    // name only their trip and go when it goes.
    EXPECT_EQ(count("V_TIMELINE") + count("jizdy_vydaje"), 0);
}

TEST_F(Schema, ViewsDescribeEventsAndDeadlines) {
    const int vehicle = addVehicle();
    addRefuelling(vehicle, day_, 100, 40.5);
    addTrip(vehicle, WallTime(day_, {23, 30}), 100, 305);
    addRow("opravy",
           {{"aid", vehicle}, {"vid", addExpense(vehicle, day_, 100.25)}, {"vid5", addExpense(vehicle, day_, 50)}});
    addExchange(vehicle, day_, 305, 0);
    for (const int watched : {0, 1, 2, 3})
        addRow("udrzba", {{"aid", vehicle}, {"tachometr", 900}, {"datum", day_}, {"hlidat", watched}});

    EXPECT_THAT(texts("SELECT typ_udalosti || ' ' || popis FROM V_TIMELINE WHERE tachometr IS NOT NULL"),
                ElementsAre("TANKOVANI 40.50", "JIZDA 205|Praha -> Brno", "TACHO 305|0"));
    // The trip leaves at 23:30 on day_, yet its event falls on the next day, so the view does not
    // date it by departure.
    EXPECT_EQ(scalar<QDate>("SELECT datum FROM V_TIMELINE WHERE typ_udalosti = 'JIZDA'"), day_.addDays(1));
    // The repair's amount is the sum of its linked expenses: 100.25 + 50 = 150.25.
    EXPECT_EQ(scalar<double>("SELECT castka FROM V_TIMELINE WHERE typ_udalosti = 'OPRAVA'"), 150.25);
    // Four rows were added but three are listed: 0 is left out, 1 watches the reading, 2 the date
    // and 3 both. A deadline that is not watched is NULL and reads as an empty text.
    EXPECT_THAT(texts("SELECT termin_km FROM V_SEMAFOR"), ElementsAre("900", "", "900"));
    EXPECT_THAT(texts("SELECT termin_datum FROM V_SEMAFOR"), ElementsAre("", "2026-03-01", "2026-03-01"));
}

} // namespace
} // namespace karvon
