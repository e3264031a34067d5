/*
 * Tells the user that a command needs a vehicle and offers a link to the vehicles window. The
 * caller learns the choice from the dialog's result alone.
 */
#include "shell/window/no_vehicle_dialog.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace karvon {

TfmNevybranoVozidlo::TfmNevybranoVozidlo(QWidget* parent) : Dialog(parent, lng::Dialogs("dlgNVSCaption")) {
    QLabel* picture = MakeLabel();
    picture->setPixmap(icons::Vehicle.icon().pixmap(66));

    const QStringList paragraphs{lng::Dialogs("dlgNVSCantPerformAction"), lng::Dialogs("dlgNVSWhereToChooseVehicle"),
                                 lng::Dialogs("dlgNVSCreateNewVehicle")};
    QLabel* message = MakeLabel(paragraphs.join("\n\n"), "lbZprava");
    message->setWordWrap(true);
    // A wrapped label can shrink to a narrow column, so the minimum gives the paragraphs a
    // readable width.
    message->setMinimumWidth(300);

    const QString linkText = lng::Dialogs("dlgNVSVehicleManagementLink");
    // The label reads this as HTML, so an & or < in a translation has to be escaped. The # only
    // makes it a link; the click is handled by the signal below.
    auto* link = Make<QLabel>("lbOdkaz", "<a href='#'>" + linkText.toHtmlEscaped() + "</a>");
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
    grid->addWidget(message, 0, 1);
    grid->addWidget(link, 1, 1);
    content()->addLayout(grid);

    QPushButton* ok = MakeButton("btOK", lng::Buttons("OK"), icons::Ok);
    // Despite its caption OK rejects, or merely closing the message would count as following the
    // link.
    buttons()->addButton(ok, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    ok->setFocus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace karvon
