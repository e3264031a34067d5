/*
 * Feeds small CSV files to the expense and income import and checks how rows are completed,
 * matched, classified and stored. Some tests call the importer alone, which reads a file into rows
 * with a status; others go through the dialog, which is scripted before importCsv opens it. An
 * import stores its rows together, so a failure or a cancellation has to leave none behind. The
 * last test bounds the memory used while a file is compared with stored records.
 */
#include "finances/finances_test.h"
#include "finances/ui/import_dialog.h"
#include "foundation/common/files.h"
#include "support/heap.h"

#include <QFileInfo>

namespace karvon::test {
namespace {

using enum ImportStatus;

class FinanceImportTest : public FinancesTest {
protected:
    QString file(const QStringList& lines) {
        // Each call overwrites the same file, so a test can hold only one at a time.
        WriteFile(path("import.csv"), lines.join("\r\n").toUtf8());
        return path("import.csv");
    }

    /// One member of each row of a file.
    template <typename Member>
    auto parse(const QStringList& lines, Member member, int defaultVehicle = 0) {
        TFinanceCsvImporter importer(db_, FinanceKind::Expenses);
        // Set before loading, as it decides the vehicle of rows that match none.
        importer.defaultVehicleId = defaultVehicle;
        EXPECT_EQ(importer.loadFile(file(lines)), std::nullopt);
        const auto value = [&](const TFinanceImportRow& row) {
            // Allows a method of the importer that takes a row, such as vehicleNameOf, as well as
            // a member of the row or a lambda.
            if constexpr (std::is_invocable_v<Member, const TFinanceCsvImporter&, const TFinanceImportRow&>)
                return std::invoke(member, importer, row);
            else
                return std::invoke(member, row);
        };
        // Decayed to hold copies, since the rows die with the importer when this method returns.
        std::vector<std::decay_t<std::invoke_result_t<decltype(value), const TFinanceImportRow&>>> values;
        for (const TFinanceImportRow& row : importer.rows())
            values.push_back(value(row));
        return values;
    }
};

TEST_F(FinanceImportTest, CompletesTheVatSplit) {
    const QStringList lines{"Datum;Cena bez DPH;Cena s DPH;Sazba",
                            "1.2.2026;100;121",
                            "1.2.2026;100;110,02",
                            "1.2.2026;100;118",
                            "1.2.2026;100;100",
                            "1.2.2026;;112;12 %",
                            "1.2.2026;100;"};
    const auto split = [](const TFinanceImportRow& row) {
        return QString("%1 %2 %3").arg(row.gross).arg(row.net).arg(row.vatRate);
    };
    // Without VAT the lone net amount is taken as the whole price, so net and gross are both 100
    // and the rate is 0.
    EXPECT_EQ(parse(lines, split).back(), "100 100 0");
    settings::VatPayer.set(true);
    // The rate follows from the two amounts and allows for rounding: 110.02 over 100 still means
    // 10 %. A given 12 % turns 112 into 100 net, and a net amount alone gets 21 %.
    EXPECT_THAT(parse(lines, split),
                ElementsAre("121 100 21", "110.02 100 10", "118 100 18", "100 100 0", "112 100 12", "121 100 21"));
}

TEST_F(FinanceImportTest, MatchesVehiclesAndCategories) {
    // The empty plates force a match by name.
    addVehicle("Blue van", {{"spz", ""}});
    addVehicle("Blue van XL", {{"spz", ""}});
    const QStringList lines{"RZ;Druh", " 1ab-2345 ;pojisteni", "Blue van XL;Servis vozu", "our blue van;serv",
                            "Tatra;Jídlo"};
    // Plates match regardless of case, spaces and hyphens. A name may stand inside a longer text,
    // but Blue van XL must not end up with the shorter Blue van.
    EXPECT_THAT(parse(lines, &TFinanceCsvImporter::vehicleNameOf),
                ElementsAre("Octavia", "Blue van XL", "Blue van", ""));
    EXPECT_EQ(parse(lines, &TFinanceCsvImporter::vehicleNameOf, vehicle_).back(), "Octavia");
    // With no description column, the row takes the name of its matched category, found here
    // without accents, from a longer text or from its beginning.
    EXPECT_THAT(parse(lines, &TFinanceImportRow::description), ElementsAre("Pojištění", "Servis", "Servis", ""));
}

TEST_F(FinanceImportTest, GivesEachRowItsStatus) {
    settings::VatPayer.set(true);
    closeUntil({2025, 12, 31});
    // The stored text differs in case and spaces, which must not hide the duplicate.
    addExpenseOf({2026, 2, 1}, 100, " ČIŠTĚNÍ ", service_);
    const QStringList lines{"Datum;Popis;Částka;Základ;SPZ",
                            "1.2.2026;čištění;100,50;;1AB2345",
                            "1.2.2026;čištění;100,51;;1AB2345",
                            "31.12.2025;a;5;;1AB2345",
                            "1.2.2026;a;5;;9ZZ9999",
                            "1.1.1950;a;5;;1AB2345",
                            "1.2.2026;a;-5;;1AB2345",
                            "1.2.2026;a;5;6;1AB2345"};
    // An amount 0.50 away from the stored 100 is still a duplicate, 0.51 is not. The closing day
    // itself is locked. The last row fails because its net 6 exceeds its gross 5.
    EXPECT_THAT(parse(lines, &ImportRow::status), ElementsAre(Duplicate, Ok, Locked, Unmatched, Error, Error, Error));
}

TEST_F(FinanceImportTest, ImportsIncomesWithTheChosenVehicleAndCategory) {
    const int fabia = addVehicle("Fabia", {{"spz", ""}});
    user_.willChoose(file({"Date,Note,Amount", "2026-02-01,Brno,150.5", "", "2026-02-02,,80", "never,Praha,90"}));
    user_.willUse<TfmFinanceCsvImport>([](TfmFinanceCsvImport& dialog) {
        Choose(dialog, "cboKategorie", "Spolujízda");
        Click(dialog, "btnVybratSoubor");
        Click(dialog, "btnMapovani");
        // The empty line makes no row, so index 1 is the income of 80.
        Find<RecordGrid<int>>(dialog, "vstRadky").selectRow(1);
        Choose(dialog, "cboVozidlo", "Fabia");
        Click(dialog, "btnPriradit");
        Snapshot(dialog, "incomes-import");
        // The row dated "never" counts among the three but is not selected, and 150.50 + 80 makes
        // the total.
        EXPECT_EQ(TextOf(dialog, "lblSouhrn"), "Selected rows: 2 of 3, total 230,50\u00a0Kč");
        Click(dialog, "btnImportovat");
    });
    EXPECT_TRUE(FinanceCommands(nullptr, db_, FinanceKind::Incomes).importCsv(vehicle_));
    // The second row had no note and is stored under the name of the chosen category.
    EXPECT_THAT(rows("SELECT aid, popis, cena FROM prijmy ORDER BY id"),
                ElementsAre(QString("%1|Brno|150.50").arg(vehicle_), QString("%1|Spolujízda|80.00").arg(fabia)));
}

// Only what the editors would store is ready: no misread year far ahead, and amounts that round to something and
// fit their columns. An amount in the home currency of an income has no split.
TEST_F(FinanceImportTest, MarksRowsThatTheEditorWouldRefuseAsInvalid) {
    settings::VatPayer.set(true);
    const QStringList lines{"Datum;Popis;Částka;Základ;Sazba",
                            "15.6.2027;a;121;;",
                            "16.6.2027;a;121;;",
                            "1.1.99;a;121;;",
                            "1.2.2026;a;0,004;;",
                            "1.2.2026;a;1e308;;",
                            "1.2.2026;a;21474836,48;;0",
                            "1.2.2026;a;121;;40000"};
    // With today at 15 June 2026, one year ahead is just allowed and a day more is not. 0,004
    // rounds to nothing, and 21474836,48 makes 2147483648 cents, one more than a signed 32-bit
    // integer holds.
    EXPECT_THAT(parse(lines, &ImportRow::status, vehicle_), ElementsAre(Ok, Error, Error, Error, Error, Error, Error));
}

TEST_F(FinanceImportTest, ARowThatCannotBeStoredUndoesTheWholeImport) {
    const int fabia = addVehicle("Fabia", {{"spz", "2CD 6789"}});
    user_.willChoose(file({"Datum;Částka;SPZ", "1.2.2026;5;1AB2345", "2.2.2026;7;2CD6789"}));
    user_.willUse<TfmFinanceCsvImport>([&](TfmFinanceCsvImport& dialog) {
        Click(dialog, "btnVybratSoubor");
        // The second row's vehicle goes while the rows are shown, so that its insert fails.
        execute("DELETE FROM auta WHERE id = " + QString::number(fabia));
        Click(dialog, "btnImportovat");
        EXPECT_TRUE(user_.takeMessages().value(0).startsWith(lng::Dialogs("CantSaveData").text()));
    });
    EXPECT_FALSE(expenses_.importCsv(vehicle_));
    // The first row was fine on its own, so an empty table shows that it was taken back.
    EXPECT_EQ(count("vydaje"), 0);
}

// Cancelled while it stores, the import takes back the rows stored so far, says so, and keeps the rows for another try.
TEST_F(FinanceImportTest, AStoreCanBeCancelledAndStoresNothing) {
    user_.willChoose(file({"Datum;Částka;SPZ", "1.2.2026;5;1AB2345", "2.2.2026;7;1AB2345", "3.2.2026;9;1AB2345"}));
    user_.willUse<TfmFinanceCsvImport>([&](TfmFinanceCsvImport& dialog) {
        Click(dialog, "btnVybratSoubor");
        // Has to be armed before the import starts; the notice it waits for appears when one of
        // three rows is stored.
        CancelTheNextWaitNotice(lng::Dialogs("dlgFCIStoredRows").format(1, 3));
        Click(dialog, "btnImportovat");
        EXPECT_EQ(user_.takeMessages(), QStringList{lng::Dialogs("dlgFCIImportCancelled").text()});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(count("vydaje"), 0);
        EXPECT_EQ(Find<RecordGrid<int>>(dialog, "vstRadky").rows().size(), 3U);
        // No cancellation is armed this time, so the same rows go in. Exactly three records below
        // show that nothing was left from the first try.
        Click(dialog, "btnImportovat");
    });
    EXPECT_TRUE(expenses_.importCsv(vehicle_));
    EXPECT_EQ(count("vydaje"), 3);
}

/// A bank statement of the vehicle's expenses in a year, each line about as long as a bank's.
[[maybe_unused]] QStringList Statement(int year, int rows) {
    QStringList lines{"Datum;Popis;Částka;SPZ"};
    // Days stop at 28 to be valid in every month, and the running number keeps descriptions
    // distinct, so no row duplicates another. Row 30 of 2026 is dated 3.2.2026, with number 4030
    // and amount 130,30.
    for (int i = 0; i < rows; ++i) {
        lines << QString("%1.%2.%3;Platba kartou %4 Čerpací stanice Benzina %5;%6,%7;1AB2345")
                     .arg(1 + i % 28)
                     .arg(1 + i / 28 % 12)
                     .arg(year)
                     .arg(4000 + i)
                     .arg(i % 500)
                     .arg(100 + i % 900)
                     .arg(i % 100, 2, 10, QChar('0'));
    }
    return lines;
}

// Read again after its rows were stored, a statement is checked against the stored records of its own years only,
// each kept in a few bytes, so that its read stays within the bound of any other whatever the database holds.
TEST_F(FinanceImportTest, AReadAgainstStoredRecordsTakesAtMostFiveTimesTheFilesSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count";
#else
    constexpr int Rows = 12'000;
    // Stores three years although only one is read again, so that loading the other two as well
    // would show in the memory used. Each importer is gone before the measuring starts.
    for (const int year : {2024, 2025, 2026}) {
        TFinanceCsvImporter importer(db_, FinanceKind::Expenses);
        ASSERT_EQ(importer.loadFile(file(Statement(year, Rows))), std::nullopt);
        EXPECT_EQ(importer.importChecked().imported, Rows);
    }
    const QString statement = file(Statement(2026, Rows));
    const auto allocated = HeapInUse;
    const size_t bound = 5 * size_t(QFileInfo(statement).size());
    const size_t before = allocated();
    size_t peak = 0;
    TFinanceCsvImporter importer(db_, FinanceKind::Expenses);
    importer.setProgress([&](qsizetype done, qsizetype) {
        // Samples the heap every 500 rows, as memory that is freed before loading ends would not
        // show afterwards.
        if (done % 500 == 0)
            peak = std::max(peak, allocated());
    });
    ASSERT_EQ(importer.loadFile(statement), std::nullopt);
    EXPECT_LT(std::max(peak, allocated()) - before, bound);
    // Shows that the comparison with the stored records really took place, without which the
    // memory bound would mean little.
    EXPECT_TRUE(std::ranges::all_of(importer.rows(), [](const auto& row) { return row.status == Duplicate; }));
#endif
}

} // namespace
} // namespace karvon::test
