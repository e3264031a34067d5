#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "maintenance/ui/maintenance_page.h"
#include "shell_test.h"
#include "ui/dialog.h"

namespace karvon::test {
namespace {

class MaintenanceInWindow : public ShellTest {
protected:
    std::optional<MaintenanceMode> shownList() const {
        if (window->currentPageId() != PageId::Maintenance)
            return std::nullopt;
        return window->page<TfraUdrzba>(PageId::Maintenance)->mode();
    }

    void addOverdue(const char* table, int vehicle) { addRow(table, {{"aid", vehicle}, {"datum", QDate(2026, 1, 1)}}); }
};

TEST_F(MaintenanceInWindow, TheDeadlineCheckLeadsToTheFirstDueList) {
    const int audi = addVehicle("Audi");
    const int fabia = addVehicle("Fabia", {{"spz", ""}});
    addOverdue("prohlidky", addVehicle("Retired", {{"vyrazeno", 1}}));
    start().selectVehicle(audi);
    run(Command::CheckDeadlines);
    run(Command::CheckFleetDeadlines);
    EXPECT_EQ(user.takeMessages(),
              QStringList({"The vehicle Audi has no upcoming deadline.", "No vehicle has an upcoming deadline."}));

    addOverdue("lekarnicky", audi);
    run(Command::CheckDeadlines);
    EXPECT_EQ(shownList(), MaintenanceMode::Kits);

    addOverdue("lekarnicky", fabia);
    addOverdue("prohlidky", fabia);
    user.willUse<Dialog>([](Dialog& chooser) {
        auto& list = Find<GridView>(chooser, "lvVozidla");
        EXPECT_EQ(ColumnTexts(list, 0).last(), "Fabia");
        list.setCurrentIndex(list.model()->index(1, 0));
        Click(chooser, "btOk");
    });
    run(Command::CheckFleetDeadlines);
    EXPECT_EQ(window->selection().vehicle().id, fabia);
    EXPECT_EQ(shownList(), MaintenanceMode::Inspections);

    window->OpenTimelineRecord(EventKind::Service, 1);
    EXPECT_EQ(shownList(), MaintenanceMode::History);
}

TEST_F(MaintenanceInWindow, ATemplateIsLoadedAfterABackup) {
    const int vehicle = addVehicle("Audi", {{"vyrobeno", 2015}});
    WriteFile(path("a.mau"), "[0]\ntachometr=100\npopis=Olej");
    start().selectVehicle(vehicle);
    run(Command::ShowMaintenance);
    user.willChoose(path("a.mau"));
    user.willAnswerYes();
    user.willAnswer(1);
    Click(*window, "btnUdrzbaNacistSablonu");
    Snapshot(*window, "maintenance_page");
    EXPECT_EQ(QDir(BackupDir()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(isEnabled(Command::Print));
}

} // namespace
} // namespace karvon::test
