/*
 * Shows the tyre changes of one vehicle in a modal window, with a list and a form for a single
 * entry. The base dialog is given the list, the form and the error texts, and works through the
 * overridden methods to load, clear, save and delete. Each change goes to the database at once, so
 * closing the window has nothing left to save. The vehicle is fixed when the window opens.
 */
#include "foundation/common/units.h"
#include "maintenance/tyre_changes.h"
#include "maintenance/ui/editor_parts.h"
#include "maintenance/ui/vehicle_windows.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/grid/record_grid.h"
#include "ui/icons.h"
#include "ui/list_editor_dialog.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace karvon {
namespace {

constexpr QSize WindowSize{540, 500};

Columns<TyreChange> TyreColumns() {
    return {
        {lng::Other("ColDate"), 120, &TyreChange::date},
        {lng::Other("ColOdometer"), 120, &TyreChange::odometer},
        Column<TyreChange>(lng::Other("ColTyres"), 120, &TyreChange::kindName).stretching(),
    };
}

// The widgets are created by the member initialisers, so they exist before the constructor's body
// arranges them and hands them to setUp().
class TfmVymenaPneu : public ListEditorDialog {
public:
    TfmVymenaPneu(QWidget* parent, db::Connection& db, int vehicleId);

private:
    // 0 stands for no selected row.
    int selectedId() const override { return list_->current() ? list_->current()->id : 0; }
    void loadList() override;
    void clearEditor() override;
    void loadEntry(int id) override;
    bool saveEntry(int id) override;
    bool deleteEntry(int id) override;
    bool deleteAll();

    db::Connection& db_;
    const int vehicleId_;
    RecordGrid<TyreChange>* list_ = Make<RecordGrid<TyreChange>>("lvPneu", TyreColumns());
    DateField* date_ = new DateField("dtpDatum");
    DigitsField* odometer_ = new DigitsField("ledTachometr", MaxReadingDigits);
    QComboBox* kind_ = Make<QComboBox>("cboPneu");
    MemoField* note_ = new MemoField("moPoznamka", MaxTyreNote);
    QPushButton* deleteAll_ = MakeButton("btSmazatVse", lng::Buttons("DeleteAll"), icons::Clear);
};

TfmVymenaPneu::TfmVymenaPneu(QWidget* parent, db::Connection& db, int vehicleId)
    : ListEditorDialog(parent, lng::Dialogs("dlgTChCaption")), db_(db), vehicleId_(vehicleId) {
    // The note has no column of its own, so the row's hint is where the list shows it.
    list_->setRowHint(&TyreChange::note);
    // The position in the box is cast to and from TyreKind, so the names must come in the order of
    // that enum.
    kind_->addItems(TyreKindNames());
    note_->setVisibleLines(2);

    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgTChDate"), date_);
    AddField(form, lng::Dialogs("dlgTChOdometer"), odometer_, {MakeLabel(DistanceUnit())});
    AddField(form, lng::Dialogs("dlgTChTyres"), kind_);
    AddField(form, lng::Dialogs("dlgTChNote"), note_);
    setUp(list_, form,
          {.load = lng::Dialogs("CantLoadRecords"),
           .save = lng::Dialogs("CantSaveRecord"),
           .update = lng::Dialogs("CantUpdateRecord"),
           .list = lng::Dialogs("CantLoadRecords")});
    keepInputOnDelete();
    addListButton(deleteAll_);
    connect(deleteAll_, &QPushButton::clicked, this,
            [this] { change(lng::Dialogs("CantDelRecord"), [this] { return deleteAll(); }); });
    // Takes the larger value in each direction: a size hint of 600 by 450 opens the window at 600
    // by 500.
    resize(sizeHint().expandedTo(WindowSize));
}

void TfmVymenaPneu::loadList() {
    list_->setSort({});
    list_->setRows(db::Read(db_, LoadTyreChanges, vehicleId_));
    // Follows each reload, so the button goes grey once the last entry is gone.
    deleteAll_->setEnabled(!list_->isEmpty());
}

void TfmVymenaPneu::clearEditor() {
    date_->setValue(Today());
    // Left empty rather than 0, so that saveEntry() can tell a missing reading from a reading of
    // 0.
    odometer_->setValue(std::nullopt);
    kind_->setCurrentIndex(static_cast<int>(TyreKind::Universal));
    note_->setValue({});
}

void TfmVymenaPneu::loadEntry(int id) {
    // Read afresh by id instead of taken from the row in the grid.
    const TyreChange stored = db::Read(db_, LoadTyreChange, id);
    date_->setValue(DateOrToday(stored.date));
    odometer_->setValue(stored.odometer);
    kind_->setCurrentIndex(static_cast<int>(stored.kind));
    note_->setValue(stored.note);
}

bool TfmVymenaPneu::saveEntry(int id) {
    // The reading is required. Without it nothing is written, and the cursor moves to the field
    // instead of a message appearing.
    if (odometer_->isEmpty()) {
        odometer_->setFocus();
        return false;
    }
    const auto kind = static_cast<TyreKind>(kind_->currentIndex());
    db::Write(db_, SaveTyreChange, vehicleId_,
              TyreChange{id, date_->value(), odometer_->value(), kind, note_->value()});
    return true;
}

bool TfmVymenaPneu::deleteEntry(int id) {
    // False tells the caller that nothing was deleted because the user declined.
    if (!ConfirmDeletion(this))
        return false;
    db::Write(db_, DeleteTyreChange, id);
    return true;
}

bool TfmVymenaPneu::deleteAll() {
    if (!ConfirmDeletion(this, lng::Dialogs("DeleteAllRecordsQuestion")))
        return false;
    // Goes by the vehicle, not by the rows in the grid, so entries stored since the list was
    // loaded are deleted too.
    db::Write(db_, DeleteAllTyreChanges, vehicleId_);
    return true;
}

} // namespace

// Returns once the window is closed. It gives no sign of whether anything changed.
void ManageTyreChanges(QWidget* parent, db::Connection& db, int vehicleId) {
    TfmVymenaPneu dialog(parent, db, vehicleId);
    RunModal(dialog);
}

} // namespace karvon
