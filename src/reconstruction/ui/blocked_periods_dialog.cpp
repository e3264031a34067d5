/*
 * Edits the caller's vector of blocked periods in place, so there is nothing to confirm or cancel:
 * a change is in the vector as soon as a button is clicked. The list is a picture of that vector,
 * one row per period in the same order. Adding and deleting change the vector first and then call
 * refreshList, which rebuilds the rows.
 */
#include "reconstruction/ui/blocked_periods_dialog.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/icons.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace karvon {

BlockedPeriodsDialog::BlockedPeriodsDialog(QWidget* parent, BlockedPeriods& periods, QDate proposedDay)
    : Dialog(parent, lng::Dialogs("dlgReconBlockedPeriodsTitle")), periods_(periods),
      list_(Make<QListWidget>("lbObdobi")), delete_(MakeButton("btnSmazat", lng::Buttons("Delete"), icons::Delete)) {
    QLabel* description = MakeLabel(lng::Dialogs("dlgReconBlockedPeriodsDesc"));
    description->setWordWrap(true);
    auto* from = new DateField("dtpOd");
    auto* to = new DateField("dtpDo");
    auto* note = new TextField("edPoznamka");
    from->setValue(proposedDay);
    to->setValue(proposedDay);
    note->setValue(lng::Dialogs("dlgReconBlockedDefaultNote"));

    QPushButton* add = MakeButton("btnPridat", lng::Buttons("Add"), icons::Add);
    connect(add, &QPushButton::clicked, this, [this, from, to, note] {
        periods_.push_back(MakeBlockedPeriod(from->value(), to->value(), note->value()));
        refreshList();
    });
    connect(delete_, &QPushButton::clicked, this, &BlockedPeriodsDialog::deleteSelected);

    content()->addWidget(description);
    content()->addLayout(
        Beside({MakeCaption(lng::Dialogs("dlgStatFrom"), from), from, MakeCaption(lng::Dialogs("dlgStatTo"), to), to,
                MakeCaption(lng::Dialogs("dlgReconBlockedNote"), note), note}));
    content()->addLayout(Beside({add, delete_, nullptr}));
    content()->addWidget(list_);
    addClose();
    resize(560, 340);
    refreshList();
}

void BlockedPeriodsDialog::deleteSelected() {
    if (list_->selectedItems().isEmpty())
        return;
    // The row number doubles as the index into periods_: row 2 is periods_[2]. This holds because
    // refreshList adds one row per period in vector order, so the list must not be sorted or
    // filtered.
    periods_.erase(periods_.begin() + list_->row(list_->selectedItems().first()));
    refreshList();
}

void BlockedPeriodsDialog::refreshList() {
    list_->clear();
    for (const auto& [days, note] : periods_)
        list_->addItem(FormatDate(days.from) + " – " + FormatDate(days.to) +
                       (note.isEmpty() ? QString() : "  (" + note + ")"));
    // Depends on there being periods, not on a selected row. A rebuilt list has no selection, so
    // deleteSelected has to check for one itself.
    delete_->setEnabled(!periods_.empty());
}

} // namespace karvon
