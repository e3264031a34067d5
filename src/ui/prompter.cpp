#include "ui/prompter.h"

#include "foundation/common/process.h"
#include "foundation/lang/texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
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
        return {QMessageBox::Warning, lng::Other("Warning", "Warning")};
    case Message::Kind::Error:
        return {QMessageBox::Critical, lng::Other("Error", "Error")};
    case Message::Kind::Question:
        return {QMessageBox::Question, lng::Other("Confirmation", "Confirmation")};
    case Message::Kind::Information:
        break;
    }
    return {QMessageBox::Information, lng::Other("Information", "Information")};
}

/// A message box grows with its text until its buttons are off the screen, so of a long text all but the first line
/// scrolls.
void SetText(QMessageBox& box, const QString& text) {
    constexpr int MostLines = 24;
    constexpr int CharactersInLine = 64;
    box.setTextFormat(Qt::PlainText);
    const qsizetype lines = text.count(u'\n') + text.size() / CharactersInLine;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (lines <= MostLines || !text.contains(u'\n') || !grid)
        return box.setText(text);

    box.setText(text.section(u'\n', 0, 0));
    auto* rest = new QPlainTextEdit(text.section(u'\n', 1).trimmed());
    rest->setReadOnly(true);
    const QFontMetrics metrics = rest->fontMetrics();
    rest->setMinimumSize(metrics.averageCharWidth() * CharactersInLine, metrics.lineSpacing() * MostLines);
    grid->addWidget(rest, 1, grid->columnCount() - 1);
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
    SetText(box, message.text);

    // One role for all keeps the buttons in the order given.
    QList<QPushButton*> buttons;
    for (const QString& caption : message.buttons.isEmpty() ? QStringList{lng::Buttons("OK", "OK")} : message.buttons)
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
    const int result = dialog.exec();
    // When a dialog and the message above it close at once, the window manager may hand the focus to neither of the
    // windows left, and the keyboard would type into nothing. The window that opened the dialog takes it back.
    if (QWidget* const owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        owner && owner->isVisible() && !owner->isMinimized() &&
        (QApplication::activeWindow() == nullptr || QApplication::activeWindow() == &dialog))
        owner->activateWindow();
    return result;
}

bool Prompter::open(const QUrl& url) {
    return OpenWithDesktop(url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded));
}

Qt::KeyboardModifiers Prompter::modifiers() {
    return QGuiApplication::keyboardModifiers();
}

} // namespace karvon
