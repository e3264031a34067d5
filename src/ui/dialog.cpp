#include "ui/dialog.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvon {

Dialog::Dialog(QWidget* parent, const QString& title)
    : QDialog(parent), content_(new QVBoxLayout), buttons_(new QDialogButtonBox) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content_, 1);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void Dialog::accept() {
    // Enter does not move the focus, so the field being edited has not yet had its say.
    if (QWidget* editing = focusWidget(); editing && editing->hasFocus()) {
        editing->clearFocus();
        editing->setFocus();
    }
    bool saved = false;
    RunGuarded(this, lng::Dialogs("CantSaveData"), [&] { saved = save(); });
    if (saved)
        QDialog::accept();
}

void Dialog::setVisible(bool visible) {
    if (visible && !minimumSize().isNull())
        setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));
    QDialog::setVisible(visible);
}

QPushButton* Dialog::addOkCancel() {
    return addAcceptAndCancel(MakeButton("btOk", lng::Buttons("OK"), icons::Ok));
}

QPushButton* Dialog::addSaveCancel() {
    return addAcceptAndCancel(MakeButton("btUlozit", lng::Buttons("Save"), icons::Save));
}

QPushButton* Dialog::addClose() {
    QPushButton* close = MakeButton("btZavrit", lng::Buttons("Close"), icons::Close);
    buttons_->addButton(close, QDialogButtonBox::RejectRole);
    return close;
}

void Dialog::addHelp(std::function<void()> showHelp) {
    QPushButton* help = MakeButton("btNapoveda", lng::Buttons("Help"), icons::Help);
    help->setShortcut(Qt::Key_F1);
    buttons_->addButton(help, QDialogButtonBox::HelpRole);
    connect(help, &QPushButton::clicked, this, std::move(showHelp));
}

QPushButton* Dialog::addAcceptAndCancel(QPushButton* accepting) {
    QPushButton* cancel = MakeButton("btStorno", lng::Buttons("Cancel"), icons::Cancel);
    cancel->setAutoDefault(true);
    buttons_->addButton(accepting, QDialogButtonBox::AcceptRole);
    buttons_->addButton(cancel, QDialogButtonBox::RejectRole);
    accepting->setDefault(true);
    return accepting;
}

} // namespace karvon
