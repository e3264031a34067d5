/*
 * Gives each database test its own copy of a finished database and adds rows to it. The first test
 * to need one builds a template beside the test program, and later ones only copy that file, under
 * a lock that keeps parallel programs from building it together. The row helpers merge a test's
 * columns over their defaults and pass the result to a single insert, which commits. The remaining
 * methods serve tests of speed: they refresh index statistics and count the records that an action
 * reads.
 */
#include "support/database_test.h"

#include "foundation/common/files.h"
#include "foundation/common/numbers.h"
#include "foundation/db/metadata.h"
#include "foundation/db/schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>

namespace karvon::test {
namespace {

constexpr int VatRate = 21;

// Dividing by 100.0 keeps the fraction, which whole numbers would drop to 0. A gross 1600 gives
// 1600 / 1.21 = 1322.31.
double WithoutVat(double gross) {
    return Round2(gross / (1 + VatRate / 100.0));
}

/// Building the schema takes far longer than most tests, so all runs of a test program share one finished file.
QString NewDatabaseTemplate() {
    const QString program = QCoreApplication::applicationFilePath();
    const QString path = program + '.' + CurrentLanguage() + ".fdb";
    // Held until the function returns, so a second program waits here and then finds the template
    // ready instead of building its own.
    QLockFile lock(path + ".lock");
    lock.lock();
    // The time is invalid when there is no template yet. One older than the program or the
    // language file is built again, since the schema or the seed texts may have changed.
    const QDateTime built = QFileInfo(path).lastModified();
    if (built.isValid() && built > QFileInfo(program).lastModified() &&
        built > QFileInfo(LangFilePath(CurrentLanguage())).lastModified())
        return path;

    // The database is built elsewhere and closed before its bytes are copied, so a build that
    // fails partway leaves no template behind to be taken for a finished one.
    const QTemporaryDir folder;
    db::Connection connection(folder.filePath(db::DatabaseFileName));
    connection.create();
    db::VytvorTabulky(connection);
    db::NaplnTabulky(connection);
    connection.close();
    WriteFile(path, ReadFile(connection.path()));
    return path;
}

} // namespace

// Only returns the columns and writes nothing. A start of 100 with number 3 gives a trip from
// "Place 3" that ends at 110.
db::Parameters NumberedTrip(int vehicleId, const QDateTime& departure, int start, int number) {
    return {{"aid", vehicleId},
            {"datum_odjezdu", departure},
            {"tachometr_start", start},
            {"tachometr_cil", start + 10},
            {"odkud", QString("Place %1").arg(number)},
            {"kam", "Brno"},
            {"ucel_jizdy", "Jednání"},
            {"typ_jizdy", 1}};
}

void CopyNewDatabase(const QString& path) {
    EnsureFolder(QFileInfo(path).absolutePath());
    // `QFile::copy` never overwrites, so a database already at the path has to go first.
    QFile::remove(path);
    if (QFile source(NewDatabaseTemplate()); !source.copy(path))
        throw FileError(path, source.errorString());
}

DatabaseTest::DatabaseTest() {
    // The copy must be in place before the connection opens it.
    CopyNewDatabase(db_.path());
    db_.open();
}

int DatabaseTest::addVehicle(const QString& name, const db::Parameters& columns) {
    return addRow("auta",
                  {{"nazev", name},
                   {"spz", "1AB 2345"},
                   {"nadrz", 50},
                   {"tachometr", 0},
                   {"typ_vozidla", 1},
                   {"palivo", 1},
                   {"majitel", 1}},
                  columns);
}

int DatabaseTest::addDriver(const QString& firstName, const QString& surname, const db::Parameters& columns) {
    return addRow("ridici", {{"jmeno", firstName}, {"prijmeni", surname}}, columns);
}

int DatabaseTest::addRefuelling(int vehicleId, QDate date, int odometer, double litres, const db::Parameters& columns) {
    constexpr double PricePerLitre = 40;
    return addRow("tankovani",
                  {{"aid", vehicleId},
                   {"datum", date},
                   {"tachometr", odometer},
                   {"litru", litres},
                   {"cena_za_l", PricePerLitre},
                   {"celkova_cena", litres * PricePerLitre},
                   {"cena_bez_dph", WithoutVat(litres * PricePerLitre)},
                   {"sazba_dph", VatRate},
                   {"plna", "p"},
                   {"zpusob_platby", 1},
                   {"phm", 1},
                   {"pumpa", 1},
                   {"misto_jizdy", 0}},
                  columns);
}

// The arrival is worked out from the argument, so overriding `datum_odjezdu` alone does not move
// it.
int DatabaseTest::addTrip(int vehicleId, const QDateTime& departure, int start, int end,
                          const db::Parameters& columns) {
    return addRow("jizdy",
                  {{"aid", vehicleId},
                   {"datum_odjezdu", departure},
                   {"datum_prijezdu", departure.addSecs(3600)},
                   {"tachometr_start", start},
                   {"tachometr_cil", end},
                   {"odkud", "Praha"},
                   {"kam", "Brno"},
                   {"ucel_jizdy", "Jednání"},
                   {"typ_jizdy", 1}},
                  columns);
}

int DatabaseTest::addTrip(int vehicleId, QDate day, int start, int end, const db::Parameters& columns) {
    return addTrip(vehicleId, WallTime(day, {8, 0}), start, end, columns);
}

int DatabaseTest::addExpense(int vehicleId, QDate date, double amount, const db::Parameters& columns) {
    return addRow("vydaje",
                  {{"aid", vehicleId},
                   {"datum", date},
                   {"cena", amount},
                   {"cena_bez_dph", WithoutVat(amount)},
                   {"sazba_dph", VatRate},
                   {"popis", "Servis"},
                   {"typ", 1}},
                  columns);
}

int DatabaseTest::addExchange(int vehicleId, QDate date, int oldReading, int newReading) {
    return addRow("vymena_tacho",
                  {{"aid", vehicleId}, {"datum", date}, {"tacho_stare", oldReading}, {"tacho_nove", newReading}});
}

int DatabaseTest::addRow(const QString& table, const db::Parameters& columns) {
    return db::Write(db_, &db::Transaction::insert, table, columns);
}

int DatabaseTest::addRow(const QString& table, db::Parameters defaults, const db::Parameters& columns) {
    // The default is removed before the given column is added, so no column is named twice in the
    // insert. A tank given as 45 replaces the default 50, and a column without a default is simply
    // added.
    for (const db::Parameter& column : columns) {
        std::erase_if(defaults, [&](const db::Parameter& given) { return given.name == column.name; });
        defaults.push_back(column);
    }
    return addRow(table, defaults);
}

void DatabaseTest::execute(const QString& sql, const db::Parameters& parameters) {
    db::Write(db_, &db::Transaction::execute, sql, parameters);
}

void DatabaseTest::measureIndexes() {
    QStringList statements;
    // The engine pads the names in its system tables with blanks, hence the trimming. An index
    // whose system flag is NULL counts as the program's own.
    for (const QString& index : db::Transaction(db_).column<QString>(
             "SELECT rdb$index_name FROM rdb$indices WHERE COALESCE(rdb$system_flag, 0) = 0"))
        statements << "SET STATISTICS INDEX " + index.trimmed();
    db::ExecuteAndCommit(db_, statements);
}

std::map<QString, qint64> DatabaseTest::recordsRead(const std::function<void()>& action, const QStringList& tables) {
    std::map<QString, qint64> reads;
    // Each count starts as the negative of the reads so far, and the later total is added to it:
    // -100 and then 130 leave 30 for the action.
    for (const QString& table : tables)
        reads[table] = -recordsReadSoFar(table);
    action();
    for (auto& [table, count] : reads)
        count += recordsReadSoFar(table);
    return reads;
}

// The sum is NULL when nothing was counted for the table, which `scalar` turns into 0. The name is
// put in capitals because the engine stores unquoted names that way.
qint64 DatabaseTest::recordsReadSoFar(const QString& table) {
    // The monitoring tables hold what they showed when a transaction first read them, so each look takes a new one.
    return scalar<qint64>("SELECT SUM(r.mon$record_seq_reads + r.mon$record_idx_reads) FROM mon$attachments a "
                          "JOIN mon$table_stats t ON t.mon$stat_id = a.mon$stat_id "
                          "JOIN mon$record_stats r ON r.mon$stat_id = t.mon$record_stat_id "
                          "WHERE a.mon$attachment_id = CURRENT_CONNECTION AND t.mon$table_name = UPPER(:t)",
                          {{"t", table}});
}

} // namespace karvon::test
