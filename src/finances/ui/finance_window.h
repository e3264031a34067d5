#pragma once

#include "finances/ui/commands.h"
#include "finances/ui/finance_pane.h"
#include "ui/dialog.h"
#include "ui/selection.h"

namespace karvon {

/// What the incomes window and the expense picker share: panes of the selected vehicle's records, the commands on
/// them with their keys, and the saving of the layout.
class FinanceWindow : public Dialog {
public:
    void done(int result) override;

protected:
    static constexpr char HelpAnchor[] = "vydaje-prijmy";

    FinanceWindow(QWidget* parent, db::Connection& db, Selection& selection, FinanceKind kind);

    /// The caller puts it in a layout and loads it. A list starts with the oldest record.
    FinancePane* makePane(FinancePane::Shape shape, const QString& gridName, Columns<TVydaj> columns);

    /// The pane that the commands work on.
    virtual FinancePane& pane() const = 0;
    virtual void saveLayout() const = 0;

    const FinanceCommands& commands() const { return commands_; }
    const SelectedVehicle& vehicle() const { return vehicle_; }

    void btPridatClick();
    void btUpravitClick();
    void btSmazatClick();
    void btFiltrClick();

    /// Tells everybody, reloads the pane and returns to a record.
    void recordsChanged(int focusId = 0);

    void keyPressEvent(QKeyEvent* event) override;

private:
    db::Connection& db_;
    Selection& selection_;
    const SelectedVehicle vehicle_;
    const FinanceKind kind_;
    const FinanceCommands commands_;
};

} // namespace karvon
