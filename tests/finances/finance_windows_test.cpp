/*
 * Drives the incomes window and the expense picker as a user would, by keys, clicks and choices in
 * named widgets, and checks the totals, rows, messages and exported files that result. Each
 * fixture fills the database before its window opens, so the expected sums follow from the rows in
 * its constructor. Dialogs and answers are queued in user_ ahead of the click or key that raises
 * them, because the dialog runs inside that call. Announced changes are counted through the
 * dataChanged signal of the shared selection_.
 */
#include "finances/finances_test.h"
#include "finances/ui/expense_editor.h"
#include "finances/ui/expense_picker.h"
#include "finances/ui/filter_dialog.h"
#include "finances/ui/income_editor.h"
#include "finances/ui/incomes_window.h"
#include "foundation/common/files.h"
#include "support/printing.h"
#include "support/readers.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace karvon::test {
namespace {

// Three incomes worth 2 450,50 together: two rides of 1 500 and 700, and 250,50 without a
// category. The rows go in before the window is made, which therefore shows them without a
// refresh.
class IncomesWindowTest : public FinancesTest {
protected:
    IncomesWindowTest() {
        addIncome({2026, 3, 5}, 1500, "Praha – Brno", rides_);
        addIncome({2025, 5, 1}, 700, "Olomouc", rides_);
        addIncome({2026, 4, 1}, 250.5, "Vratka 100%", 0);
        window_ = std::make_unique<TfmPrijmy>(nullptr, db_, selection_);
        Show(*window_);
    }

    FinanceGrid& grid(const QString& name = "lvPrijmy") { return Find<FinanceGrid>(*window_, name); }
    QString total(const QString& name = "lblSoucet") { return plain(TextOf(*window_, name)); }
    void showTree() { Find<QTabWidget>(*window_, "pcPrijmy").setCurrentIndex(1); }

    // Destroyed before the base class's db_ and selection_, which the window was given.
    std::unique_ptr<TfmPrijmy> window_;
};

TEST_F(IncomesWindowTest, AMonthNeedsAYearAndAFilterReplacesBoth) {
    Snapshot(*window_, "incomes-list");
    EXPECT_THAT(cells(grid(), 0), ElementsAre("01.05.2025", "05.03.2026", "01.04.2026"));
    Choose(*window_, "cboMesic", "Březen");
    EXPECT_THAT(user_.takeMessages(), ElementsAre(lng::Dialogs("FilterNoYear").text()));
    Choose(*window_, "cboRok", "2026");
    Choose(*window_, "cboMesic", "Březen");
    EXPECT_EQ(total(), "1 500,00 Kč");

    // The percent sign is searched for literally: only "Vratka 100%" holds one. As a wildcard it
    // would match all three rows and give 2 450,50. That row is from April, so finding it also
    // proves that the chosen March no longer limits the list.
    user_.willUse<TfmFiltrVydaje>([](TfmFiltrVydaje& dialog) {
        Type(dialog, "ledText", "%");
        Click(dialog, "btOk");
    });
    Click(*window_, "btFiltr");
    EXPECT_EQ(total(), "250,50 Kč");
    Click(*window_, "mmExcel");
    const SheetContent sheet = ReadWorkbook(exported("xlsx")).at(0);
    EXPECT_EQ(sheet["A1"].text(), "Incomes for Octavia");
    EXPECT_EQ(sheet["A2"].text(), "Period: Not specified; Text: %");
    // One income passed the filter, so the summed range starts and ends at row 6.
    EXPECT_EQ(sheet["C8"].formula, "SUM(C6:C6)");

    // F5 drops the filter and the earlier choice of March 2026 applies again.
    QTest::keyClick(&grid(), Qt::Key_F5);
    EXPECT_EQ(total(), "1 500,00 Kč");
}

TEST_F(IncomesWindowTest, AddsEditsAndDeletesEvenInAClosedPeriod) {
    // The closing date lies after all the incomes here, yet adding, editing and deleting below
    // must still work.
    closeUntil({2026, 12, 31});
    const QSignalSpy changes(&selection_, &Selection::dataChanged);
    grid().select(&TPrijem::cena, 700);
    user_.willUse<TfmPrijmyEdit>([](TfmPrijmyEdit& editor) { Click(editor, "btOk"); });
    QTest::keyClick(&grid(), Qt::Key_Insert);
    // Insert starts from the selected income: accepting the editor untouched gives a second
    // "Olomouc", with the same text but a date of its own.
    EXPECT_THAT(rows("SELECT datum FROM prijmy WHERE popis = 'Olomouc' ORDER BY id"),
                ElementsAre("2025-05-01", "2026-06-15"));

    grid().select(&TPrijem::typId, 0);
    user_.willUse<TfmPrijmyEdit>([this](TfmPrijmyEdit& editor) {
        // A zero amount is refused with a message and the editor stays open, so the same handler
        // can correct the amount and accept again.
        Type(editor, "ledCena", "0");
        Click(editor, "btOk");
        EXPECT_THAT(user_.takeMessages(), ElementsAre(lng::Dialogs("dlgIEAmount").text()));
        Type(editor, "ledCena", "100");
        Click(editor, "btOk");
    });
    QTest::keyClick(&grid(), Qt::Key_F2);
    // 1 500 + 700 + the copied 700 + 100, the last edited down from 250,50.
    EXPECT_EQ(total(), "3 000,00 Kč");

    user_.willAnswerYes();
    QTest::keyClick(&grid(), Qt::Key_Delete);
    // The edited income is still the current row, so Delete takes its 100 off the total.
    EXPECT_EQ(total(), "2 900,00 Kč");
    // One announcement each for the insert, the edit and the deletion; the refused zero adds none.
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(IncomesWindowTest, TheTreeAndItsOutputsHoldEveryIncome) {
    showTree();
    WillPrintTo(user_, path("print.pdf"));
    Click(*window_, "btTisk");
    Snapshot(*window_, "incomes-tree");
    // Group rows carry a count and a sum, here 1 500 + 700 = 2 200, and a category without incomes
    // still has its row. Within a group the newest income comes first, while the plain list starts
    // with the oldest.
    EXPECT_THAT(cells(grid("VST"), 1), ElementsAre("< 0 items / 0,00 Kč >", "< 2 items / 2 200,00 Kč >", "Praha – Brno",
                                                   "Olomouc", "< 1 item / 250,50 Kč >", "Vratka 100%"));
    EXPECT_EQ(total("lblSoucetStrom"), "2 450,50 Kč");
    const QString printed = plain(PdfText(path("print.pdf")));
    EXPECT_TRUE(printed.contains("2 450,50 Kč") && !printed.contains("Other")) << qPrintable(printed);

    Click(*window_, "mmCSV");
    EXPECT_TRUE(ReadFile(exported("csv")).endsWith("\"01.04.2026\";\"Vratka 100%\";\"250,50\";\"Not specified\"\r\n"));

    // With a year chosen, groups that have no income in it disappear, the empty category included.
    Choose(*window_, "cboRokStrom", "2025");
    EXPECT_THAT(cells(grid("VST"), 0), ElementsAre("Spolujízda", "01.05.2025"));
}

// Seven expenses of 121 times the day, so the sum is 121 × 28 = 3 388, or 2 800 without 21 % VAT.
// Against the income of 1 000 the balance is -2 388. Only the seventh is insurance.
class ExpensePickerTest : public FinancesTest {
protected:
    ExpensePickerTest() {
        for (int day = 1; day <= 7; ++day)
            addExpenseOf({2026, 2, day}, 121 * day, QString("Díl %1").arg(day), day < 7 ? service_ : insurance_);
        addIncome({2026, 2, 1}, 1000, "Brno", rides_);
    }

    // Runs the picker with operate as its user and returns the descriptions of what was chosen.
    // The handler is queued first because PickExpenses returns only when the picker has closed;
    // operate therefore has to close it.
    QStringList pick(const std::function<void(QDialog&, FinanceGrid&)>& operate) {
        user_.willUse<QDialog>([&](QDialog& picker) { operate(picker, Find<FinanceGrid>(picker, "lvVydaje")); });
        QStringList descriptions;
        for (const TVydaj& expense : PickExpenses(nullptr, db_, selection_))
            descriptions << expense.popis;
        return descriptions;
    }

    static void clickRow(FinanceGrid& grid, int row, Qt::KeyboardModifier key) {
        // visualRect is in the viewport's coordinates, so the click must go to the viewport and
        // not to the grid itself.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, key, grid.visualRect(grid.model()->index(row, 0)).center());
    }
};

TEST_F(ExpensePickerTest, HandsOverAtMostFiveInTheOrderShown) {
    settings::VatPayer.set(true);
    const QStringList picked = pick([](QDialog& picker, FinanceGrid& grid) {
        EXPECT_EQ(plain(TextOf(picker, "lblSoucet")), "3 388,00 Kč (excl. VAT: 2 800,00 Kč)");
        EXPECT_EQ(plain(TextOf(picker, "lblZustatek")), "-2 388,00 Kč");
        EXPECT_EQ(grid.selected().size(), 1u) << "Enter acts on the first row at once";
        grid.clearSelection();
        // Choosing with nothing selected does not accept the picker.
        Click(picker, "btZvolit");
        EXPECT_NE(picker.result(), QDialog::Accepted);
        grid.selectAll();
        EXPECT_EQ(grid.selected().size(), 5u);
        grid.clearSelection();
        // Row 1 comes sixth and is refused. The other five were clicked from the bottom up, but
        // are handed over in list order: rows 0, 2, 4, 5 and 6 are "Díl 1", 3, 5, 6 and 7.
        for (const int row : {6, 5, 4, 2, 0, 1})
            clickRow(grid, row, Qt::ControlModifier);
        EXPECT_GT(FocusedId(grid), 0) << "The keys still work after a sixth row was refused";
        Click(picker, "btZvolit");
    });
    EXPECT_THAT(picked, ElementsAre("Díl 1", "Díl 3", "Díl 5", "Díl 6", "Díl 7"));
}

TEST_F(ExpensePickerTest, AnEditByKeyIsAnnouncedEvenWhenNothingIsChosen) {
    const QSignalSpy changes(&selection_, &Selection::dataChanged);
    const QStringList picked = pick([this](QDialog& picker, FinanceGrid& grid) {
        Choose(picker, "cboVydaje", "Pojištění");
        // The balance is hidden once the list is limited to one category.
        EXPECT_FALSE(Find(picker, "lblZustatek").isVisible());
        grid.selectRow(0);
        // The width is set only to see that it is stored by the time the picker has closed, even
        // without a choice.
        grid.setColumnWidth(0, 123);
        user_.willUse<TfmVydajeEdit>([](TfmVydajeEdit& editor) {
            Type(editor, "ledCena", "50");
            Click(editor, "btOk");
        });
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_EQ(plain(TextOf(picker, "lblSoucet")), "50,00 Kč");
        Click(picker, "btZavrit");
    });
    EXPECT_THAT(picked, IsEmpty());
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(ReadSetting<int>("Vydaje", "SirkaSloupceDatum"), 123);
}

TEST_F(ExpensePickerTest, SeveralChosenGoAloneAfterOneQuestionOrNotAtAll) {
    // A shared oid connects "Díl 2" with "Díl 3", so deleting the former has to deal with the
    // latter.
    execute("UPDATE vydaje SET oid = 9 WHERE popis IN ('Díl 2', 'Díl 3')");
    // Only "Díl 1", dated the first of February, falls into the closed period.
    closeUntil({2026, 2, 1});
    const QStringList picked = pick([this](QDialog& picker, FinanceGrid& grid) {
        grid.clearSelection();
        for (const int row : {1, 0})
            clickRow(grid, row, Qt::ControlModifier);
        user_.willAnswerYes();
        QTest::keyClick(&grid, Qt::Key_Delete);
        EXPECT_EQ(user_.takeMessages().size(), 2) << "the question, then the closed period";
        // One closed expense stops the whole deletion: "Díl 2" is open but stays as well.
        EXPECT_EQ(count("vydaje"), 7);

        // A null date opens the period again. The picker is not reopened, so the second attempt
        // must see the new state by itself.
        closeUntil({});
        user_.willAnswerYes();
        QTest::keyClick(&grid, Qt::Key_Delete);
        // A single question covers both selected expenses. "Díl 3" was not selected and survives,
        // though it was connected with a deleted one.
        EXPECT_THAT(user_.takeMessages(), ElementsAre(lng::Dialogs("dlgExpRepairConnQuestionMany").format(2)));
        EXPECT_THAT(rows("SELECT popis FROM vydaje WHERE popis IN ('Díl 1', 'Díl 2', 'Díl 3')"), ElementsAre("Díl 3"));
        EXPECT_EQ(grid.selected().size(), 1u);
        Click(picker, "btZavrit");
    });
    EXPECT_THAT(picked, IsEmpty());
}

} // namespace
} // namespace karvon::test
