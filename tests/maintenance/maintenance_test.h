#pragma once

#include "maintenance/ui/maintenance_page.h"
#include "support/database_test.h"
#include "support/widgets.h"
#include "ui/dialog.h"

#include <QMenu>

namespace karvon::test {

/// The maintenance page on a vehicle whose odometer shows 100,000.
class MaintenanceTest : public DatabaseTest {
protected:
    MaintenanceTest() {
        addRefuelling(vehicle, {2026, 6, 1}, 100000);
        selection.setVehicle({vehicle, "Octavia [1A1]"});
        page.resize(900, 300);
    }

    int addInterval(const MaintenanceInterval& fields) {
        MaintenanceInterval interval = fields;
        interval.vehicleId = vehicle;
        return db::Write(db, SaveInterval, interval);
    }

    /// Shows a list with its first row focused.
    void open(MaintenanceMode mode) {
        Show(page);
        page.SetMode(mode);
        if (!grid.isEmpty())
            grid.selectRow(0);
    }

    void chooseFromMenu(const QString& text) {
        QMenu menu;
        grid.fillMenu(menu);
        const QList<QAction*> actions = menu.actions();
        const auto found = std::ranges::find(actions, text, &QAction::text);
        ASSERT_NE(found, actions.end());
        (*found)->trigger();
    }

    void expectMessage(const QString& part) {
        const QStringList messages = user.takeMessages();
        EXPECT_TRUE(!messages.isEmpty() && messages.last().contains(part)) << qPrintable(messages.join('\n'));
    }

    const int vehicle = addVehicle();
    bool backupWorks = true;
    Selection selection;
    TfraUdrzba page{db, selection, {[this] { return path("templates"); }, [this](auto&) { return backupWorks; }}};
    RecordGrid<TUdrzbaZaznam>& grid = Find<RecordGrid<TUdrzbaZaznam>>(page, "VSTS");
};

} // namespace karvon::test
