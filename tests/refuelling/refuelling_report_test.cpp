/*
 * Reports the same two refuellings as CSV, HTML, PDF, workbook and print, and reads the produced
 * files back. The fixture fills the database and the selection and loads the page without showing
 * it; each test then adjusts sorting, settings or checks before calling report(), because the
 * output follows the state of the page.
 */
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "refuelling/ui/refuelling_page.h"
#include "support/database_test.h"
#include "support/printing.h"
#include "support/readers.h"
#include "support/widgets.h"

namespace karvon {
namespace {

using report::Format;
using testing::HasSubstr;
using testing::Not;

class RefuellingLog : public test::DatabaseTest {
protected:
    RefuellingLog() {
        // The numbers behind all the expected figures: 40 l and 55 l, 1100 km apart, so the second
        // row has 55 / 1100 x 100 = 5,00 and the first has no consumption.
        addRefuelling(vehicle_, {2026, 1, 5}, 10000, 40);
        addRefuelling(vehicle_, {2026, 2, 5}, 11100, 55,
                      {{"poznamky", "\"Žlutý\" <kanystr> & spol."}, {"mesto", "Plzeň"}, {"rid", addDriver()}});
        selection_.set({vehicle_, "[1AB 2345] Škoda"}, {2026});
        page_.ensureLoaded();
    }

    // Takes the file off the list of opened ones, so a second export in the same test cannot
    // return the first one's path. Empty if nothing was opened.
    QString exported(Format format) {
        page_.report(format);
        return user_.opened.isEmpty() ? QString() : user_.opened.takeLast().toLocalFile();
    }

    const int vehicle_ = addVehicle();
    Selection selection_;
    TfraTankovani page_{db_, selection_};
};

TEST_F(RefuellingLog, CsvFollowsTheOrderShown) {
    test::Find<GridView>(page_, "VSTS").setSort({1, Qt::DescendingOrder});
    settings::PriceDecimals.set(3);
    page_.report(Format::Csv);
    const QStringList lines =
        QString(ReadFile(ExportDir() + "Refuelling log of [1AB 2345] Škoda (15-06-2026 12-00-00).csv")).split("\r\n");
    EXPECT_EQ(lines.value(1), R"("11100";"05.02.2026";"55,00";"40,000";"2200,00";"5,00";"1)"
                              "\u00a0"
                              R"(100";"""Žlutý"" <kanystr> & spol.";"Jan Novák";"Plzeň")");
    EXPECT_EQ(lines.value(2), R"("10000";"05.01.2026";"40,00";"40,000";"1600,00";"---";"---";"";"";"")");
}

TEST_F(RefuellingLog, PagesMarkWhatTheCheckFound) {
    page_.checkVolumes();
    const std::string html = ReadFile(exported(Format::Html)).toStdString();
    // Only the 55 l exceeds the limit of 50 l, so its row is flagged and its volume is bold.
    EXPECT_THAT(
        html,
        HasSubstr(R"(<tr class="anomaly"><td class="num">11100</td><td>05.02.2026</td><td class="num"><strong>55,00)"));
    EXPECT_THAT(html, Not(HasSubstr("class=\"total-row\"")));

    const std::string pdf = test::PdfText(exported(Format::Pdf)).toStdString();
    EXPECT_THAT(pdf, HasSubstr("Škoda / Filtered list ("));
    EXPECT_THAT(pdf, HasSubstr("> 50 l"));
    // 40 + 55 = 95 l, 1600 + 2200 = 3800, and dashes for the columns that are not summed.
    EXPECT_THAT(pdf, HasSubstr("Total: 2 items 95,00 – 3800,00 – 1 100"));
}

TEST_F(RefuellingLog, WorkbookOfAVatPayerAddsUpInTheUnitsShown) {
    settings::VatPayer.set(true);
    UseConsumptionUnit(ConsumptionUnit::MpgUs);
    const test::SheetContent sheet = test::ReadWorkbook(exported(Format::Xlsx)).at(0);
    EXPECT_EQ(sheet["G6"].text(), "---");
    // 5 l/100 km is 235.215 / 5 = 47.04 miles per gallon.
    EXPECT_NEAR(sheet["G7"].number(), 47.04, 0.01);
    // Holds this closely only if the cells keep unrounded values: the rounded 14.53 x 151.42 would
    // give 2200.13.
    EXPECT_NEAR(sheet["C7"].number() * sheet["D7"].number(), sheet["E7"].number(), 0.001);
    EXPECT_EQ(sheet["J7"].text(), "Jan Novák");
    // For a VAT payer column F is an extra amount, which moves consumption to G and distance to H.
    EXPECT_EQ(sheet["F8"].formula, "SUM(F6:F7)");
    EXPECT_EQ(sheet["F8"].numberFormat, "#,##0.00 \"Kč\"");
    // 1100 km / 1.609344 = 683.51 miles.
    EXPECT_NEAR(sheet["H8"].number(), 683.51, 0.01);
    EXPECT_EQ(sheet["H8"].numberFormat, "#,##0.00");
    EXPECT_EQ(sheet["A10"].text(), "---");
}

TEST_F(RefuellingLog, ShiftOffersMorePrintColumns) {
    // Positions of the answers in the question that Shift brings up.
    constexpr int driverAndNote = 2;
    constexpr int cancel = 4;
    const auto printed = [this] {
        test::WillPrintTo(user_, path("log.pdf"));
        page_.report(Format::Print);
        return test::PdfText(path("log.pdf")).toStdString();
    };
    EXPECT_THAT(printed(), testing::AllOf(HasSubstr("Total: 2 items"), Not(HasSubstr("Novák"))));

    user_.heldKeys = Qt::ShiftModifier;
    user_.willAnswer(driverAndNote);
    EXPECT_THAT(printed(), HasSubstr("Jan Novák \"Žlutý\" <kanystr>"));
    user_.willAnswer(cancel);
    // Called directly and not through printed(), since a cancelled report must not reach a
    // printer.
    page_.report(Format::Print);
}

} // namespace
} // namespace karvon
