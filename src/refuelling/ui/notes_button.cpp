/*
 * Builds a tool button whose menu is filled once, when the button is made, and hands the picked
 * note to the caller's callback.
 */
#include "refuelling/ui/notes_button.h"

#include "foundation/lang/texts.h"
#include "refuelling/suggestions.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QMenu>
#include <QToolButton>

namespace karvon {

QToolButton* MakeNotesButton(std::function<void(const QString&)> take, const QStringList& fixedEntries) {
    QToolButton* button = MakeToolButton("lbPoznamky", icons::History, lng::Hints("LastUsedNotes"));
    auto* menu = new QMenu(button);
    for (const QString& note : fixedEntries + RememberedNotes())
        menu->addAction(MenuText(note), button, [take, note] { take(note); });
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    // Without fixed entries or remembered notes there is nothing to open, so the button is
    // disabled.
    button->setEnabled(!menu->isEmpty());
    return button;
}

} // namespace karvon
