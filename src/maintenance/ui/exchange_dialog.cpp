/*
 * Manages the odometer exchanges of one vehicle in a list with an editor for the chosen entry. The
 * base class drives the work through the overrides: they load the list, fill or clear the fields,
 * and save or delete an entry. Saving runs its checks and the write in one transaction, so that
 * the entry is judged against the same data it is stored into.
 */
#include "foundation/common/units.h"
#include "maintenance/exchange_records.h"
#include "maintenance/ui/editor_parts.h"
#include "maintenance/ui/vehicle_windows.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/grid/record_grid.h"
#include "ui/list_editor_dialog.h"
#include "ui/refusal.h"
#include "ui/vehicle_start_prompt.h"

#include <QFormLayout>
#include <QLabel>

namespace karvon {
namespace {

constexpr QSize WindowSize{540, 400};

constexpr TextKey DateCaption = lng::Dialogs("dlgORDate");
constexpr TextKey OldCaption = lng::Dialogs("dlgOROdoOld");
constexpr TextKey NewCaption = lng::Dialogs("dlgOROdoNew");

Columns<ExchangeRecord> ExchangeColumns() {
    // A missing reading is listed as 0, whereas the editor below is handed the optional value
    // itself.
    const auto digits = [](std::optional<int> reading) { return QString::number(reading.value_or(0)); };
    // The captions are shared with the form, where they are labels; the column headers drop the
    // colon.
    return {
        {DateCaption.text().remove(':'), 90, &ExchangeRecord::date},
        {OldCaption.text().remove(':'), 105, &ExchangeRecord::oldReading, digits},
        {NewCaption.text().remove(':'), 105, &ExchangeRecord::newReading, digits},
    };
}

class TfmVymenaTacho : public ListEditorDialog {
public:
    TfmVymenaTacho(QWidget* parent, db::Connection& db, int vehicleId);

private:
    // 0 stands for no chosen row.
    int selectedId() const override { return list_->current() ? list_->current()->id : 0; }
    void loadList() override { list_->setRows(db::Read(db_, LoadExchangeRecords, vehicleId_)); }
    // A default record leaves both readings unset, and fillEditor() turns its invalid date into
    // today.
    void clearEditor() override { fillEditor({}); }
    void loadEntry(int id) override { fillEditor(db::Read(db_, LoadExchangeRecord, id)); }
    bool saveEntry(int id) override;
    bool deleteEntry(int id) override { return confirmAndDelete(db_, DeleteExchangeRecord, id); }
    void fillEditor(const ExchangeRecord& exchange);

    db::Connection& db_;
    const int vehicleId_;
    RecordGrid<ExchangeRecord>* list_ = Make<RecordGrid<ExchangeRecord>>("lvVymeny", ExchangeColumns());
    DateField* date_ = new DateField("dtpDatum");
    DigitsField* old_ = new DigitsField("ledTachoStare", MaxReadingDigits);
    DigitsField* new_ = new DigitsField("ledTachoNove", MaxReadingDigits);
};

TfmVymenaTacho::TfmVymenaTacho(QWidget* parent, db::Connection& db, int vehicleId)
    : ListEditorDialog(parent, lng::Dialogs("dlgORCaption")), db_(db), vehicleId_(vehicleId) {
    // The rows keep the order in which they were loaded.
    list_->setSortable(false);
    auto* form = new QFormLayout;
    AddField(form, DateCaption, date_);
    AddField(form, OldCaption, old_, {MakeLabel(DistanceUnit())});
    AddField(form, NewCaption, new_, {MakeLabel(DistanceUnit())});
    setUp(list_, form, {.save = lng::Dialogs("CantSaveRecord"), .update = lng::Dialogs("CantUpdateRecord")});
    keepInputOnDelete();
    // The window takes the larger of both sizes in each direction, so long translations can widen
    // it but a short form does not shrink it.
    resize(sizeHint().expandedTo(WindowSize));
}

void TfmVymenaTacho::fillEditor(const ExchangeRecord& exchange) {
    date_->setValue(DateOrToday(exchange.date));
    old_->setValue(exchange.oldReading);
    new_->setValue(exchange.newReading);
}

bool TfmVymenaTacho::saveEntry(int id) {
    const ExchangeRecord exchange{id, vehicleId_, date_->value(), old_->optionalValue(), new_->optionalValue()};
    // Shift is the way out when the records that contradict the exchange are themselves wrong.
    const bool forced = IsShiftDown();
    // A refusal below returns before the commit, so nothing of the attempt is stored.
    db::Transaction tx(db_);
    // This check applies with Shift held as well; only the two that follow can be skipped.
    if (Refused(this, CheckExchangeEntry(tx, exchange)))
        return false;
    // The order matters: the question about the first exchange comes up only after the readings
    // have passed, so a refused entry does not trouble the user with it.
    if (!forced && (Refused(this, CheckExchangeReadings(tx, exchange)) ||
                    !ConfirmFirstExchange(tx, exchange, AskVehicleStart(this))))
        return false;
    SaveExchangeRecord(tx, exchange);
    tx.commit();
    return true;
}

} // namespace

void ManageOdometerExchanges(QWidget* parent, db::Connection& db, int vehicleId) {
    TfmVymenaTacho dialog(parent, db, vehicleId);
    RunModal(dialog);
}

} // namespace karvon
