/*
 * Lets the user pick one vehicle from a list of vehicles with warnings and returns its id. A
 * single vehicle is returned at once, without a window. Otherwise a modal grid opens, and the id
 * of its current row is the answer if the dialog is accepted.
 */
#include "maintenance/ui/vehicle_windows.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/grid/record_grid.h"
#include "ui/prompts.h"

#include <QVBoxLayout>

namespace karvon {
namespace {

constexpr QSize WindowSize{560, 340};
constexpr QSize MinimumSize{420, 240};

class DueVehicleDialog : public Dialog {
public:
    DueVehicleDialog(QWidget* parent, const std::vector<TDotceneVozidlo>& vehicles)
        : Dialog(parent, FormatText("%s (%s)", lng::MenuTools("CheckUpcomingDeadline"), lng::Other("AllVehicles"))) {
        list_->setColumns({
            {lng::MenuTools("Vehicle"), 230, &TDotceneVozidlo::name},
            Column<TDotceneVozidlo>(lng::Other("Warning"), 200, &TDotceneVozidlo::detail).stretching(),
        });
        list_->setRows(vehicles);
        // A row is chosen from the start, so OK gives an answer without a click in the list.
        list_->selectRow(0);
        content()->addWidget(list_);
        addOkCancel();
        connect(list_, &GridView::recordActivated, this, &QDialog::accept);
        setMinimumSize(MinimumSize);
        resize(WindowSize);
    }

    std::optional<int> chosenId() const {
        // Without a current row there is no id to give, and the caller gets the same empty result
        // as after Cancel.
        return list_->current() ? std::optional(list_->current()->id) : std::nullopt;
    }

private:
    RecordGrid<TDotceneVozidlo>* list_ = Make<RecordGrid<TDotceneVozidlo>>("lvVozidla");
};

} // namespace

std::optional<int> ChooseDueVehicle(QWidget* parent, const std::vector<TDotceneVozidlo>& vehicles) {
    if (vehicles.size() == 1)
        return vehicles.front().id;
    DueVehicleDialog dialog(parent, vehicles);
    return RunModal(dialog) ? dialog.chosenId() : std::nullopt;
}

} // namespace karvon
