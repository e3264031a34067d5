/*
 * Gives the finance tests a database with one selected vehicle and its categories, along with
 * helpers that add rows, read them back as text and find exported files. Everything works on the
 * db_ of the base class, and the member initializers insert the vehicle and categories before any
 * constructor body runs. Derived fixtures can therefore use the ids at once.
 */
#pragma once

#include "finances/ui/columns.h"
#include "finances/ui/commands.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "support/database_test.h"
#include "support/widgets.h"
#include "ui/fields/date_fields.h"
#include "ui/selection.h"

#include <QDir>

namespace karvon::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// A database with one vehicle, selected, and a few categories.
class FinancesTest : public DatabaseTest {
protected:
    FinancesTest() { selection_.setVehicle({vehicle_, "Octavia"}); }

    int addIncome(QDate date, double amount, const QString& description, int category) {
        // A category of 0 stands for none, as the incomes without a category in the window tests
        // show.
        return addRow("prijmy", {{"aid", vehicle_},
                                 {"datum", date},
                                 {"cena", amount},
                                 {"popis", description},
                                 {"typ", db::IdOrNull(category)}});
    }

    int addExpenseOf(QDate date, double amount, const QString& description, int category) {
        return addExpense(vehicle_, date, amount, {{"popis", description}, {"typ", db::IdOrNull(category)}});
    }

    // There is no WHERE, so the date applies to every vehicle. A null date opens the period again.
    void closeUntil(QDate date) { execute("UPDATE auta SET datum_uzaverky = :date", {{"date", date}}); }

    /// Each row with its columns joined by "|".
    QStringList rows(const QString& sql) {
        QStringList lines;
        // The temporary transaction lives until the end of this statement, so the whole reading
        // happens inside it. Row order is up to the query; add ORDER BY where a test depends on
        // it.
        db::Transaction(db_).forEach(sql, {}, [&](const db::Row& row) {
            QStringList cells;
            for (int column = 0; column < row.columnCount(); ++column)
                cells << (row.isNull(column) ? "null" : row.text(column));
            lines << cells.join('|');
        });
        return lines;
    }

    /// Texts with ordinary blanks in place of the locale's.
    static QString plain(QString text) { return text.simplified(); }
    // simplified() turns the no-break spaces of formatted amounts into ordinary ones, and also
    // trims the ends and joins runs of blanks. Expected texts can then be typed plainly, as "1
    // 500,00 Kč".
    static QStringList cells(const QAbstractItemView& grid, int column) {
        QStringList cells = ColumnTexts(grid, column);
        std::ranges::transform(cells, cells.begin(), plain);
        return cells;
    }

    static void setDate(QWidget& window, const QString& name, QDate date) {
        Find<DateField>(window, name).setValue(date);
    }

    static QString exported(const QString& extension) {
        // Takes the first match by name, so a test should export only one file of a kind. With no
        // match, value(0) is a default QFileInfo and the path is empty.
        return QDir(ExportDir()).entryInfoList({"*." + extension}).value(0).filePath();
    }

    Selection selection_;
    // Must stay ahead of anything that needs its id: members are initialized in the order they are
    // declared.
    const int vehicle_ = addVehicle("Octavia", {{"spz", "1AB 2345"}});
    const int insurance_ = addRow("typy_vydaju", {{"popis", "Pojištění"}});
    const int service_ = addRow("typy_vydaju", {{"popis", "Servis"}});
    const int rides_ = addRow("typy_prijmu", {{"popis", "Spolujízda"}});
    const FinanceCommands expenses_{nullptr, db_, FinanceKind::Expenses};
};

} // namespace karvon::test
