/*
 * Checks the expenses page against a small fixed set of records: its list and tree, totals,
 * filter, exports and refresh after changes. The fixture stores the records before it builds the
 * page, and a test then changes the selection, the settings or the database and reads cells,
 * summary text or exported files. After a direct database change the page has to be told through
 * the selection and given the chance to load before it is read. The list is the grid VSTS and the
 * tree is VST.
 */
#include "finances/finance_texts.h"
#include "finances/finances_test.h"
#include "finances/ui/expenses_page.h"
#include "finances/ui/filter_dialog.h"
#include "finances/ui/import_dialog.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "support/printing.h"
#include "support/readers.h"

namespace karvon::test {
namespace {

using report::Format;

class ExpensesPageTest : public FinancesTest {
protected:
    ExpensesPageTest() {
        settings::VatPayer.set(true);
        // The quotes and angle brackets are there for the HTML report, which has to escape them.
        addExpenseOf({2025, 11, 3}, 12100, "Zimní pneu \"Nordic\" <4 ks>", service_);
        addExpenseOf({2026, 1, 15}, 4840, "Povinné ručení", insurance_);
        addExpenseOf({2026, 3, 2}, 2420, "Výměna OLEJE", service_);
        // Without category, net amount and rate, this row tests the fallbacks: it counts as 60.50
        // net and is grouped as not specified. Its percent sign serves the search test.
        addExpense(vehicle_, {2026, 3, 20}, 60.5,
                   {{"popis", "Myčka, sleva 10%"}, {"typ", {}}, {"cena_bez_dph", {}}, {"sazba_dph", {}}});
        // Belongs to another vehicle, so its 999 must not appear in any total of the page.
        addExpense(addVehicle("Fabia"), {2026, 3, 2}, 999);
        addIncome({2025, 5, 1}, 700, "Brno", rides_);
        addIncome({2026, 3, 5}, 3000, "Praha", rides_);
        page_ = std::make_unique<TfraVydaje>(db_, selection_);
        page_->resize(900, 400);
        Show(*page_);
    }

    FinanceGrid& grid(const QString& name = "VSTS") { return Find<FinanceGrid>(*page_, name); }
    QString summary() const { return plain(page_->status().summary); }

    void filter(const std::function<void(TfmFiltrVydaje&)>& fill) {
        // The dialog's script has to be queued before chooseFilter opens it.
        user_.willUse<TfmFiltrVydaje>([&](TfmFiltrVydaje& dialog) {
            fill(dialog);
            Click(dialog, "btOk");
        });
        page_->chooseFilter();
    }

    std::unique_ptr<TfraVydaje> page_;
};

TEST_F(ExpensesPageTest, SumsThePeriodAgainstItsIncomes) {
    Snapshot(*page_, "expenses-list");
    EXPECT_THAT(cells(grid(), 3), ElementsAre("60,50 Kč", "2 000,00 Kč", "4 000,00 Kč", "10 000,00 Kč"));
    // The net total takes the gross 60.50 where no net is stored: 10 000 + 4 000 + 2 000 + 60.50.
    // The balance is incomes minus gross expenses, 3 700 - 19 420.50.
    EXPECT_EQ(summary(),
              "Expenses: 19 420,50 Kč | Total without VAT: 16 060,50 Kč | Incomes: 3 700,00 Kč | Total: -15 720,50 Kč");

    // Someone who pays no VAT gets no net total; March alone leaves 2 420 + 60.50 against an
    // income of 3 000.
    settings::VatPayer.set(false);
    selection_.setPeriod({2026, 3});
    Settle();
    EXPECT_EQ(summary(), "Expenses: 2 480,50 Kč | Incomes: 3 000,00 Kč | Total: 519,50 Kč");
    EXPECT_EQ(page_->status().count, "2 items");
}

TEST_F(ExpensesPageTest, CaptionsNameACurrencyOnlyWhenThereIsOne) {
    // The C locale brings no currency symbol, so the caption has to do without the brackets as
    // well.
    SetFormatLocale(QLocale::c());
    EXPECT_EQ(AmountCaption(), "Amount");
    settings::Currency.set("€");
    EXPECT_EQ(AmountCaption(), "Amount (€)");
}

TEST_F(ExpensesPageTest, FilterAndSearchNarrowTheExpensesButNotTheIncomes) {
    selection_.setPeriod({2025});
    filter([](TfmFiltrVydaje& dialog) {
        Click(dialog, "cbDatum");
        setDate(dialog, "dtpDatumOd", {2026, 1, 1});
        setDate(dialog, "dtpDatumDo", {2026, 12, 31});
        Choose(dialog, "cboPorovnani", "<=");
        Type(dialog, "edCena", "2420");
    });
    // A date range in the filter replaces the year chosen before, so the period falls back to all.
    EXPECT_TRUE(selection_.period().isAll());
    // Of the three expenses in 2026, 4 840 is over the limit; the 4 counts all expenses of the
    // vehicle.
    EXPECT_EQ(page_->status().count, "2 / 4 items");
    // The search ignores case and surrounding spaces.
    page_->search(" výměna oleje ");
    EXPECT_THAT(cells(grid(), 1), ElementsAre("Výměna OLEJE"));
    // The dates apply to incomes too, which leaves out the 700 of 2025, but neither the amount
    // limit nor the search does.
    EXPECT_TRUE(summary().contains("Incomes: 3 000,00 Kč"));
    // A percent sign is searched for as a plain character; as an SQL wildcard it would match every
    // row.
    page_->search("%");
    EXPECT_THAT(cells(grid(), 1), ElementsAre("Myčka, sleva 10%"));

    page_->search({});
    selection_.setPeriod({2025});
    Settle();
    // The one expense of 2025 costs 12 100, above the limit of 2 420 that is still in force.
    EXPECT_EQ(page_->status().count, "0 / 1 item") << "A year drops the dates and keeps the amount";
    EXPECT_FALSE(page_->state().canReport);
    // Clearing the filter keeps the year, so the count is of 2025 alone.
    page_->clearFilter();
    EXPECT_EQ(page_->status().count, "1 item");
}

TEST_F(ExpensesPageTest, GroupsByMonthsOrByCategoriesWithTheUndefinedLast) {
    Click(*page_, "btnVydajeStrom");
    EXPECT_THAT(cells(grid("VST"), 0), ElementsAre("2026", "Březen", "20.03.2026", "02.03.2026", "Leden", "15.01.2026",
                                                   "2025", "Listopad", "03.11.2025"));
    Choose(*page_, "cboSeskupitVydaje", "Category");
    grid("VST").expandAll();
    Snapshot(*page_, "expenses-tree");
    // Newest comes first within a category, and the undefined group is last whatever its name
    // sorts as.
    EXPECT_THAT(cells(grid("VST"), 0), ElementsAre("Pojištění", "2026", "15.01.2026", "Servis", "2026", "02.03.2026",
                                                   "2025", "03.11.2025", "Not specified", "2026", "20.03.2026"));
    // Index 3 is the Servis node, whose total is 12 100 + 2 420 over both years.
    EXPECT_EQ(cells(grid("VST"), 2).value(3), "14 520,00 Kč");
}

TEST_F(ExpensesPageTest, ARowOfNullsLoadsAndCanBeDeleted) {
    const int id = addRow("vydaje", {{"aid", vehicle_}});
    // A row without a date must not count as lying in the closed period, or the deletion would be
    // refused.
    closeUntil({2020, 1, 1});
    selection_.notifyDataChanged();
    Click(*page_, "btnVydajeStrom");
    Settle();
    // deleteRecords works on the selected row, so going on without a selection would prove
    // nothing.
    ASSERT_TRUE(grid("VST").select(&TVydaj::id, id));
    user_.willAnswerYes();
    page_->deleteRecords();
    EXPECT_EQ(page_->status().count, "4 items");
}

TEST_F(ExpensesPageTest, TheLayoutOutlivesNewSettingsAndARestart) {
    grid().setColumnWidth(0, 222);
    settings::VatPayer.set(false);
    page_->applySettings();
    // Has to come before the next line, which builds the new page before it destroys the old one.
    page_->saveLayout();
    page_ = std::make_unique<TfraVydaje>(db_, selection_);
    EXPECT_EQ(grid().columnWidth(0), 222);
    // Column 3 holds the net amount, which is hidden from someone who pays no VAT.
    EXPECT_TRUE(grid().isColumnHidden(3));
}

TEST_F(ExpensesPageTest, EveryOutputHasTheTotalsOfTheList) {
    page_->report(Format::Xlsx);
    const SheetContent sheet = ReadWorkbook(exported("xlsx")).at(0);
    EXPECT_EQ(sheet["A1"].text(), "Expenses for Octavia");
    // The four expenses fill rows 6 to 9, and the total is a live formula that has to cover
    // exactly these.
    EXPECT_EQ(sheet["D11"].formula, "SUM(D6:D9)");
    EXPECT_EQ(sheet["C11"].number(), 19420.5);

    Click(*page_, "btnVydajeStrom");
    page_->report(Format::Html);
    const QString html = plain(ReadFile(exported("html")));
    EXPECT_TRUE(html.contains("&lt;4 ks&gt;") && html.contains("19 420,50 Kč"));

    // Three descriptions contain an n, all but the car wash. They add up to 19 360 gross and 16
    // 000 net, and 7 260 is the subtotal of 2026, 4 840 + 2 420.
    page_->search("n");
    WillPrintTo(user_, path("print.pdf"));
    page_->report(Format::Print);
    page_->report(Format::Pdf);
    for (const QString& file : {path("print.pdf"), exported("pdf")}) {
        const QString text = plain(PdfText(file));
        for (const char* expected : {"Filtered list", "Year: All, Month: All; Search for: n", "7 260,00 Kč",
                                     "Total: 3 items", "19 360,00 Kč", "16 000,00 Kč"})
            EXPECT_TRUE(text.contains(expected)) << expected << " is not in " << qPrintable(text);
    }
}

TEST_F(ExpensesPageTest, EveryMoneyCellOfTheWorkbookHoldsItsCents) {
    // Added in binary, 8000.27 and 1434.29 leave a remainder below the cents: 9434.560000000001.
    addExpenseOf({2026, 4, 9}, 8000.27, "Karoserie", service_);
    addExpenseOf({2026, 4, 10}, 1434.29, "Lak", service_);
    selection_.setPeriod({2026});
    Settle();
    for (const bool tree : {false, true}) {
        if (tree)
            Click(*page_, "btnVydajeStrom");
        page_->report(Format::Xlsx);
        int money = 0;
        const SheetContent sheet = ReadWorkbook(exported("xlsx")).at(0);
        for (const auto& [name, cell] : sheet.cells.asKeyValueRange()) {
            // Only numbers in a money format are checked; text cells may carry the same format.
            if (!cell.numberFormat.contains("0.00") || cell.value.typeId() == QMetaType::QString)
                continue;
            ++money;
            // Exact comparison is intended: a sum with a binary remainder differs from the double
            // nearest to its cents.
            EXPECT_EQ(cell.number(), std::round(cell.number() * 100) / 100)
                << qPrintable(name) << (tree ? " in the tree" : " in the list");
        }
        // Keeps the loop from passing with nothing checked: five expenses with two amounts each
        // already make ten cells.
        EXPECT_GE(money, 10);
    }
}

TEST_F(ExpensesPageTest, TakesUpEachKindOfChangeAsAFullReloadWould) {
    constexpr int All = 1; // The answer that reaches a whole series.
    selection_.setPeriod({2026});
    Settle();
    const int fabia = scalar("SELECT id FROM auta WHERE nazev = 'Fabia'");
    const auto idOf = [&](const QString& description) {
        return scalar("SELECT id FROM vydaje WHERE popis = :popis", {{"popis", description}});
    };
    const auto addLeasing = [&] {
        for (const int month : {4, 5, 6})
            addExpense(vehicle_, {2026, month, 10}, 1000, {{"oid", 7}, {"popis", "Leasing"}});
        // The change is asked for by one row, yet it has to cover all three of the series.
        return expenses_.changeOf(vehicle_, idOf("Leasing"));
    };
    // Everything the comparison looks at: the totals, the count and each row in its order. A
    // column left out here could go stale unnoticed.
    const auto shown = [](const TfraVydaje& page) {
        QStringList lines{page.status().summary, page.status().count};
        for (const TVydaj& row : Find<FinanceGrid>(page, "VSTS").rows())
            lines << FormatText("%d|%s|%s|%s|%.2f|%.2f|%d", row.id, FormatDate(row.datum), row.popis, row.kategorie,
                                row.cena, row.cenaBezDph, row.oId);
        return lines;
    };
    // Each entry changes the database and returns the notice the page gets. They run in order and
    // build on each other: the series is added, renamed and then deleted, so entries cannot be
    // moved freely.
    const std::vector<std::pair<const char*, std::function<DataChange()>>> changes{
        {"new expense",
         [&] {
             return DataChange::expenses(vehicle_, {addExpenseOf({2026, 2, 1}, 300, "Dálniční známka", 0)});
         }},
        {"new series, named by its first row", addLeasing},
        {"edited amount and category",
         [&] {
             // 1652.89 is 2000 / 1.21.
             execute("UPDATE vydaje SET cena = 2000, cena_bez_dph = 1652.89, typ = :typ WHERE id = :id",
                     {{"typ", insurance_}, {"id", idOf("Výměna OLEJE")}});
             return DataChange::expenses(vehicle_, {idOf("Výměna OLEJE")});
         }},
        {"moved out of the year",
         [&] {
             // The notice names a row that no longer belongs to the shown year, so the page has to
             // drop it.
             execute("UPDATE vydaje SET datum = '2025-12-31' WHERE id = :id", {{"id", idOf("Povinné ručení")}});
             return DataChange::expenses(vehicle_, {idOf("Povinné ručení")});
         }},
        {"whole series edited",
         [&] {
             execute("UPDATE vydaje SET cena = 1200, popis = 'Leasing II' WHERE oid = 7");
             return expenses_.changeOf(vehicle_, idOf("Leasing II") + 1);
         }},
        {"whole series deleted through the command",
         [&] {
             user_.willAnswerYes();
             user_.willAnswer(All);
             return expenses_.remove(idOf("Leasing II") + 1).value_or(DataChange());
         }},
        {"deleted expense",
         [&] {
             // The id has to be read first, since the description finds nothing after the
             // deletion.
             const int id = idOf("Dálniční známka");
             execute("DELETE FROM vydaje WHERE id = :id", {{"id", id}});
             return DataChange::expenses(vehicle_, {id});
         }},
        {"another vehicle's expense",
         [&] {
             return DataChange::expenses(fabia, {addExpense(fabia, {2026, 4, 1}, 5)});
         }},
        {"an income, which is no expense",
         [&] {
             addIncome({2026, 4, 2}, 150, "Olomouc", rides_);
             // The notice names no expense, but the income total in the summary still has to
             // change.
             return DataChange();
         }},
        {"trips, which leave the expenses alone", [&] { return DataChange::trips(vehicle_, {}); }},
        {"import",
         [&] {
             page_->report(Format::Csv);
             execute("DELETE FROM vydaje WHERE aid = :aid", {{"aid", vehicle_}});
             // Lets the page show the emptied state first, so that the imported rows really arrive
             // as a change.
             selection_.notifyDataChanged();
             page_->ensureLoaded();
             user_.willChoose(exported("csv"));
             user_.willUse<TfmFinanceCsvImport>([](TfmFinanceCsvImport& dialog) {
                 Click(dialog, "btnVybratSoubor");
                 Click(dialog, "btnImportovat");
             });
             return expenses_.importCsv(vehicle_).value_or(DataChange());
         }},
    };
    for (const auto& [name, change] : changes) {
        selection_.notifyDataChanged(change());
        page_->ensureLoaded();
        // A new page reads everything from the database and so gives the expected result.
        TfraVydaje reloaded(db_, selection_);
        reloaded.ensureLoaded();
        EXPECT_EQ(shown(*page_), shown(reloaded)) << name;
    }
}

TEST_F(ExpensesPageTest, AnExportedFileImportsAgainInEveryLanguage) {
    // A missing net amount may come back from the file filled in, so both sides are compared with
    // gross in its place.
    const QString sql = QString("SELECT datum, popis, cena, COALESCE(cena_bez_dph, cena) FROM vydaje "
                                "WHERE aid = %1 ORDER BY datum")
                            .arg(vehicle_);
    const QStringList before = rows(sql);
    for (const QString& language : InstalledLanguages()) {
        SetCurrentLanguage(language);
        page_->report(Format::Csv);
        // Rows still stored would make the imported ones duplicates.
        execute("DELETE FROM vydaje");
        user_.willChoose(exported("csv"));
        user_.willUse<TfmFinanceCsvImport>([](TfmFinanceCsvImport& dialog) {
            Click(dialog, "btnVybratSoubor");
            Click(dialog, "btnImportovat");
        });
        EXPECT_TRUE(expenses_.importCsv(vehicle_));
        EXPECT_EQ(rows(sql), before) << qPrintable(language);
        // Categories travel as names, so both service expenses have to find theirs again in each
        // language.
        EXPECT_EQ(count(QString("vydaje WHERE typ = %1").arg(service_)), 2);
        // Ensures that the next round cannot read the file of the previous language.
        QFile::remove(exported("csv"));
    }
}

} // namespace
} // namespace karvon::test
