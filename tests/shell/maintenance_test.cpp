/*
 * Checks maintenance from the main window: the deadline checks, the templates and the exchange of
 * an odometer. The tests write rows directly to the database, run a command and look at the page,
 * list or message it leads to. Template tests use real files below a temporary path and count the
 * backups made on the way.
 */
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/maintenance.h"
#include "maintenance/ui/maintenance_page.h"
#include "shell_test.h"
#include "ui/dialog.h"
#include "ui/fields/date_fields.h"

namespace karvon::test {
namespace {

class MaintenanceInWindow : public ShellTest {
protected:
    // Empty while another page is shown, so comparing it with a mode also proves that the window
    // went to the maintenance page.
    std::optional<MaintenanceMode> shownList() const {
        if (window_->currentPageId() != PageId::Maintenance)
            return std::nullopt;
        return window_->page<TfraUdrzba>(PageId::Maintenance)->mode();
    }

    // Works for tables that keep the vehicle in "aid" and the date in "datum", as the inspections
    // and the first-aid kits do.
    void addOverdue(const char* table, int vehicle) { addRow(table, {{"aid", vehicle}, {"datum", QDate(2026, 1, 1)}}); }
};

TEST_F(MaintenanceInWindow, TheDeadlineCheckLeadsToTheFirstDueList) {
    const int audi = addVehicle("Audi");
    const int fabia = addVehicle("Fabia", {{"spz", ""}});
    // This vehicle is overdue, yet both checks below report nothing: a retired vehicle is left
    // out.
    addOverdue("prohlidky", addVehicle("Retired", {{"vyrazeno", 1}}));
    start().selectVehicle(audi);
    run(Command::CheckDeadlines);
    run(Command::CheckFleetDeadlines);
    EXPECT_EQ(user_.takeMessages(),
              QStringList({"The vehicle Audi has no upcoming deadline.", "No vehicle has an upcoming deadline."}));

    addOverdue("lekarnicky", audi);
    run(Command::CheckDeadlines);
    EXPECT_EQ(shownList(), MaintenanceMode::Kits);

    // Fabia is overdue in two lists. The inspections come before the kits, so they are the ones
    // shown in the end, whatever the order of adding.
    addOverdue("lekarnicky", fabia);
    addOverdue("prohlidky", fabia);
    user_.willUse<Dialog>([](Dialog& chooser) {
        auto& list = Find<GridView>(chooser, "lvVozidla");
        EXPECT_EQ(ColumnTexts(list, 0).last(), "Fabia");
        // The second row is Fabia, while Audi is selected in the window; choosing it must change
        // the selection too.
        list.setCurrentIndex(list.model()->index(1, 0));
        Click(chooser, "btOk");
    });
    run(Command::CheckFleetDeadlines);
    EXPECT_EQ(window_->selection().vehicle().id, fabia);
    EXPECT_EQ(shownList(), MaintenanceMode::Inspections);

    // A record opened from the timeline replaces the list that was shown with the one that holds
    // its kind.
    window_->openTimelineRecord(EventKind::Service, 1);
    EXPECT_EQ(shownList(), MaintenanceMode::History);
}

TEST_F(MaintenanceInWindow, ATemplateIsLoadedAfterABackup) {
    const int vehicle = addVehicle("Audi", {{"vyrobeno", 2015}});
    WriteFile(path("a.mau"), "[0]\ntachometr=100\npopis=Olej");
    start().selectVehicle(vehicle);
    run(Command::ShowMaintenance);
    // The answers are prepared in the order of the questions: the file, a yes, then the choice.
    user_.willChoose(path("a.mau"));
    user_.willAnswerYes();
    user_.willAnswer(1);
    Click(*window_, "btnUdrzbaNacistSablonu");
    Snapshot(*window_, "maintenance_page");
    // Exactly one backup, so loading a template does not make a second one.
    EXPECT_EQ(QDir(BackupDir()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(isEnabled(Command::Print));
}

TEST_F(MaintenanceInWindow, TemplatesAreWrittenToTheFolderThatIsBrowsed) {
    settings::TemplatesFolder.set(path("shared"));
    addRow("udrzba", {{"aid", addVehicle("Audi")}, {"tachometr", 15000}});
    start();
    run(Command::ShowMaintenance);
    Click(*window_, "btnUdrzbaVytvoritSablonu");
    run(Command::BrowseTemplates);
    EXPECT_EQ(user_.takeMessages(), QStringList{"The file has been saved."});
    EXPECT_EQ(user_.opened.last().toLocalFile(), path("shared/"));
    // The template is named after the vehicle.
    EXPECT_TRUE(QFile::exists(path("shared/Audi.mau")));
}

// Templates are read from anywhere, so a templates folder that cannot be made is told and the choice still offered.
TEST_F(MaintenanceInWindow, ATemplatesFolderThatCannotBeMadeIsToldWithItsReason) {
    // A plain file stands where a folder is needed, so the path below it cannot be made.
    WriteFile(path("a file"), "x");
    settings::TemplatesFolder.set(path("a file/templates"));
    const int vehicle = addVehicle("Audi", {{"vyrobeno", 2015}});
    addRow("udrzba", {{"aid", vehicle}, {"tachometr", 15000}});
    WriteFile(path("a.mau"), "[0]\ntachometr=100\npopis=Olej");
    start().selectVehicle(vehicle);
    run(Command::ShowMaintenance);
    const QString cannotBeUsed =
        "The folder " + path("a file/templates") + " cannot be used (a part of the path is not a folder).";

    // Writing needs the folder, so here the reason is the outcome.
    Click(*window_, "btnUdrzbaVytvoritSablonu");
    EXPECT_THAT(user_.takeMessages().join('|').toStdString(), testing::HasSubstr(cannotBeUsed.toStdString()));

    user_.willChoose(path("a.mau"));
    user_.willAnswerYes();
    user_.willAnswer(1);
    Click(*window_, "btnUdrzbaNacistSablonu");
    EXPECT_EQ(user_.takeMessages().first(), cannotBeUsed);
    // The backup shows that loading went on after the message about the folder.
    EXPECT_EQ(QDir(BackupDir()).entryList(QDir::Files).size(), 1);
}

// The list takes the focus, so the keys work at once, but it must not mark a row the user did not
// choose.
TEST_F(MaintenanceInWindow, NoRowLooksChosenUntilOneIs) {
    addOverdue("lekarnicky", addVehicle());
    start();
    run(Command::CheckDeadlines);
    Settle();
    const auto& list = Find<GridView>(*window_->page(PageId::Maintenance), "VSTS");
    EXPECT_TRUE(list.hasFocus());
    EXPECT_FALSE(list.currentIndex().isValid());
}

// One exchange has to mend three figures that each compare readings across the change from 100060
// to 20.
TEST_F(MaintenanceInWindow, AnOdometerExchangeMendsTheReadingTheConsumptionAndTheLogbook) {
    const int vehicle = addVehicle("Audi", {{"tachometr", 100000}});
    addRefuelling(vehicle, {2026, 5, 1}, 100000);
    addTrip(vehicle, QDate(2026, 5, 2), 100000, 100060);
    addTrip(vehicle, QDate(2026, 5, 11), 20, 60, {{"odkud", "Brno"}});
    addRefuelling(vehicle, {2026, 5, 12}, 60, 7);
    start();
    run(Command::ShowLogbook);
    // Without the exchange, a trip that starts at 20 after one that ended at 100060 reads as an
    // anomaly.
    EXPECT_TRUE(Find(*window_, "lblAnomalies").isVisible());

    user_.willUse<Dialog>([](Dialog& exchanges) {
        // The date lies between the trips of 2 and 11 May, so each of them is read on its own
        // odometer.
        Find<DateField>(exchanges, "dtpDatum").setValue({2026, 5, 10});
        Type(exchanges, "ledTachoStare", "100060");
        Type(exchanges, "ledTachoNove", "20");
        Click(exchanges, "btUlozit");
    });
    run(Command::OdometerExchanges);
    Settle();
    EXPECT_FALSE(Find(*window_, "lblAnomalies").isVisible());
    EXPECT_TRUE(TextOf(*window_, "lblVehicleInfo").simplified().endsWith("Odometer: 60 km"));

    // 7 litres for 60 km on the old odometer and 40 km on the new one.
    window_->showPage(PageId::Refuelling);
    const auto& refuellings = Find<GridView>(*window_->page(PageId::Refuelling), "VSTS");
    // 60 km + 40 km = 100 km, and 7 litres over 100 km give 7,00. The plain difference of the
    // readings, 60 - 100000, would be negative.
    EXPECT_TRUE(ColumnTexts(refuellings, 5).contains("7,00")) << qPrintable(ColumnTexts(refuellings, 5).join('|'));
    EXPECT_TRUE(ColumnTexts(refuellings, 6).contains("100")) << qPrintable(ColumnTexts(refuellings, 6).join('|'));
}

} // namespace
} // namespace karvon::test
