/*
 * Runs the whole export into real files and reads them back, as PDF text, workbook cells and
 * unpacked archives, to prove that every output shows the same figures. Most tests start from the
 * year laid down by addYear(), so their expected numbers can be derived from those few rows. The
 * later tests cover naming, progress and failures, and they point TMPDIR at a folder of their own
 * to see that no temporary files remain. Reports are also built directly as HTML where only their
 * wording matters.
 */
#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/process.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "statistics/tax/pdf_reports.h"
#include "support/environment.h"
#include "support/readers.h"
#include "support/small_disk.h"
#include "tax_test.h"

#include <QDir>

namespace karvon::tax {
namespace {

using test::SetEnvironment;
using testing::ElementsAre;
using testing::IsEmpty;

class TaxPack : public TaxTest {
protected:
    /// 203 business and 122 private kilometres; fuel for 3,620, of that 1,200 abroad; expenses of 1,210.
    void addYear() {
        // Rates are chosen so that rounding shows. Trip one costs 1160 + 358 + 148 + 40.50 =
        // 1706.50, rounded up to 1707; trip two costs 17.40 + 6.67 = 24.07, rounded up to 25.
        // Together they make 1732, where rounding the sum once would give 1731.
        addTrip(car_, QDate(2025, 1, 10), 1000, 1200, ownCar(5.8, 35.8, {{"stravne", 148}, {"vedlejsi_vydaje", 40.5}}));
        addTrip(car_, QDate(2025, 1, 11), 1200, 1203, ownCar(5.8, 44.5));
        addTrip(car_, QDate(2025, 1, 12), 1203, 1325, {{"typ_jizdy", 0}});
        // The odometer is replaced during this trip, so 1325 to 10 counts as 0 km. The year stays
        // at 325 km, of which 203 are business, or 62.46 %.
        addTrip(car_, QDate(2025, 2, 1), 1325, 10, {{"typ_jizdy", 0}});
        addExchange(car_, {2025, 2, 1}, 1330, 0);
        addRefuelling(car_, {2025, 1, 10}, 1000, 60.5);
        addRefuelling(car_, {2025, 1, 12}, 1300, 30, paidInEuros(20));
        addExpense(car_, {2025, 5, 1}, 1210);
    }

    // Joins the two without a separator, so outputFolder must end with a slash wherever this is
    // used.
    QString output(const QString& name) const { return options_.outputFolder + name; }
    // Folders are listed as well as files, so a temporary folder left behind is noticed even when
    // it is empty.
    QStringList filesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

// Runs of white space and line breaks become single spaces first, so a table row that the PDF
// spreads over several lines can be matched as one string.
void ExpectTexts(QString text, const QStringList& expected) {
    text = text.simplified();
    for (const QString& part : expected)
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << " is not in " << qPrintable(text);
}

// Checks the formula and the value stored with it, since a wrong formula can sit beside a right
// value. An empty formula means that the cell must hold a plain number.
void ExpectCell(const test::SheetContent& sheet, const QString& name, const QString& formula, double value) {
    EXPECT_EQ(sheet[name].formula, formula) << qPrintable(name);
    EXPECT_DOUBLE_EQ(sheet[name].number(), value) << qPrintable(name);
}

TEST_F(TaxPack, ReportsAndWorkbookAgreeToTheCent) {
    addYear();
    options_.taxpayer.vatPayer = true;
    options_.fuelMode = FuelCostMode::Proportional;
    const TTaxExportResult result = runExport();
    // Four PDF reports and one workbook.
    ASSERT_EQ(result.files.size(), 5);
    EXPECT_EQ(ResultMessage(result).severity, Severity::Warning) << "Foreign VAT was left out";

    const QString logbook = test::PdfText(output("Kniha_jizd_1AB_2345_2025.pdf"));
    ExpectTexts(logbook, {"Logbook (CZ)", "Kůň & ľad s.r.o.", "Škoda <Octavia>", "Total (4) 325", "203 km (62,46 %)",
                          "01.02.2025: 1 330 -> 0 km", "Driver's signature"});
    EXPECT_FALSE(logbook.contains("SK2020"));
    // Foreign fuel counts as a cost without its VAT: the net 3000 at 62.46 % gives 1873.85. Only
    // the domestic VAT of 420 is claimed, at the share rounded up to 63 %, which gives 264.60.
    ExpectTexts(test::PdfText(output("Prehled_PHM_1AB_2345_2025.pdf")),
                {"3 000,00 Kč – 620,00 Kč 3 620,00 Kč", "48,00 EUR × 25", "Total 2 000,00 Kč 420,00 Kč 2 420,00 Kč",
                 "(62,46 %) 1 873,85 Kč", "(63,00 %) 264,60 Kč"});
    ExpectTexts(test::PdfText(output("Cestovni_nahrady_1AB_2345_2025.pdf")),
                {"Total to pay (2) 203 – 1 177,40 Kč – – 364,67 Kč 148,00 Kč 40,50 Kč 1,43 Kč 1 732,00 Kč"});
    ExpectTexts(test::PdfText(output("Provozni_vydaje_1AB_2345_2025.pdf")),
                {"1 000,00 Kč – 210,00 Kč 1 210,00 Kč", "(62,46 %) 624,62 Kč", "(63,00 %) 132,30 Kč"});

    const auto sheets = test::ReadWorkbook(output("Podklady_FU_1AB_2345_2025.xlsx"));
    ASSERT_EQ(sheets.size(), 4);
    const auto &trips = sheets[0], &fuel = sheets[1], &travel = sheets[2], &expenses = sheets[3];
    EXPECT_EQ(trips["B2"].text(), "Kůň & ľad s.r.o. | Company ID: 12345678");
    ExpectCell(trips, "J7", "I7-H7", 200);
    ExpectCell(trips, "J10", "", 0); // The formula would give a negative distance.
    ExpectCell(trips, "J11", "SUM(J7:J10)", 325);
    EXPECT_TRUE(fuel.mergedRanges.contains("B2:O2"));
    ExpectCell(fuel, "F9", "IF(E9>0,J9/E9,0)", 40);
    ExpectCell(fuel, "I9", "SUM(I7:I8)", 620);
    ExpectCell(fuel, "D14", "SUM(D13:D13)", 2420);
    ExpectCell(fuel, "B21", "", 1873.85);
    ExpectCell(fuel, "B22", "", 264.6);
    ExpectCell(travel, "M7", "ROUND((H7/100)*L7*K7,2)", 358);
    // Three kilometres at 5 l/100 km and 44.50 cost 6.675, which the reports round to 6.67 and a
    // spreadsheet to 6.68. The plain value keeps the two in agreement.
    ExpectCell(travel, "M8", "", 6.67); // The formula would give 6.68.
    ExpectCell(travel, "Q9", "SUM(Q7:Q8)", 1732);
    ExpectCell(expenses, "F7", "G7-D7", 210);
    EXPECT_EQ(expenses["G8"].numberFormat, "#,##0.00 \"Kč\"");
}

TEST_F(TaxPack, ASlovakNonPayerGetsNoVatAndItsOwnRules) {
    addYear();
    settings::Currency.set("€");
    options_.taxpayer.jurisdiction = Jurisdiction::SK;
    options_.fuelMode = FuelCostMode::FlatRate;
    const QString fuel = BuildFuelHtml(dataset(), options_);
    // 80 % of the full 3620, foreign VAT included, because a non-payer cannot reclaim any of it.
    ExpectTexts(fuel, {"SK2020", "2 896,00 €"});
    EXPECT_FALSE(fuel.contains("VAT summary"));
    ExpectTexts(BuildTravelHtml(dataset(), options_), {">5,800<", "nearest cent"});

    options_.makePdf = false;
    const auto sheets = test::ReadWorkbook(runExport().files.value(0));
    // Without the VAT columns the total moves from column J to G.
    ExpectCell(sheets.at(1), "G9", "SUM(G7:G8)", 3620);
    ExpectCell(sheets.at(1), "B15", "", 2896);
    EXPECT_EQ(sheets.at(2)["I7"].numberFormat, "#,##0.000");
}

TEST_F(TaxPack, FiguresLeftInKilometresAreNotCalledMiles) {
    addYear();
    settings::DistanceUnit.set("mi");
    UseConsumptionUnit(ConsumptionUnit::MpgUk);
    // The 325 km driven are shown as 201.95 miles, while odometer readings keep their own unit and
    // are labelled km.
    ExpectTexts(BuildLogbookHtml(dataset(), options_), {"Driven (mi)", "201,95 mi", "1 000 km", "-&gt; 0 km"});
    // Allowances are calculated from rates per kilometre, and the workbook multiplies this column
    // in its formulas, so it stays in kilometres.
    ExpectTexts(BuildTravelHtml(dataset(), options_), {"Driven (km)"});
    options_.makePdf = false;
    const auto sheets = test::ReadWorkbook(runExport().files.value(0));
    EXPECT_EQ(sheets.at(0)["J6"].text(), "Driven (km)");
    EXPECT_EQ(sheets.at(2)["H6"].text(), "Driven (km)");
    // Converted consumptions are stored as the reports print them.
    EXPECT_DOUBLE_EQ(sheets.at(0)["E16"].number(), 28.25);
    // Imperial mpg is about 282.48 divided by l/100 km, so 5 l gives 56.496, stored as 56.5.
    EXPECT_DOUBLE_EQ(sheets.at(1)["D12"].number(), 56.5);
}

TEST_F(TaxPack, AnEmptyPeriodSaysSo) {
    for (const auto build : {BuildLogbookHtml, BuildFuelHtml, BuildTravelHtml, BuildExpensesHtml})
        ExpectTexts(build(dataset(), options_), {"no records"});
    options_.makePdf = false;
    const auto sheets = test::ReadWorkbook(runExport().files.value(0));
    EXPECT_EQ(sheets.at(0)["J7"].value, 0);
    EXPECT_EQ(sheets.at(0)["B10"].text(), "---");
    // With no rows the total moves up to row 7, where the data would begin, so there is no range
    // left to sum.
    EXPECT_EQ(sheets.at(2)["Q7"].formula, "");
}

TEST_F(TaxPack, PacksEachVehicleUnderItsOwnNameAndLeavesNothingBehind) {
    // This plate differs from the car's only in case, and the two file names would clash where
    // case is ignored. The twin therefore gets its id added to the name.
    const int twin = addVehicle("Twin", {{"spz", "1ab 2345"}});
    const int trailer = addVehicle("Van [north]", {{"spz", ""}, {"typ_vozidla", 8}});
    // The unknown id 999 is passed over without failing the export or leaving a file. The trailer
    // has no plate, so its name is used, without the brackets.
    options_.vehicleIds = {car_, twin, 999, trailer};
    options_.makePdf = false;
    options_.makeZip = true;
    EnsureFolder(path("tmp"));
    const auto temporary = SetEnvironment("TMPDIR", path("tmp"));

    QList<int> progress;
    const TTaxExportResult result =
        TTaxReportExporter::exportReport(db_, options_, [&](const QString&, int percent) { progress << percent; });
    EXPECT_THAT(filesIn(options_.outputFolder), ElementsAre("Podklady_FU_2025_20260615_120000.zip"));
    EXPECT_THAT(filesIn(path("tmp")), IsEmpty());
    // Only neighbouring repeats are dropped, so a progress that jumped back would still show up in
    // the list below.
    progress.erase(std::unique(progress.begin(), progress.end()), progress.end());
    EXPECT_THAT(progress, ElementsAre(0, 4, 26, 68, 92, 100));

    ASSERT_TRUE(RunProcess("python3", {"-m", "zipfile", "-e", result.zipFile, path("unpacked")}).succeeded());
    EXPECT_THAT(filesIn(path("unpacked")),
                testing::UnorderedElementsAre("Podklady_FU_1AB_2345_2025.xlsx", "Podklady_FU_Van_north_2025.xlsx",
                                              QString("Podklady_FU_1ab_2345_%1_2025.xlsx").arg(twin)));
    EXPECT_EQ(test::ReadWorkbook(path("unpacked/Podklady_FU_Van_north_2025.xlsx")).size(), 1);
}

TEST_F(TaxPack, FailuresComeWithTheirReason) {
    EnsureFolder(path("tmp"));
    const auto temporary = SetEnvironment("TMPDIR", path("tmp"));
    // An empty folder as PATH hides every browser, so the PDFs cannot be made while the workbook
    // still can.
    const auto noBrowser = SetEnvironment("PATH", path("tmp"));
    const auto expectFailure = [&](const QStringList& texts) {
        const Problem message = ResultMessage(runExport());
        EXPECT_EQ(message.severity, Severity::Error);
        ExpectTexts(message.message, texts);
        EXPECT_THAT(filesIn(path("tmp")), IsEmpty());
    };
    EXPECT_EQ(ResultMessage(runExport()).severity, Severity::Warning) << "The workbook needs no browser";

    options_.periodLabel = "blocked";
    // A folder in the place of the file blocks writing even for root, whom file permissions would
    // not stop.
    EnsureFolder(output("Podklady_FU_1AB_2345_blocked.xlsx"));
    expectFailure({"Chromium", "workbook could not be created", "blocked.xlsx could not be written (Is a directory)."});

    options_.makeZip = true;
    EnsureFolder(output("Podklady_FU_blocked_20260615_120000.zip"));
    expectFailure({"file could not be created", "120000.zip could not be written (Is a directory)."});

    options_.outputFolder = "/proc";
    // Failures so far came back as a message in the result. An output folder that cannot be used
    // at all ends the export with an exception instead.
    EXPECT_THROW(runExport(), FileError);
}

// The pack's parts are written into the temporary folder first, the pack then into its own folder.
TEST_F(TaxPack, AFullDiskIsNamedWhereverItIs) {
    options_.makePdf = false;
    options_.makeZip = true;
    const QString noSpace = "There is not enough space in ";
    // This branch runs only in the second process started at the end of this test, where the
    // temporary folder is already full. It checks that case and returns, so it does not start yet
    // another process.
    if (const QString temporary = test::FullTemporaryFolder(); !temporary.isEmpty()) {
        const auto full = SetEnvironment("TMPDIR", temporary);
        ExpectTexts(ResultMessage(runExport()).message, {noSpace + temporary});
        EXPECT_THAT(filesIn(options_.outputFolder), IsEmpty());
        return;
    }
    const test::SmallDisk disk;
    KARVON_NEED_SMALL_DISK(disk);
    // Both folders are made before the disk is filled, since creating them afterwards could itself
    // fail for lack of space.
    const QString temporary = disk.folder("temporary");
    options_.outputFolder = disk.folder("pack");
    disk.fill();
    ExpectTexts(ResultMessage(runExport()).message, {noSpace + options_.outputFolder});
    EXPECT_EQ(filesIn(options_.outputFolder), QStringList());

    const auto [exitCode, output] = disk.rerunWithTemporaryFolder(temporary);
    EXPECT_EQ(exitCode, 0) << qPrintable(output);
    // The exit code alone is not enough: GoogleTest also returns 0 when no test matched or the
    // test was skipped.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << qPrintable(output);
}

} // namespace
} // namespace karvon::tax
