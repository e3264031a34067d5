#include "ui/prompter.h"

#include "foundation/common/process.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>

namespace karvon {
namespace {

Prompter* installed = nullptr;

constexpr int CharactersInLine = 64;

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

/// The lines that a text takes in a box of about `CharactersInLine` characters a line.
qsizetype WrappedLines(const QString& text) {
    qsizetype lines = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        lines += std::max<qsizetype>(1, (line.size() + CharactersInLine - 1) / CharactersInLine);
    return lines;
}

/// A message box grows with its text until its buttons are off the screen, so a long text scrolls below its first
/// line, or whole when it has no line break, in as many lines as the screen leaves room for.
void SetText(QMessageBox& box, const QString& text) {
    constexpr int MostLines = 24;
    constexpr int FewestLines = 6;
    // The title bar, the first line, the buttons and the margins take about as much as these lines.
    constexpr int LinesAround = 10;
    box.setTextFormat(Qt::PlainText);
    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int lineHeight = box.fontMetrics().lineSpacing();
    const int roomy = screen ? screen->availableGeometry().height() / std::max(lineHeight, 1) - LinesAround : MostLines;
    const int lines = std::clamp(roomy, FewestLines, MostLines);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (WrappedLines(text) <= lines || !grid)
        return box.setText(text);

    const bool broken = text.contains(u'\n');
    box.setText(broken ? text.section(u'\n', 0, 0) : QString());
    auto* rest = Make<TextView>("mmoZprava", broken ? text.section(u'\n', 1).trimmed() : text);
    const QFontMetrics metrics = rest->fontMetrics();
    rest->setMinimumSize(metrics.averageCharWidth() * CharactersInLine, metrics.lineSpacing() * lines);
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
    KeepFrameOnScreen(box);
    run(box);
    return static_cast<int>(buttons.indexOf(box.clickedButton() ? box.clickedButton() : escape));
}

QString Prompter::choose(QWidget* parent, const FileChoice& choice) {
    QFileDialog dialog(parent, choice.title, choice.start, choice.filters.join(";;"));
    dialog.setDefaultSuffix(choice.defaultSuffix);
    KeepFrameOnScreen(dialog);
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

void Prompter::open(const QUrl& url, OpenVerdict verdict) {
    OpenWithDesktop(url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded), std::move(verdict));
}

Qt::KeyboardModifiers Prompter::modifiers() {
    return QGuiApplication::keyboardModifiers();
}

} // namespace karvon
