/*
 * Two ways to choose a record by name and get its id: a drop-down list filled in advance, and a
 * read-only text whose button runs a picker. In `PickerField` the user's choices pass through
 * `take`, which emits `edited`, while the program calls `setValue`, which does not.
 */
#include "ui/fields/lookup_fields.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace karvon {

LookupCombo::LookupCombo(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    // One long name must not widen the whole window.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(14);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMaxVisibleItems(20);
}

void LookupCombo::setItems(const LookupItems& items) {
    const QVariant chosen = currentData();
    clear();
    for (const LookupItem& item : items)
        addItem(item.name, item.id);
    // Qt selects the first entry added to an empty list, so the choice is set last. `findData`
    // gives -1 for an id that has gone, which chooses nothing.
    setCurrentIndex(chosen.isValid() ? findData(chosen) : -1);
}

void LookupCombo::prependItem(const LookupItem& item) {
    const int chosen = currentIndex();
    insertItem(0, item.name, item.id);
    // The chosen entry has moved down by one, from index 2 to 3 for example. With nothing chosen,
    // -1 keeps the new entry from being selected by itself.
    setCurrentIndex(chosen < 0 ? -1 : chosen + 1);
}

bool LookupCombo::selectId(int id) {
    setCurrentIndex(findData(id));
    return currentIndex() >= 0;
}

void LookupCombo::selectIdOrFirst(int id) {
    if (!selectId(id))
        setCurrentIndex(0);
}

PickerField::PickerField(const QString& name, Picker pick, QWidget* parent)
    : QWidget(parent), text_(Make<QLineEdit>(name)) {
    QToolButton* choose = MakeToolButton(name + "Vybrat", icons::Search, lng::Hints("ChooseFromList"));
    QToolButton* clear = MakeToolButton(name + "Smazat", icons::Clear, lng::Hints("ClearChoice"));
    text_->setReadOnly(true);
    text_->setFocusPolicy(Qt::NoFocus);
    setLayout(Beside({text_, choose, clear}));
    setFocusProxy(choose);

    connect(choose, &QToolButton::clicked, this, [this, pick = std::move(pick)] {
        RunGuarded(this, lng::Dialogs("CantObtainData"), [&] {
            if (const auto item = pick())
                take(*item);
        });
    });
    // A shown name is cleared first; a second click, on the empty field, brings back `keep_`.
    // Without `offerKeepUnchanged` that is a default item.
    connect(clear, &QToolButton::clicked, this, [this] { take(value_.name.isEmpty() ? keep_ : LookupItem()); });
}

void PickerField::setValue(const LookupItem& item) {
    value_ = item;
    text_->setText(item.name);
    // Shows a long name from its beginning.
    text_->setCursorPosition(0);
}

void PickerField::offerKeepUnchanged(const LookupItem& keep) {
    keep_ = keep;
    setValue(keep);
}

void PickerField::take(const LookupItem& item) {
    setValue(item);
    emit edited();
}

} // namespace karvon
