/*
 * Sets up the maintenance page over a test database with one selected vehicle, and adds shortcuts
 * to store intervals, open a list, use its menu and check the latest message. Tests act through
 * page_ and read the outcome from grid_.
 */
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
        addRefuelling(vehicle_, {2026, 6, 1}, 100000);
        selection_.setVehicle({vehicle_, "Octavia [1A1]"});
        page_.resize(900, 300);
    }

    int addInterval(const MaintenanceInterval& fields) {
        MaintenanceInterval interval = fields;
        interval.vehicleId = vehicle_;
        return db::Write(db_, SaveInterval, interval);
    }

    /// Shows a list with its first row focused.
    void open(MaintenanceMode mode) {
        Show(page_);
        page_.setMode(mode);
        if (!grid_.isEmpty())
            grid_.selectRow(0);
    }

    // A missing entry fails the test but only leaves this helper; the caller runs on.
    void chooseFromMenu(const QString& text) {
        QMenu menu;
        grid_.fillMenu(menu);
        const QList<QAction*> actions = menu.actions();
        const auto found = std::ranges::find(actions, text, &QAction::text);
        ASSERT_NE(found, actions.end());
        (*found)->trigger();
    }

    void expectMessage(const QString& part) {
        const QStringList messages = user_.takeMessages();
        EXPECT_TRUE(!messages.isEmpty() && messages.last().contains(part)) << qPrintable(messages.join('\n'));
    }

    // The order of the members matters: page_ is built on selection_, and grid_ is looked up
    // inside page_.
    const int vehicle_ = addVehicle();
    bool backupWorks_ = true;
    Selection selection_;
    // backupWorks_ is read when the page asks, so a test can change it at any time.
    TfraUdrzba page_{db_, selection_, {[this] { return path("templates"); }, [this](auto&) { return backupWorks_; }}};
    RecordGrid<TUdrzbaZaznam>& grid_ = Find<RecordGrid<TUdrzbaZaznam>>(page_, "VSTS");
};

} // namespace karvon::test
