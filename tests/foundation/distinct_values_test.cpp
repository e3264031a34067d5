/*
 * Checks the reading of a column's distinct texts through a named index against what the engine's
 * own DISTINCT finds. Each test fills a table, then calls db::Read with a db::DistinctColumn that
 * gives the table, the column, an index and, where wanted, a vehicle. The first test passes both
 * results through the same trimming and compares them as sets, so order, outer blanks and empty
 * texts do not count. The other two look at the list as it was returned, because its size, and in
 * the last one its order, is what they check.
 */
#include "foundation/db/distinct_values.h"
#include "support/database_test.h"

#include <QSet>

namespace karvon {
namespace {

class DistinctValues : public test::DatabaseTest {
protected:
    /// What a user is offered: each trimmed text once.
    static QSet<QString> offered(const QStringList& values) {
        QSet<QString> offered;
        for (const QString& value : values)
            offered.insert(value.trimmed());
        // QString() equals any empty text, so this drops blank values as well as the NULLs that
        // everyRow() turns into ''.
        offered.remove(QString());
        return offered;
    }

    QSet<QString> distinct(const db::DistinctColumn& where) {
        return offered(db::Read(db_, db::DistinctValues, where));
    }

    /// The same, read by the engine's own DISTINCT over every row.
    QSet<QString> everyRow(const QString& column, std::optional<int> vehicleId = {}) {
        const QString condition = vehicleId ? " WHERE aid = :aid" : "";
        const auto values = db::Transaction(db_).column<QString>(
            QString("SELECT DISTINCT COALESCE(%1, '') FROM jizdy%2").arg(column, condition),
            {{"aid", vehicleId.value_or(0)}});
        return offered(QStringList(values.begin(), values.end()));
    }
};

TEST_F(DistinctValues, FindEveryTextThatAReadingOfEveryRowFinds) {
    const int car = addVehicle();
    const int van = addVehicle("Transit");
    // Repeats, prefixes of one another, blanks before and after, case, accents, control characters and NULL.
    const std::vector<db::Value> places{"Brno", "Brno",  "Brno ", "Brno-Líšeň", "Brno Jih",  "brno",
                                        "Aš",   "Ašice", "",      "   ",        "\tCheb",    "Cheb\x01",
                                        "Ústí", "Z",     "Zlín",  "Žďár",       db::Value(), "Brno"};
    int odometer = 0;
    for (std::size_t i = 0; i < places.size(); ++i, odometer += 10)
        addTrip(i % 3 ? car : van, Today(), odometer, odometer + 10, {{"kam", places[i]}, {"pres", places[i]}});
    // The loop gives the van the places at 0, 3, 6 and so on up to 15, while the NULL at 16 goes
    // to the car. This trip gives the van a NULL too.
    addTrip(van, Today(), odometer, odometer + 10, {{"kam", db::Value()}, {"pres", db::Value()}});

    // Also on a database that could not take the indexes.
    for (const bool indexed : {true, false}) {
        // Nothing builds the indexes again, so the round that has them must come first. The reads
        // below go on naming the dropped ones.
        if (!indexed) {
            for (const char* index : {"IDX_JIZDY_KAM", "IDX_JIZDY_PRES", "IDX_JIZDY_AID_KAM"})
                execute(QString("DROP INDEX ") + index);
        }
        for (const auto& [column, index] : {std::pair{"kam", "IDX_JIZDY_KAM"}, {"pres", "IDX_JIZDY_PRES"}})
            EXPECT_EQ(distinct({"jizdy", column, index}), everyRow(column)) << column << indexed;
        // No trip was added for van + 1, so both readings must be empty.
        for (const int vehicle : {car, van, van + 1})
            EXPECT_EQ(distinct({"jizdy", "kam", "IDX_JIZDY_AID_KAM", vehicle}), everyRow("kam", vehicle)) << indexed;
    }
}

TEST_F(DistinctValues, AreFoundInAColumnWhoseCollationIgnoresCaseAndAccents) {
    execute("CREATE TABLE mista (id INTEGER, kam VARCHAR(50) CHARACTER SET UTF8 COLLATE UNICODE_CI_AI)");
    execute("CREATE INDEX IDX_MISTA_KAM ON mista (kam)");
    int id = 0;
    for (const char* place : {"Brno", "BRNO", "Zlín", "Zlin", "Cheb", "brno "})
        execute("INSERT INTO mista (id, kam) VALUES (:id, :kam)", {{"id", ++id}, {"kam", place}});
    // Under this collation Brno, BRNO and "brno " are one value and Zlín and Zlin another; with
    // Cheb that makes 3.
    EXPECT_EQ(db::Read(db_, db::DistinctValues, db::DistinctColumn{"mista", "kam", "IDX_MISTA_KAM"}).size(), 3);
}

TEST_F(DistinctValues, ReadMoreValuesThanOneStatementStepsAndFillTheColumn) {
    const int car = addVehicle();
    // As long as the column takes, so that the next statement starts from a value of full length.
    const auto place = [](int number) { return QString("%1 ").arg(number, 4, 10, QChar('0')).leftJustified(50, u'ž'); };
    db::Transaction tx(db_);
    for (int i = 0; i < 2'500; ++i)
        tx.insert("jizdy", {{"aid", car}, {"kam", place(i % 1'200)}});
    tx.commit();

    const QStringList values =
        db::Read(db_, db::DistinctValues, db::DistinctColumn{"jizdy", "kam", "IDX_JIZDY_AID_KAM", car});
    ASSERT_EQ(values.size(), 1'200);
    // Numbers padded to four digits sort as text just as they do by value, so place(i) must stand
    // at position i.
    for (int i = 0; i < 1'200; ++i)
        ASSERT_EQ(values[i], place(i));
}

} // namespace
} // namespace karvon
