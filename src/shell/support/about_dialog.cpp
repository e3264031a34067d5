/*
 * Builds the about box in its constructor. addHeader and addInformation append to the same content
 * layout, so the order of their calls is the order on the screen. The text shown and the text
 * copied take the system part from SystemDescription and the version and date from the same
 * constants, so the two agree.
 */
#include "shell/support/about_dialog.h"

#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "foundation/lang/texts.h"
#include "shell/support/diagnostics.h"
#include "shell/support/release.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/online.h"

#include <QtWidgets>

namespace karvon {

TfmAbout::TfmAbout(QWidget* parent) : Dialog(parent, lng::Dialogs("dlgAboutCaption")) {
    content()->setContentsMargins(8, 8, 8, 8);
    content()->setSpacing(10);
    addHeader();
    addInformation();
    addButtons();
    // The layout holds the window at its size hint, so it fits the texts of the chosen language
    // and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmAbout::addHeader() {
    constexpr int logoSize = 64;
    auto* logo = Make<QLabel>("imgLogo");
    logo->setPixmap(icons::Logo.icon().pixmap(logoSize));
    QLabel* name = MakeLabel(ProductName, "lblAppName");
    QFont large = name->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    name->setFont(large);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(MakeLabel(lng::Dialogs("dlgAboutVersion").format(ProductVersion, ReleaseDate), "lblVersion"));
    texts->addWidget(MakeLabel(lng::Dialogs("dlgAboutSubtitle"), "lblSubtitle"));
    QHBoxLayout* header = Beside({logo});
    header->setSpacing(16);
    header->addLayout(texts, 1);
    content()->addLayout(header);
}

void TfmAbout::addInformation() {
    auto* rule = new QFrame;
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    content()->addWidget(rule);
    // Without a configured site the link is left out, as it would have nothing to open. The
    // handler keeps its own copy of the address, since the local one is gone by the time of a
    // click.
    if (const QString site = ServiceUrl(settings::ProductSite); !site.isEmpty())
        content()->addWidget(MakeLink("lblWeb", site, [this, site] { OpenWebPage(this, site); }));
    content()->addWidget(MakeLabel(SystemDescription(), "lblSystemInfo"));
}

void TfmAbout::addButtons() {
    QPushButton* copy = MakeButton("btnKopirovat", lng::Dialogs("dlgAboutBtnCopyInfo"), icons::Copy);
    buttons()->addButton(copy, QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, &TfmAbout::btnKopirovatClick);
    QPushButton* close = addClose();
    // Enter and the first focus go to closing, so a stray key press does not overwrite the
    // clipboard.
    close->setDefault(true);
    close->setFocus();
}

void TfmAbout::btnKopirovatClick() {
    QGuiApplication::clipboard()->setText(ReleaseText() + "\nSystem: " + SystemDescription());
    ShowInformation(this, lng::Dialogs("dlgAboutInfoCopied"));
}

} // namespace karvon
