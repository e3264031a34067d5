/*
 * Builds the settings page for the values that a new refuelling starts with, the remembered notes
 * and the loyalty points. Each code list is registered in lists_ when its control is made and
 * filled later by loadLists, which can run again whenever the code lists change. Choices are
 * written through the base page's save, whereas deleting notes changes the settings file at once.
 */
#include "shell/settings/refuelling_page.h"

#include "foundation/common/settings/general.h"
#include "foundation/common/settings/refuelling.h"
#include "registers/lookups.h"
#include "ui/controls.h"
#include "ui/fields/lookup_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QFormLayout>

namespace karvon {

RefuellingSettings::RefuellingSettings(db::Connection& db)
    : SettingsPage(lng::Settings("Refueling")), db_(db), notes_(Make<QComboBox>("cboPosledniTextyTankovani")) {
    QFormLayout* form = addSection(lng::Settings("PredefinedValues"));
    AddField(form, lng::Settings("FuelType"), makeList("cboStandardniPHM", codes::FuelNames, settings::DefaultFuel));
    AddField(form, lng::Settings("PaymentType"),
             makeList("cboStandardniPlatba", codes::PaymentTypes, settings::DefaultPayment));
    AddField(form, lng::Settings("PetrolStation"),
             makeList("cboStandardniPumpa", codes::Stations, settings::DefaultStation));
    form->addRow(makeCheck("cbStandardDoPlne", lng::Settings("RefueledFull"), settings::DefaultFullTank));
    loadLists();

    form = addSection(lng::Settings("Other"));
    notes_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    notes_->addItems(SettingsIni().keys(settings::RefuellingNotesSection));
    // Adding items to an empty combo selects the first one; this clears it, so that nothing is
    // deleted until the user picks a note.
    notes_->setCurrentIndex(-1);
    QToolButton* remove = MakeToolButton("btSmazatPosledniTextyTankovani", icons::Delete, lng::Hints("DelRecord"));
    connect(remove, &QToolButton::clicked, this, &RefuellingSettings::deleteNotes);
    AddField(form, lng::Settings("LastNotes"), notes_, {remove});
    form->addRow(MakeTip(lng::Settings("LastNotesTip")));

    auto* points = Make<QComboBox>("cboPouzivatBody");
    points->addItems({lng::Other("DontCompute"), lng::Other("Compute")});
    // Only a stored 1 selects the second entry; any other number shows the first.
    points->setCurrentIndex(settings::UseLoyaltyPoints.get() == 1);
    onSave([points] { settings::UseLoyaltyPoints.set(points->currentIndex()); });
    AddField(form, lng::Settings("FidelityPoints"), points);
}

// The combo stays empty until loadLists runs. The table is kept by address, so it has to outlive
// the page.
LookupCombo* RefuellingSettings::makeList(const QString& name, const CodeTable& table, const Setting<int>& setting) {
    auto* combo = new LookupCombo(name);
    lists_.push_back({combo, &table, setting});
    // A list that could not be read must not overwrite the user's choice.
    onSave([combo, setting] { setting.set(combo->currentId() > 0 ? combo->currentId() : setting.get()); });
    return combo;
}

void RefuellingSettings::loadLists() {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [this] {
        for (const auto& [combo, table, setting] : lists_) {
            // Read before setItems replaces the entries. A choice not yet saved wins over the
            // setting: with 4 on screen and 2 stored, 4 is selected again. On the first load
            // nothing is chosen yet and the setting decides.
            const int chosen = combo->currentId() > 0 ? combo->currentId() : setting.get();
            LookupItems items = db::Read(db_, LoadCodeItems, *table);
            std::ranges::sort(items, {}, &LookupItem::id);
            combo->setItems(items);
            combo->selectIdOrFirst(chosen);
        }
    });
}

// With Shift and without Ctrl all notes go; otherwise only the one shown, if there is one.
void RefuellingSettings::deleteNotes() {
    if (IsShiftDown() && !IsCtrlDown()) {
        SettingsIni().removeSection(settings::RefuellingNotesSection);
        notes_->clear();
    } else if (const int index = notes_->currentIndex(); index >= 0) {
        // The note's text is itself the key, as the list was filled from the section's keys. It
        // has to be read before removeItem changes the current text.
        SettingsIni().removeKey(settings::RefuellingNotesSection, notes_->currentText());
        notes_->removeItem(index);
        notes_->setCurrentIndex(std::max(index - 1, 0));
    }
    // Deleting does not wait for the page's save, so cancelling the dialog does not bring the
    // notes back.
    SaveSettingsFile(this);
}

} // namespace karvon
