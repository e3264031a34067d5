#pragma once

#include "foundation/common/clock.h"
#include "foundation/db/transaction.h"
#include "support/app_test.h"

#include <functional>
#include <map>

namespace karvon::test {

/// Puts a new database with its seed rows, in the current language, at the path.
void CopyNewDatabase(const QString& path);

/// The columns of the `number`th of many business trips of 10 km from "Place <number>" to Brno, for a large logbook.
db::Parameters NumberedTrip(int vehicleId, const QDateTime& departure, int start, int number);

/// A fresh program with a new database, open.
class DatabaseTest : public AppTest {
protected:
    DatabaseTest();

    // Each commits one plausible row and returns its id. `columns` adds to its values or overrides them:
    // `addVehicle("Fabia", {{"nadrz", 45}})`.

    /// A petrol passenger car with a 50-litre tank and no dates.
    int addVehicle(const QString& name = "Octavia", const db::Parameters& columns = {});
    int addDriver(const QString& firstName = "Jan", const QString& surname = "Novák",
                  const db::Parameters& columns = {});
    /// A full tank at 40 a litre with 21 % VAT, of the first fuel, station and payment type.
    int addRefuelling(int vehicleId, QDate date, int odometer, double litres = 40, const db::Parameters& columns = {});
    /// An hour's business trip from Praha to Brno; one given by its day leaves at 8:00.
    int addTrip(int vehicleId, const QDateTime& departure, int start, int end, const db::Parameters& columns = {});
    int addTrip(int vehicleId, QDate day, int start, int end, const db::Parameters& columns = {});
    /// In the first category, with 21 % VAT.
    int addExpense(int vehicleId, QDate date, double amount, const db::Parameters& columns = {});
    int addExchange(int vehicleId, QDate date, int oldReading, int newReading);
    int addRow(const QString& table, const db::Parameters& columns);

    /// Runs one statement and commits it.
    void execute(const QString& sql, const db::Parameters& parameters = {});

    /// The first column of the first row; 0 or empty when it is NULL or there is no row.
    template <typename T = int>
    T scalar(const QString& sql, const db::Parameters& parameters = {}) {
        return db::Transaction(db_).scalar<T>(sql, parameters).value_or(T());
    }

    /// The number of rows; a WHERE clause may follow the table's name.
    int count(const QString& table) { return scalar("SELECT COUNT(*) FROM " + table); }

    /// Lets the engine know how selective each index is, as it does of those built over rows already there, or of all
    /// after a restore; otherwise it knows nothing of those built with their table empty.
    void measureIndexes();

    /// How many records of each table the action has the engine read on the connection, by walking the table or by
    /// an index, as its monitoring tables count them.
    std::map<QString, qint64> recordsRead(const std::function<void()>& action, const QStringList& tables);

    db::Connection db_{path(db::DatabaseFileName)};

private:
    int addRow(const QString& table, db::Parameters defaults, const db::Parameters& columns);
    qint64 recordsReadSoFar(const QString& table);
};

} // namespace karvon::test
