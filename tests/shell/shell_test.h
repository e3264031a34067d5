#pragma once

#include "foundation/lang/texts.h"
#include "shell/main_window.h"
#include "support/database_test.h"
#include "support/widgets.h"

#include <QAction>

namespace karvon::test {

/// The real main window, with every feature bound, on a new database. Add the rows, then call `start`.
class ShellTest : public DatabaseTest {
protected:
    /// Opens the window; one that is open ends first, as at the end of a run.
    TfmMain& start() {
        if (window_) {
            window_->saveLayout();
            window_.reset();
        }
        window_ = std::make_unique<TfmMain>(db_);
        Show(*window_);
        return *window_;
    }

    /// Chooses a command as its menu item does; fails the test when it is hidden or disabled.
    void run(Command command) { Click(*window_, window_->commands().action(command)->objectName()); }

    bool isEnabled(Command command) const { return window_->commands().action(command)->isEnabled(); }

    /// A vehicle with some of everything, attached documents included, up to the test's today.
    void addRecordsOfEveryKind() {
        const int car = addVehicle("Škoda Octavia", {{"spz", "4AK 3048"},
                                                     {"spotreba", "6,2"},
                                                     {"koupeno", QDate(2025, 1, 6)},
                                                     {"dokument1", QByteArray("registration")},
                                                     {"dokument1_nazev", "registration.txt"}});
        const int driver = addDriver();
        const int company = addRow("firmy", {{"nazev", "Stavby Dvořák s.r.o."}, {"adresa_mesto", "Brno"}});
        addRow("kontakty", {{"jmeno", "Eva"}, {"prijmeni", "Dvořáková"}, {"firma", company}});
        int odometer = 42'000;
        for (QDate day(2026, 1, 5); day < Today(); day = day.addDays(14), odometer += 600) {
            addRefuelling(car, day, odometer, 36 + day.month(), {{"rid", driver}, {"mesto", "Praha"}});
            addTrip(car, day, odometer, odometer + 100, {{"rid", driver}});
            addTrip(car, day.addDays(1), odometer + 100, odometer + 200,
                    {{"rid", driver}, {"odkud", "Brno"}, {"kam", "Praha"}});
            addExpense(car, day, 150 * day.day());
        }
        const db::Parameters dated{{"aid", car}, {"datum", Today()}, {"popis", "Pravidelný servis"}};
        const auto add = [&](const char* table, db::Parameters columns) {
            columns.insert(columns.end(), dated.begin(), dated.end());
            addRow(table, columns);
        };
        add("prijmy", {{"cena", 2400}, {"typ", 1}});
        add("udrzba", {{"tachometr", odometer}, {"hlidat", 2}});
        add("prohlidky", {});
        add("opravy", {{"vid", 1}});
        add("lekarnicky", {});
        add("historie_servis", {{"typ", 0}});
        addRow("poznamky",
               {{"aid", car}, {"datum", Today()}, {"poznamka", "Koupit dálniční známku"}, {"termin", Today()}});
        addRow("pneu", {{"aid", car}, {"datum", QDate(2026, 1, 5)}, {"tachometr", 42'000}, {"typ_pneu", 0}});
        addExchange(car, {2025, 2, 1}, 9'000, 100);
        execute("UPDATE tankovani SET dokument2 = 'receipt', dokument2_nazev = 'receipt.txt'");
        execute("UPDATE vydaje SET dokument1 = 'invoice', dokument1_nazev = 'invoice.txt'");
    }

    /// Tells the window that the test changed the database.
    void refresh() {
        window_->selection().notifyDataChanged();
        Settle();
    }

    std::unique_ptr<TfmMain> window_;
};

} // namespace karvon::test
