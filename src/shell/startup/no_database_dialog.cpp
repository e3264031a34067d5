/*
 * Shows the ways out of a missing database as large buttons built from one table. A click records
 * its choice and accepts the dialog, and the caller reads `choice()` once the dialog has ended.
 * Closing by other means leaves the initial `Exit`.
 */
#include "shell/startup/no_database_dialog.h"

#include "foundation/common/version.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyleOptionButton>

namespace karvon {
namespace {

struct Offer {
    NoDbChoice choice;
    const char* name;
    IconName icon;
    TextKey caption;
    TextKey description;
};

// The order here is the order on screen, and the first entry becomes the default button.
constexpr Offer Offers[] = {
    {NoDbChoice::Create,
     "btNovaDB",
     {"database-new"},
     lng::Dialogs("dlgNoDBNewDB"),
     lng::Dialogs("dlgNoDBNewDBDescription")},
    {NoDbChoice::TakeOver,
     "btPrevzitDB",
     {"database-backup"},
     lng::Dialogs("dlgNoDBGetDB"),
     lng::Dialogs("dlgNoDBGetDBDescription")},
    {NoDbChoice::UseElsewhere,
     "btPouzitDB",
     {"database-connect"},
     lng::Dialogs("dlgNoDBConnectDB"),
     lng::Dialogs("dlgNoDBConnectDBDescription")},
    {NoDbChoice::Exit, "btKonec", icons::Exit, lng::Dialogs("dlgNoDBExit"), lng::Dialogs("dlgNoDBExitDescription")},
};

/// A choice that looks, while it has the focus, as it does under the mouse: a command link draws no frame of its own
/// for the focus, and without one nothing would tell where Enter goes.
class ChoiceButton : public QCommandLinkButton {
public:
    using QCommandLinkButton::QCommandLinkButton;

protected:
    void initStyleOption(QStyleOptionButton* option) const override {
        QCommandLinkButton::initStyleOption(option);
        if (hasFocus())
            option->state |= QStyle::State_MouseOver;
    }
};

} // namespace

TfmNeniDB::TfmNeniDB() : Dialog(nullptr, ProductName) {
    setWindowFlag(Qt::FramelessWindowHint);
    setMinimumSize(440, 330);
    // The offers take the place of the usual button row, and each ends the dialog itself.
    buttons()->hide();

    QLabel* logo = MakeLabel();
    logo->setPixmap(icons::Logo.icon().pixmap(48));
    QLabel* heading = MakeLabel(lng::Dialogs("dlgNoDBNoDBFound"));
    QFont large = heading->font();
    // Scales the user's own font, so 10 points become 14.
    large.setPointSizeF(large.pointSizeF() * 1.4);
    heading->setFont(large);
    content()->addLayout(Beside({logo, heading, nullptr}));

    QList<QCommandLinkButton*> offers;
    for (const Offer& offer : Offers) {
        auto* button = Make<ChoiceButton>(offer.name, offer.caption, offer.description);
        button->setIcon(offer.icon);
        button->setIconSize({32, 32});
        content()->addWidget(button);
        // The captured reference stays valid after the loop, since it names an element of `Offers`
        // and not a copy.
        connect(button, &QAbstractButton::clicked, this, [this, &offer] {
            // Set before `accept()`, so the choice is in place when the dialog ends.
            choice_ = offer.choice;
            accept();
        });
        offers.push_back(button);
    }
    offers.front()->setDefault(true);
    // Focus given to the dialog itself passes on to the first offer.
    setFocusProxy(offers.front());
    offers.front()->setFocus();
}

} // namespace karvon
