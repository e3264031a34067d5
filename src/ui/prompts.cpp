#include "ui/prompts.h"

#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QWindow>

namespace karvon {
namespace {

/// A new window can be painted only once the desktop has put it on the screen, which takes a moment.
void PaintOnceExposed(const QWidget* window) {
    const QDeadlineTimer patience(std::chrono::milliseconds(500));
    while (!window->windowHandle()->isExposed() && !patience.hasExpired()) {
        QThread::msleep(5);
        KeepPainting();
    }
}

/// Turns to the tab that holds the field, if any, and focuses it.
void Reveal(QWidget* field) {
    for (QWidget* page = field; page->parentWidget(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

} // namespace

int Ask(QWidget* parent, const Message& message) {
    return Prompter::current().ask(parent, message);
}

void ShowInformation(QWidget* parent, const QString& text, const QString& title) {
    Ask(parent, {Message::Kind::Information, text, title});
}

void ShowWarning(QWidget* parent, const QString& text, const QString& title) {
    Ask(parent, {Message::Kind::Warning, text, title});
}

void ShowErrorMessage(QWidget* parent, const QString& text, const QString& title) {
    Ask(parent, {Message::Kind::Error, text, title});
}

void ShowProblem(QWidget* parent, const Problem& problem) {
    const auto show = problem.severity == Severity::Error     ? ShowErrorMessage
                      : problem.severity == Severity::Warning ? ShowWarning
                                                              : ShowInformation;
    // A rule that stopped because the user declined its question has nothing more to say.
    if (!problem.message.isEmpty())
        show(parent, problem.message, {});
    if (QWidget* field = parent && !problem.field.isEmpty() ? parent->findChild<QWidget*>(problem.field) : nullptr)
        Reveal(field);
}

bool Confirm(QWidget* parent, const QString& question, const QString& title) {
    return Ask(parent, {Message::Kind::Question, question, title, {lng::Buttons("Yes"), lng::Buttons("No")}}) == 0;
}

Confirmation Confirmer(QWidget* parent) {
    return [parent](const QString& question) { return Confirm(parent, question); };
}

bool ConfirmDeletion(QWidget* parent, const QString& question) {
    return !settings::ConfirmDeletion.get() ||
           Confirm(parent, question.isEmpty() ? lng::Dialogs("DeleteRecordQuestion").text() : question,
                   lng::Dialogs("ConfirmRecordDeletion"));
}

Answer AskYesNoCancel(QWidget* parent, const QString& question, const QString& title) {
    const QStringList buttons{lng::Buttons("Yes"), lng::Buttons("No"), lng::Buttons("Cancel")};
    return static_cast<Answer>(Ask(parent, {Message::Kind::Question, question, title, buttons}));
}

QString FileFilter(const QString& name, const QString& masks) {
    return name + " (" + masks + ')';
}

QString AllFilesFilter() {
    return FileFilter(lng::Other("AllFiles"), "*");
}

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QStringList& filters, const QString& start) {
    return Prompter::current().choose(parent, {FileChoice::Kind::Open, title, start, filters});
}

QString ChooseFileToSave(QWidget* parent, const QString& title, const QStringList& filters, const QString& proposal) {
    return Prompter::current().choose(parent,
                                      {FileChoice::Kind::Save, title, proposal, filters, QFileInfo(proposal).suffix()});
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
    return Prompter::current().choose(parent, {FileChoice::Kind::Folder, title, start});
}

bool RunModal(QDialog& dialog) {
    return Prompter::current().run(dialog) == QDialog::Accepted;
}

bool OpenFile(const QString& path) {
    return OpenUrl(QUrl::fromLocalFile(path));
}

bool OpenUrl(const QUrl& url) {
    return Prompter::current().open(url);
}

bool IsShiftDown() {
    return Prompter::current().modifiers().testFlag(Qt::ShiftModifier);
}

bool IsCtrlDown() {
    return Prompter::current().modifiers().testFlag(Qt::ControlModifier);
}

void KeepPainting() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The window system learns of the cursor, and the window of the click that started the work repaints, only when
    // events are processed: without this the window just freezes until the work is done.
    KeepPainting();
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

WaitNotice::WaitNotice(QWidget* parent, const QString& text) {
    // Before the main window is shown, the notice is a small window of its own.
    QWidget* window = parent && parent->window()->isVisible() ? parent->window() : nullptr;
    label_ = new QLabel(window, window ? Qt::Widget : Qt::SplashScreen);
    label_->setObjectName("InfoPanel");
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->setMargin(12);
    label_->setMinimumSize(300, 40);
    label_->setFrameShape(QFrame::StyledPanel);
    label_->setAutoFillBackground(true);
    label_->setBackgroundRole(QPalette::Highlight);
    label_->setForegroundRole(QPalette::HighlightedText);
    setText(text);
    if (!window)
        PaintOnceExposed(label_);
}

WaitNotice::~WaitNotice() {
    delete label_;
}

void WaitNotice::setText(const QString& text) {
    if (!label_)
        return;
    label_->setText(text);
    const QRect area = label_->isWindow() ? label_->screen()->availableGeometry() : label_->parentWidget()->rect();
    const QSize size = label_->sizeHint().expandedTo(label_->minimumSize());
    label_->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    label_->show();
    label_->raise();
    KeepPainting();
}

} // namespace karvon
