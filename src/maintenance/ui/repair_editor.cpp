/*
 * Edits one repair or first-aid kit in a copy of the record, which save() checks and writes.
 * fillForm() and readForm() carry the date and the description between that copy and the fields. A
 * repair also has a price and a menu that copies data from expenses or links the repair to them.
 * The price cannot be typed, so it stays in the record alone and its label merely shows it.
 */
#include "maintenance/ui/repair_editor.h"

#include "finances/ui/expense_picker.h"
#include "foundation/common/formats.h"
#include "maintenance/ui/editor_parts.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/refusal.h"
#include "ui/selection.h"

#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace karvon {
namespace {

// Every expense that can be picked must find a place among the links of the record.
static_assert(MaxPickedExpenses == std::tuple_size_v<ExpenseLinks>);

constexpr int MinimumWidth = 460;
constexpr IconName LinkIcon{"insert-link"};
constexpr IconName UnlinkIcon{"remove-link"};

} // namespace

TfmOprLekEdit::TfmOprLekEdit(QWidget* parent, db::Connection& db, Selection& selection, const RepairOrKit& record)
    : Dialog(parent, MaintenanceEditorTitle(record.id)), db_(db), selection_(selection), record_(record),
      date_(new DateField("dtpDatum")), description_(new MemoField("moPopis", MaxRepairDescription)) {
    auto* form = new QFormLayout;
    content()->addLayout(form);
    AddField(form, record.isKit() ? lng::Dialogs("dlgRFKDateExpiration") : lng::Dialogs("dlgRFKDate"), date_);
    AddField(form, lng::Dialogs("dlgRFKDescription"), description_);
    // For a kit the price label and both actions stay null, so the methods that touch them may run
    // for repairs only.
    if (!record.isKit()) {
        price_ = MakeLabel({}, "lblCena");
        SetBold(price_);
        form->addRow(QString(), Beside({price_, nullptr, makeExpenseButton()}));
        if (record.id > 0)
            showPrice(FormatMoney(record.price));
    }
    addOkCancel();
    setMinimumWidth(MinimumWidth);

    fillForm();
    date_->setFocus();
}

QPushButton* TfmOprLekEdit::makeExpenseButton() {
    link_ = MakeAction(this, "PropojitSVydajem", {});
    copy_ = MakeAction(this, "NacistZVydaje", lng::Dialogs("dlgRFKUseExpenditureData"), icons::Copy);
    connect(link_, &QAction::triggered, this, [this] {
        // One action serves both ways: it disconnects a linked repair and otherwise lets the user
        // pick. The links are looked at again afterwards, because picking can be cancelled and
        // disconnecting can fail.
        record_.hasLinkedExpense() ? disconnectExpenses() : pickExpenses(PickerMode::Link);
        if (!record_.hasLinkedExpense())
            showPrice("-");
        updateExpenseMenu();
    });
    connect(copy_, &QAction::triggered, this, [this] { pickExpenses(PickerMode::Copy); });
    updateExpenseMenu();

    QPushButton* button = MakeButton("btZVydaju", lng::Buttons("UseExpenditure"), icons::Expenses);
    button->setMenu(new QMenu(button));
    button->menu()->addActions({link_, copy_});
    return button;
}

void TfmOprLekEdit::updateExpenseMenu() {
    const bool linked = record_.hasLinkedExpense();
    link_->setText(linked ? lng::Dialogs("dlgMntDisconnExpenditure") : lng::Dialogs("dlgMntConnExpenditure"));
    link_->setIcon(linked ? UnlinkIcon : LinkIcon);
    copy_->setEnabled(!linked);
}

void TfmOprLekEdit::pickExpenses(PickerMode mode) {
    std::vector<TVydaj> expenses;
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { expenses = PickExpenses(this, db_, selection_); });
    // Empty after a cancelled choice as well as after a failure that has been reported; the record
    // and the form then stay as they were.
    if (expenses.empty())
        return;
    // Takes up what has been typed first. Otherwise fillForm() below would put older values back
    // over it.
    readForm();
    record_.copyFrom(expenses);
    if (mode == PickerMode::Link)
        record_.linkTo(expenses);
    fillForm();
    price_->setText(FormatMoney(record_.price));
}

void TfmOprLekEdit::disconnectExpenses() {
    RunGuarded(this, lng::Dialogs("CantSaveData"), [this] {
        // A repair not stored yet has its links in memory alone, so there is nothing to write.
        if (record_.id > 0) {
            db::Write(db_, DisconnectExpenses, record_.id);
            selection_.notifyDataChanged();
        }
        // Not reached when the write throws, so the record keeps its links as long as the database
        // does.
        record_.links = {};
    });
}

void TfmOprLekEdit::showPrice(const QString& price) {
    price_->setText(WithColon(lng::Other("Price")) + ' ' + price);
}

void TfmOprLekEdit::fillForm() {
    date_->setValue(DateOrToday(record_.date));
    description_->setValue(record_.description);
}

void TfmOprLekEdit::readForm() {
    record_.date = date_->value();
    record_.description = description_->value();
}

bool TfmOprLekEdit::save() {
    readForm();
    if (Refused(this, CheckRepairOrKit(record_)))
        return false;
    // A new record gets its id here, and recordId() then hands it to the caller.
    record_.id = db::Write(db_, SaveRepairOrKit, record_);
    return true;
}

} // namespace karvon
