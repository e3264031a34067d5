/*
 * Lists the reconstruction batches of one vehicle and deletes the selected one. A deletion passes
 * a check of the vehicle's dates, then the user's confirmation, then the database write, and a
 * stop at one of these leaves the batch in place. After a successful write the list is read again
 * and a flag is set, from which the caller learns that trips are gone.
 */
#include "reconstruction/ui/batch_manager_dialog.h"

#include "foundation/common/units.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "reconstruction/batches.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/grid/record_grid.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvon {
namespace {

Columns<TReconBatchInfo> BatchColumns() {
    // Takes the label by value because remove() changes the string in place: "From:" becomes
    // "From".
    const auto title = [](QString label) { return label.remove(':'); };
    const auto number = [](const TReconBatchInfo& batch) { return '#' + QString::number(batch.batchId); };
    const auto day = [](const QDateTime& moment) { return FormatDate(moment.date()); };
    return {
        Column<TReconBatchInfo>(lng::Dialogs("dlgReconBatchNoCol"), 80, &TReconBatchInfo::batchId, number)
            .aligned(Qt::AlignLeft)
            .stretching(),
        {title(lng::Dialogs("dlgStatFrom")), 105, &TReconBatchInfo::dateFrom, day},
        {title(lng::Dialogs("dlgStatTo")), 105, &TReconBatchInfo::dateTo, day},
        {title(lng::Dialogs("dlgStatTripsNo")), 100, &TReconBatchInfo::tripCount},
        {lng::Other("Total").text() + " (" + DistanceUnit() + ")", 120, &TReconBatchInfo::totalKm},
    };
}

class BatchManagerDialog : public Dialog {
public:
    BatchManagerDialog(QWidget* parent, db::Connection& db, const LookupItem& vehicle)
        : Dialog(parent, lng::Dialogs("dlgReconManageBatches").text() + " - " + vehicle.name), db_(db),
          vehicleId_(vehicle.id), grid_(Make<RecordGrid<TReconBatchInfo>>("lvDavky", BatchColumns())),
          delete_(MakeButton("btnSmazatDavku", lng::Dialogs("dlgReconDeleteBatch"), icons::Delete)) {
        QLabel* description = MakeLabel(lng::Dialogs("dlgReconManageBatchesDesc"), "lblPopisDavek");
        description->setWordWrap(true);
        content()->addWidget(description);
        content()->addWidget(grid_);
        buttons()->addButton(delete_, QDialogButtonBox::ResetRole);
        addClose();
        resize(660, 340);
        connect(delete_, &QPushButton::clicked, this,
                [this] { RunGuarded(this, lng::Dialogs("CantSaveData"), [this] { deleteFocused(); }); });
        connect(grid_, &GridView::currentRecordChanged, this, [this] { delete_->setEnabled(grid_->current()); });
        // Comes after the connections, so that a change of the current record during the first
        // load also reaches the delete button.
        reload();
    }

    bool deletedAny() const { return deletedAny_; }

private:
    void reload() {
        grid_->setRows(db::Read(db_, ListBatches, vehicleId_));
        grid_->selectFirstRecord();
    }

    void deleteFocused() {
        if (!grid_->current())
            return;
        // Copied, since the values are needed while a question is open and the grid may change its
        // rows.
        const TReconBatchInfo batch = *grid_->current();
        // Read anew for each deletion, so that the check does not rest on dates from when the
        // dialog was opened. It covers the batch from its first to its last day and comes before
        // the question, which spares the user confirming something that is refused anyway.
        const VehicleDates dates = db::Read(db_, LoadVehicleDates, vehicleId_);
        if (const auto problem = CheckVehicleDateEdit(dates, batch.dateFrom.date(), batch.dateTo.date()))
            return ShowProblem(this, *problem);
        // When later trips exist, the warning about the gap takes the place of the usual question
        // with the batch number and trip count. The answer is the index of a button, so whatever
        // is not 0, the Yes, ends the deletion.
        const QString question =
            batch.laterTripsExist ? lng::Dialogs("dlgReconBatchGapWarning").text()
                                  : lng::Dialogs("dlgReconBatchDeleteConfirm").format(batch.batchId, batch.tripCount);
        // A stray Enter keeps the trips.
        if (Ask(this, {.kind = Message::Kind::Warning,
                       .text = question,
                       .title = lng::Dialogs("ConfirmRecordDeletion"),
                       .buttons = {lng::Buttons("Yes"), lng::Buttons("No")},
                       .defaultButton = 1}) != 0)
            return;
        // Created before the rows change and destroyed after reload(), so it spans the whole
        // replacement of the list.
        const GridView::ChoiceAfterRemoval place(*grid_);
        if (const auto problem = db::Write(db_, DeleteBatch, vehicleId_, batch.batchId))
            return ShowProblem(this, *problem);
        // Set only once the write has succeeded and not reset later, so a refused second deletion
        // does not hide the first.
        deletedAny_ = true;
        reload();
    }

    db::Connection& db_;
    const int vehicleId_;
    RecordGrid<TReconBatchInfo>* grid_;
    QPushButton* delete_;
    bool deletedAny_ = false;
};

} // namespace

bool ShowBatchManager(QWidget* parent, db::Connection& db, const LookupItem& vehicle) {
    // Without a stored vehicle no dialog opens, and the answer is that nothing was deleted.
    if (vehicle.id <= 0)
        return false;
    BatchManagerDialog dialog(parent, db, vehicle);
    RunModal(dialog);
    return dialog.deletedAny();
}

bool ConfirmDespiteWarning(QWidget* parent, const QString& question, const QString& title) {
    // Yes is the button with index 0. Unlike the deletion above, this question names no default
    // button.
    return Ask(parent, {Message::Kind::Warning, question, title, {lng::Buttons("Yes"), lng::Buttons("No")}}) == 0;
}

} // namespace karvon
