/*
 * Drives the export window as a user would, by clicking, choosing and typing into widgets found by
 * their object names, and checks what it suggests, asks, saves and reports. Answers and follow-up
 * windows are queued on user_ before the click that needs them, because the click runs the whole
 * export before it returns. Messages and opened folders are collected there too and are read
 * afterwards. The expected names and periods rest on a current time of 15 June 2026, 12:00.
 */
#include "foundation/common/settings/general.h"
#include "reconstruction/validation/ui/validation_dialog.h"
#include "statistics/tax/ui/export_dialog.h"
#include "statistics/tax/ui/period_box.h"
#include "support/desktop_opener.h"
#include "support/widgets.h"
#include "tax_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QProgressBar>

namespace karvon::tax {
namespace {

using namespace test;
using testing::ElementsAre;
using TaxDialog = TaxTest;

// Joins the ticked boxes in the fixed order of the list, without their three-letter prefix, so one
// string comparison covers both what is ticked and what is not.
QString Ticked(const QDialog& dialog) {
    QStringList ticked;
    for (const QString name : {"RepLogbook", "RepFuel", "RepTravel", "RepExpenses", "FmtZIP"}) {
        if (Find<QCheckBox>(dialog, "chk" + name).isChecked())
            ticked << name.mid(3);
    }
    return ticked.join(u' ');
}

TEST_F(TaxDialog, SuggestsReportsForTheTickedVehicles) {
    const int own = addVehicle("Fabia");
    const int paying = addVehicle("Kodiaq", {{"majitel", 3}});
    const int trailer = addVehicle("Trailer", {{"typ_vozidla", 8}});
    const int sold = addVehicle("Zafira", {{"vyrazeno", 1}});
    // The allowance on this trip is what adds Travel to the suggestion for a vehicle that would
    // otherwise get Logbook and Fuel.
    addTrip(paying, QDate(2026, 1, 5), 0, 10, {{"typ_nahrady", 2}});

    const std::pair<int, QString> cases[]{{own, "Logbook Travel ZIP"},
                                          {car_, "Logbook Fuel ZIP"},
                                          {paying, "Logbook Fuel Travel ZIP"},
                                          {trailer, "Expenses"},
                                          {sold, "Logbook Travel ZIP"}};
    for (const auto& [vehicle, expected] : cases)
        EXPECT_EQ(Ticked(TfmTaxExport(nullptr, db_, vehicle)), expected);

    TfmTaxExport dialog(nullptr, db_, trailer);
    Show(dialog);
    Click(dialog, "chkShowDecommissioned");
    EXPECT_EQ(Find<QListWidget>(dialog, "clbVehicles").count(), 5);
    // Showing retired vehicles refills the list, and the trailer's suggestion has to survive that.
    EXPECT_EQ(Ticked(dialog), "Expenses");
    Click(dialog, "btnSelectAll");
    EXPECT_EQ(Ticked(dialog), "Logbook Fuel Travel Expenses ZIP");
    Snapshot(dialog, "tax_export");
    Click(dialog, "btnSelectNone");
    Click(dialog, "btnExport");
    EXPECT_THAT(user_.takeMessages(), ElementsAre("Choose at least one vehicle."));
}

TEST_F(TaxDialog, OffersTheYearsOnRecordAndTheirParts) {
    // This expense is what puts 2024 on offer. It does not steer the parts of the year: the month
    // that comes up below is June, not May.
    addExpense(car_, {2024, 5, 1}, 100);
    TfmTaxExport dialog(nullptr, db_, car_);
    Show(dialog);
    const auto period = [&] { return dialog.findChild<PeriodBox*>()->getPeriod(); };
    EXPECT_EQ(period().label, "2026");
    Choose(dialog, "cboYear", "2024");
    Choose(dialog, "cboPeriodType", "Quarter");
    EXPECT_EQ(period().label, "2024_Q2");
    EXPECT_EQ(period().dates, (DateRange{{2024, 4, 1}, {2024, 6, 30}}));
    Choose(dialog, "cboPeriodType", "Month");
    EXPECT_EQ(period().label, "2024_06");
    Choose(dialog, "cboPeriodType", "Custom dates");
    EXPECT_EQ(period().label, "20260101-20260615");

    // The start now lies after the end, 15 June. The export has to stop with the same text that
    // the preflight box already shows.
    Find<QDateEdit>(dialog, "dtpDateFrom").setDate({2026, 7, 1});
    Click(dialog, "btnExport");
    EXPECT_THAT(user_.takeMessages(), ElementsAre(TextOf(dialog, "mmoPreflight")));
}

TEST_F(TaxDialog, AsksAboutProblemsAndOpensTheValidation) {
    const int second = addVehicle("Yeti");
    addTrip(car_, QDate(2026, 1, 5), 0, 10, {{"ucel_jizdy", ""}});
    addTrip(second, QDate(2026, 1, 5), 10, 10);
    TfmTaxExport dialog(nullptr, db_, car_);
    Show(dialog);
    Click(dialog, "btnSelectAll");
    const auto willValidate = [&](const QString& vehicle) {
        // The vehicle is captured by value because the handler runs during a later click, when the
        // temporary string passed to willValidate is gone.
        user_.willUse<TfmLogbookValidation>([vehicle](TfmLogbookValidation& validation) {
            EXPECT_TRUE(validation.findChild<QComboBox*>()->currentText().contains(vehicle));
        });
    };
    // Button 1 of the question leads to the validation instead of the export. That is why the
    // taxpayer's settings are still not stored afterwards.
    user_.willAnswer(1);
    willValidate("Octavia");
    Click(dialog, "btnExport");
    EXPECT_TRUE(user_.takeMessages().value(0).contains("problem: 1\nBusiness trips without a purpose: 1"));
    EXPECT_FALSE(settings::TaxJurisdiction.stored());

    // The validation button follows the current row, not the ticks: every vehicle is ticked, yet
    // Yeti is the one opened.
    Find<QListWidget>(dialog, "clbVehicles").setCurrentRow(1);
    willValidate("Yeti");
    Click(dialog, "btnOpenValidation");

    execute("DELETE FROM jizdy");
    // The rows were deleted behind the dialog's back, so it needs a refresh before it can notice
    // that nothing is left to validate.
    Click(dialog, "btnRefreshPreflight");
    EXPECT_FALSE(Find(dialog, "btnOpenValidation").isEnabled());
}

TEST_F(TaxDialog, ExportsWithoutLettingGoAndRemembersTheTaxpayer) {
    TfmTaxExport dialog(nullptr, db_, car_);
    Show(dialog);
    EXPECT_FALSE(Find(dialog, "edICDPH").isVisible());
    // The country comes first: the field for edICDPH is hidden until Slovakia is chosen.
    Choose(dialog, "cboJurisdiction", "Slovak Republic");
    Choose(dialog, "cboFuelMode", "80 % flat rate on fuel (SK)");
    Type(dialog, "edICDPH", " SK2020 ");
    Click(dialog, "chkFmtPDF");

    user_.willAnswerNo(); // The currency is still the Czech crown.
    Click(dialog, "btnExport");
    EXPECT_FALSE(QDir(ExportDir()).exists("Podklady_FU_2026_20260615_120000.zip"));

    // Starts as false and is only set from inside the running export, so the test also fails if
    // the progress never passes 17 %.
    bool heldOpen = false;
    QObject::connect(&Find<QProgressBar>(dialog, "pbExport"), &QProgressBar::valueChanged, [&](int percent) {
        if (percent == 17) {
            Snapshot(dialog, "tax_export_running");
            // Attempts to close the window in the middle of the export. It must refuse, and the
            // export button must be disabled so that a second run cannot start.
            heldOpen = !dialog.close() && !Find(dialog, "btnExport").isEnabled();
        }
    });
    user_.willAnswerYes();
    Click(dialog, "btnExport");
    EXPECT_TRUE(heldOpen);
    EXPECT_TRUE(user_.takeMessages().last().endsWith("1\n" + ExportDir() + "Podklady_FU_2026_20260615_120000.zip"));
    EXPECT_EQ(user_.opened.size(), 1);
    EXPECT_TRUE(dialog.close());

    TfmTaxExport next(nullptr, db_, car_);
    // The spaces typed around the number were trimmed before it was stored.
    EXPECT_EQ(TextOf(next, "edICDPH"), "SK2020");
    EXPECT_EQ(TextOf(next, "cboFuelMode"), "80 % flat rate on fuel (SK)");
}

TEST_F(TaxDialog, SaysWhenItsFolderCannotBeOpened) {
    const test::DesktopOpener opener(test::DesktopOpener::Kind::Fails, &user_);
    TfmTaxExport dialog(nullptr, db_, car_);
    Show(dialog);
    Click(dialog, "btnExport");
    ASSERT_EQ(user_.opened.size(), 1);
    const QString folder = user_.opened.takeLast().toLocalFile();
    // Message 0 is the result of the export itself; the failure to open the folder comes after it.
    EXPECT_EQ(user_.takeMessages().value(1), "The folder could not be opened: " + folder);
    EXPECT_EQ(opener.handed(), QStringList{folder});
}

TEST_F(TaxDialog, ComesBackToLifeAfterAFailure) {
    // Nothing can be created below /proc, even by root, so the export fails on any Linux machine.
    settings::ExportFolder.set("/proc/nowhere");
    TfmTaxExport dialog(nullptr, db_, car_);
    Show(dialog);
    Click(dialog, "btnExport");
    EXPECT_TRUE(user_.takeMessages().value(0).contains("/proc/nowhere"));
    EXPECT_TRUE(user_.opened.isEmpty());
    EXPECT_TRUE(Find(dialog, "btnExport").isEnabled());
    EXPECT_FALSE(Find(dialog, "pbExport").isVisible());
}

} // namespace
} // namespace karvon::tax
