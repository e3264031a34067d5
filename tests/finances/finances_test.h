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
    FinancesTest() { selection.setVehicle({vehicle, "Octavia"}); }

    int addIncome(QDate date, double amount, const QString& description, int category) {
        return addRow("prijmy", {{"aid", vehicle},
                                 {"datum", date},
                                 {"cena", amount},
                                 {"popis", description},
                                 {"typ", db::IdOrNull(category)}});
    }

    int addExpenseOf(QDate date, double amount, const QString& description, int category) {
        return addExpense(vehicle, date, amount, {{"popis", description}, {"typ", db::IdOrNull(category)}});
    }

    void closeUntil(QDate date) { execute("UPDATE auta SET datum_uzaverky = :date", {{"date", date}}); }

    /// Each row with its columns joined by "|".
    QStringList rows(const QString& sql) {
        QStringList lines;
        db::Transaction(db).forEach(sql, {}, [&](const db::Row& row) {
            QStringList cells;
            for (int column = 0; column < row.columnCount(); ++column)
                cells << (row.isNull(column) ? "null" : row.text(column));
            lines << cells.join('|');
        });
        return lines;
    }

    /// Texts with ordinary blanks in place of the locale's.
    static QString Plain(QString text) { return text.simplified(); }
    static QStringList Cells(const QAbstractItemView& grid, int column) {
        QStringList cells = ColumnTexts(grid, column);
        std::ranges::transform(cells, cells.begin(), Plain);
        return cells;
    }

    static void SetDate(QWidget& window, const QString& name, QDate date) {
        Find<DateField>(window, name).setValue(date);
    }

    static QString Exported(const QString& extension) {
        return QDir(ExportDir()).entryInfoList({"*." + extension}).value(0).filePath();
    }

    Selection selection;
    const int vehicle = addVehicle("Octavia", {{"spz", "1AB 2345"}});
    const int insurance = addRow("typy_vydaju", {{"popis", "Pojištění"}});
    const int service = addRow("typy_vydaju", {{"popis", "Servis"}});
    const int rides = addRow("typy_prijmu", {{"popis", "Spolujízda"}});
    const FinanceCommands expenses{nullptr, db, FinanceKind::Expenses};
};

} // namespace karvon::test
