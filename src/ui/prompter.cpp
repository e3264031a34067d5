#include "ui/prompter.h"

#include "foundation/lang/texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

namespace karvon {
namespace {

Prompter* installed = nullptr;

struct MessageLook {
    QMessageBox::Icon icon;
    TextKey title;
};

MessageLook LookOf(Message::Kind kind) {
    switch (kind) {
    case Message::Kind::Warning:
        return {QMessageBox::Warning, lng::Other("Warning")};
    case Message::Kind::Error:
        return {QMessageBox::Critical, lng::Other("Error")};
    case Message::Kind::Question:
        return {QMessageBox::Question, lng::Other("Confirmation")};
    case Message::Kind::Information:
        break;
    }
    return {QMessageBox::Information, lng::Other("Information")};
}

} // namespace

Prompter& Prompter::current() {
    static Prompter real;
    return installed ? *installed : real;
}

void Prompter::install(Prompter* prompter) {
    installed = prompter;
}

int Prompter::ask(QWidget* parent, const Message& message) {
    const MessageLook look = LookOf(message.kind);
    QMessageBox box(look.icon, message.title.isEmpty() ? look.title.text() : message.title, {}, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(message.text);

    // One role for all keeps the buttons in the order given.
    QList<QPushButton*> buttons;
    for (const QString& caption : message.buttons.isEmpty() ? QStringList{lng::Buttons("OK")} : message.buttons)
        buttons << box.addButton(caption, QMessageBox::ActionRole);
    QPushButton* escape = buttons.value(message.escapeButton, buttons.last());
    box.setDefaultButton(buttons.value(message.defaultButton));
    box.setEscapeButton(escape);
    run(box);
    return static_cast<int>(buttons.indexOf(box.clickedButton() ? box.clickedButton() : escape));
}

QString Prompter::choose(QWidget* parent, const FileChoice& choice) {
    QFileDialog dialog(parent, choice.title, choice.start, choice.filters.join(";;"));
    dialog.setDefaultSuffix(choice.defaultSuffix);
    if (choice.kind == FileChoice::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    } else if (choice.kind == FileChoice::Kind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    return run(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

int Prompter::run(QDialog& dialog) {
    // A question asked in the middle of a long job must not show the wait cursor.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([busy] {
        if (busy)
            QGuiApplication::restoreOverrideCursor();
    });
    return dialog.exec();
}

bool Prompter::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

Qt::KeyboardModifiers Prompter::modifiers() {
    return QGuiApplication::keyboardModifiers();
}

} // namespace karvon
