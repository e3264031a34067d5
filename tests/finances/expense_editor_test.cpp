/*
 * Drives the expense editor through its own widgets and then reads back the rows left in vydaje. A
 * test first queues what the user will do, such as choosing a file, answering a question or
 * filling in the dialog, and only then calls create, edit or remove, because the command runs the
 * dialog before it returns. Rows that share an oid form one series, and many tests turn on how far
 * a change reaches within it. Date stepping and amount typing are checked without a command.
 */
#include "finances/finances_test.h"
#include "finances/ui/expense_editor.h"
#include "foundation/common/files.h"

#include <QLineEdit>
#include <QTest>

namespace karvon::test {
namespace {

// The values are passed to willAnswer by position, so the order matters: All has to stay 1, the
// number the page tests use for the same question.
enum SeriesAnswer { OnlyThis, All, Cancel };

class ExpenseEditorTest : public FinancesTest {
protected:
    /// Three monthly rows from 10 January 2026; returns the id of the second.
    int addSeries() {
        // The shared oid of 7 is what makes the three rows one series.
        for (const int month : {1, 2, 3})
            addExpense(vehicle_, {2026, month, 10}, 100, {{"oid", 7}, {"popis", "Leasing"}});
        // Tests also use id + 1 for the March row, so the rows have to be inserted in date order.
        return scalar("SELECT id FROM vydaje WHERE datum = '2026-02-10'");
    }

    /// Presses OK and returns what the user is told; the editor has to stay open.
    QString refusal(TfmVydajeEdit& editor) {
        Click(editor, "btOk");
        EXPECT_NE(editor.result(), QDialog::Accepted);
        // Taking the messages empties the list, so that the next refusal in the same dialog is
        // compared with its own text alone.
        return user_.takeMessages().join(u'\n');
    }
};

TEST(SeriesDatesTest, StepsFromThePreviousRowAndLeavesOutTheEnd) {
    using Dates = std::vector<QDate>;
    // February shortens the 31st to the 28th, and the later steps start from there, so March gets
    // the 28th and not the 31st. The next step, 28 May, lies past the end.
    EXPECT_EQ(SeriesDates({2025, 1, 31}, {Recurrence::Monthly, {2025, 5, 1}}),
              (Dates{{2025, 1, 31}, {2025, 2, 28}, {2025, 3, 28}, {2025, 4, 28}}));
    // The end date itself is excluded: 15 March would be the third weekly date.
    EXPECT_EQ(SeriesDates({2025, 3, 1}, {Recurrence::Weekly, {2025, 3, 15}}), (Dates{{2025, 3, 1}, {2025, 3, 8}}));
    EXPECT_EQ(SeriesDates({2024, 2, 29}, {Recurrence::Yearly, {2026, 3, 1}}),
              (Dates{{2024, 2, 29}, {2025, 2, 28}, {2026, 2, 28}}));
}

TEST_F(ExpenseEditorTest, StoresASeriesWithItsSplitAndTheDocumentOnTheFirstRow) {
    settings::VatPayer.set(true);
    WriteFile(path("smlouva.pdf"), "contract");
    user_.willChoose(path("smlouva.pdf"));
    user_.willUse<TfmVydajeEdit>([](TfmVydajeEdit& editor) {
        Type(editor, "ledCena", "1000");
        Choose(editor, "cboTyp", "Pojištění");
        EXPECT_EQ(TextOf(editor, "ledCenaBezDph"), "1000,00");
        // The category decides the VAT: insurance above has none, so net equals gross, while
        // service takes 21 %, and 1000 / 1.21 gives 826,45.
        Choose(editor, "cboTyp", "Servis");
        EXPECT_EQ(TextOf(editor, "ledCenaBezDph"), "826,45");
        Type(editor, "moPopis", "Servisní balíček");
        Click(editor, "cbOpakovanyVydaj");
        // The series starts today, 15 June 2026, and 15 August is excluded, which leaves the June
        // and July rows expected below.
        setDate(editor, "dtpOpakovatDo", {2026, 8, 15});
        Click(editor, "btVybrat1");
        Snapshot(editor, "expense-series");
        Click(editor, "btOk");
    });
    EXPECT_TRUE(expenses_.create(vehicle_));
    EXPECT_THAT(rows("SELECT datum, cena, cena_bez_dph, sazba_dph, zivotnost, oid, dokument1_nazev FROM vydaje"),
                ElementsAre("2026-06-15|1000.00|826.45|21|0|1|smlouva.pdf", "2026-07-15|1000.00|826.45|21|0|1|null"));
}

TEST_F(ExpenseEditorTest, APastedAmountKeepsItsValue) {
    settings::VatPayer.set(true);
    TfmVydajeEdit editor(nullptr, db_, {.vehicleId = vehicle_});
    for (const char* name : {"ledCena", "ledCenaBezDph"}) {
        auto& field = Find<QLineEdit>(editor, name);
        // A lone point before two digits is a decimal separator, but before three digits it groups
        // thousands, so 12.500 becomes 12500. With both signs present the last one separates the
        // decimals. Letters are dropped, as is the text after the amount.
        for (const auto& [pasted, kept] : {std::pair{"12.50", "12,50"},
                                           {"12.500", "12500"},
                                           {"1.234,-", "1234,"},
                                           {"1,234.50", "1234,50"},
                                           {"12,50 Kč vč. DPH", "12,50"},
                                           {"12a,5", "12,5"}}) {
            field.clear();
            // Unlike setText, insert() adds at the cursor and has the result validated, as a paste
            // would.
            field.insert(pasted);
            EXPECT_EQ(field.text(), kept) << pasted;
        }
        field.setText("1234");
        // With the cursor after the 1, the first point becomes the comma and the second is
        // rejected, although three digits follow as in a grouped number.
        field.setCursorPosition(1);
        QTest::keyClicks(&field, "..");
        EXPECT_EQ(field.text(), "1,234") << "A typed point is always the separator";
    }
}

TEST_F(ExpenseEditorTest, RefusesBadInputAndWritesNothing) {
    settings::VatPayer.set(true);
    // The decommissioning date is what limits the series further down.
    execute("UPDATE auta SET vyrazeno = 1, datum_vyrazeni = '2026-07-01'");
    user_.willChoose(path("gone.pdf"));
    user_.willUse<TfmVydajeEdit>([this](TfmVydajeEdit& editor) {
        EXPECT_EQ(refusal(editor), lng::Dialogs("dlgEEAmount").text());
        EXPECT_EQ(TextOf(editor, "ledCena") + ' ' + TextOf(editor, "ledZivotnost"), "0 0") << "What was taken for 0";
        Type(editor, "ledCena", "100");
        // A net amount above the gross one is no valid split; 90 of 100 passes.
        Type(editor, "ledCenaBezDph", "120");
        EXPECT_EQ(refusal(editor), lng::Dialogs("dlgInvalidVatSplit").text());
        Type(editor, "ledCenaBezDph", "90");
        Click(editor, "cbOpakovanyVydaj");
        EXPECT_TRUE(refusal(editor).contains("01.07.2026")) << "The series ends after the decommissioning";
        // A series that ends on the day it starts would hold no date, as the end is excluded.
        setDate(editor, "dtpOpakovatDo", Today());
        EXPECT_EQ(refusal(editor), lng::Dialogs("dlgEEBadRecurrentUntilDate").text());
        // Turns the repetition off again, so that the missing file is the only thing left to
        // refuse.
        Click(editor, "cbOpakovanyVydaj");
        Click(editor, "btVybrat1");
        EXPECT_TRUE(refusal(editor).endsWith("gone.pdf"));
    });
    EXPECT_FALSE(expenses_.create(vehicle_));
    EXPECT_EQ(count("vydaje"), 0);
}

TEST_F(ExpenseEditorTest, AnEditKeepsNoCategoryAndRefusesAVanishedDocument) {
    settings::VatPayer.set(true);
    // Starts without category and VAT rate. The new amount of 242 then gets the 21 % split, 200
    // net, while the category stays null.
    const int id = addExpense(vehicle_, {2026, 2, 1}, 121,
                              {{"typ", {}}, {"sazba_dph", {}}, {"dokument1", "old"}, {"dokument1_nazev", "a.pdf"}});
    user_.willUse<TfmVydajeEdit>([](TfmVydajeEdit& editor) {
        Type(editor, "ledCena", "242");
        Click(editor, "btOk");
    });
    EXPECT_TRUE(expenses_.edit(id));

    user_.willChoose(path("gone.pdf"));
    user_.willUse<TfmVydajeEdit>([this](TfmVydajeEdit& editor) {
        Type(editor, "ledCena", "363");
        Click(editor, "btVybrat1");
        EXPECT_TRUE(refusal(editor).endsWith("gone.pdf"));
        // The refused OK left the editor open, so it has to be cancelled; the row keeps 242 and
        // its old document.
        Click(editor, "btStorno");
    });
    EXPECT_FALSE(expenses_.edit(id));
    EXPECT_THAT(rows("SELECT typ, cena, cena_bez_dph, sazba_dph, dokument1_nazev, dokument1 FROM vydaje"),
                ElementsAre("null|242.00|200.00|21|a.pdf|old"));
}

TEST_F(ExpenseEditorTest, ANewExpenseCopiesAllButDateSeriesAndDocument) {
    const int model =
        addExpense(vehicle_, {2025, 1, 1}, 121,
                   {{"popis", "Olej"}, {"typ", service_}, {"zivotnost", 12}, {"oid", 3}, {"dokument1_nazev", "a.pdf"}});
    // The first seed copies the model, the second starts empty with no category.
    for (const RecordSeed& seed : {RecordSeed{model}, RecordSeed{.categoryId = 0}}) {
        user_.willUse<TfmVydajeEdit>([&](TfmVydajeEdit& editor) {
            // The copy brings its amount along, but an empty editor would be refused without one.
            if (seed.copyOfId == 0)
                Type(editor, "ledCena", "5.5");
            Click(editor, "btOk");
        });
        expenses_.create(vehicle_, seed);
    }
    EXPECT_THAT(
        rows("SELECT popis, cena, cena_bez_dph, sazba_dph, typ, zivotnost, oid, dokument1_nazev FROM vydaje "
             "WHERE datum = '2026-06-15' ORDER BY id"),
        ElementsAre(QString("Olej|121.00|121.00|0|%1|12|null|null").arg(service_), "|5.50|5.50|0|null|0|null|null"));
}

TEST_F(ExpenseEditorTest, ChangesOneRowOrTheWholeSeries) {
    const int id = addSeries();
    // Only the middle row has a document, so only there can a document description be stored.
    execute("UPDATE vydaje SET dokument1 = 'x', dokument1_nazev = 'a.pdf' WHERE id = :id", {{"id", id}});
    const auto edit = [&](const QString& amount, SeriesAnswer answer) {
        user_.willAnswer(answer);
        user_.willUse<TfmVydajeEdit>([&](TfmVydajeEdit& editor) {
            Type(editor, "ledCena", amount);
            Type(editor, "ledPopisDokumentu1", "for " + amount);
            setDate(editor, "dtpDatum", {2026, 2, 20});
            Click(editor, "btOk");
        });
        expenses_.edit(id);
        return rows("SELECT EXTRACT(DAY FROM datum), cena, dokument1_popis FROM vydaje WHERE oid = 7 ORDER BY id");
    };
    // With All, the amount reaches three rows, but the new date and the document description do
    // not spread. With OnlyThis, the date moves too, and the row still stays in its series.
    EXPECT_THAT(edit("1", Cancel), ElementsAre("10|100.00|null", "10|100.00|null", "10|100.00|null"));
    EXPECT_THAT(edit("2", All), ElementsAre("10|2.00|null", "10|2.00|for 2", "10|2.00|null"));
    EXPECT_THAT(edit("3", OnlyThis), ElementsAre("10|2.00|null", "20|3.00|for 3", "10|2.00|null"));

    // Closing January locks just the first row, yet that is enough to refuse a change of the whole
    // series.
    closeUntil({2026, 1, 31});
    EXPECT_THAT(edit("4", All), ElementsAre("10|2.00|null", "20|3.00|for 3", "10|2.00|null"));
    EXPECT_TRUE(user_.takeMessages().back().contains("31.01.2026"));
}

TEST_F(ExpenseEditorTest, ANonPayersChangedAmountTakesNoVatInEveryRowItReaches) {
    const int id = addSeries();
    user_.willAnswer(All);
    user_.willUse<TfmVydajeEdit>([](TfmVydajeEdit& editor) {
        Type(editor, "ledCena", "110");
        Click(editor, "btOk");
    });
    expenses_.edit(id);
    EXPECT_THAT(rows("SELECT cena, cena_bez_dph, sazba_dph FROM vydaje ORDER BY id"),
                ElementsAre("110.00|110.00|0", "110.00|110.00|0", "110.00|110.00|0"));
}

TEST_F(ExpenseEditorTest, ANonPayersUnchangedSaveOfASeriesKeepsTheSplitOnlyOfTheRowsWhoseAmountStays) {
    // The first row was once changed alone, at another amount with a split of its own.
    const int id = addSeries();
    // 82.64 is 100 / 1.21, a split left from a time as VAT payer.
    execute("UPDATE vydaje SET cena_bez_dph = 82.64, sazba_dph = 21 WHERE oid = 7");
    execute("UPDATE vydaje SET cena = 242, cena_bez_dph = 200 WHERE datum = '2026-01-10'");
    user_.willAnswer(All);
    user_.willUse<TfmVydajeEdit>([](TfmVydajeEdit& editor) { Click(editor, "btOk"); });
    expenses_.edit(id);
    // The edited row's 100 replaces the 242 of the first row, which therefore loses its split. The
    // other two keep 100 and with it their 82.64 net.
    EXPECT_THAT(rows("SELECT cena, cena_bez_dph, sazba_dph FROM vydaje ORDER BY id"),
                ElementsAre("100.00|100.00|0", "100.00|82.64|21", "100.00|82.64|21"));
}

TEST_F(ExpenseEditorTest, DeletesASeriesWholeOrNotAtAllAndUnlinksRepairs) {
    const int id = addSeries();
    const int other = addExpense(vehicle_, {2026, 5, 1}, 50);
    // The repair points to one expense outside the series and to one inside it, so both outcomes
    // show in a single row.
    addRow("opravy", {{"aid", vehicle_}, {"vid", other}, {"vid3", id + 1}});
    const auto removeSeries = [&] {
        // Two questions come in this order: whether to delete, then how much of the series.
        user_.willAnswerYes();
        user_.willAnswer(All);
        return expenses_.remove(id);
    };
    closeUntil({2026, 1, 31});
    EXPECT_FALSE(removeSeries());
    EXPECT_TRUE(user_.takeMessages().back().contains("31.01.2026"));
    EXPECT_EQ(count("vydaje"), 4);

    // An empty date reopens all periods.
    closeUntil({});
    EXPECT_TRUE(removeSeries());
    EXPECT_EQ(count("vydaje"), 1);
    EXPECT_THAT(rows("SELECT vid, vid3 FROM opravy"), ElementsAre(QString("%1|null").arg(other)));
}

TEST_F(ExpenseEditorTest, AddsAMissingDocumentColumnAndAsksForACategory) {
    execute("ALTER TABLE vydaje DROP dokument1_popis");
    execute("DELETE FROM typy_vydaju");
    EXPECT_FALSE(expenses_.create(vehicle_));
    EXPECT_TRUE(user_.takeMessages().value(0).contains("Manage categories"));
    // The query names the dropped column, so it can count only once the column is back.
    EXPECT_EQ(count("vydaje WHERE dokument1_popis IS NULL"), 0);
}

} // namespace
} // namespace karvon::test
