#include "ui/prompts.h"

#include "foundation/common/process.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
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

/// While a job may be cancelled, the user's input reaches its notice alone: Esc and closing a window cancel the job,
/// and the rest is dropped, so that no other command starts in the middle of it.
class NoticeInputOnly : public QObject {
public:
    NoticeInputOnly(QWidget* notice, std::function<void()> cancel) : notice_(notice), cancel_(std::move(cancel)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                cancel_();
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            if (!event->spontaneous())
                return false;
            cancel_();
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            // The window hands a click on to the widget under it, which is where it is judged.
            auto* widget = qobject_cast<QWidget*>(target);
            return widget && !(notice_ && (widget == notice_ || notice_->isAncestorOf(widget)));
        }
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> notice_;
    std::function<void()> cancel_;
    const BusyInputTaken taken_;
};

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

/// With the whole path or the address, so that the user can open it another way.
void SayCannotOpen(QWidget* parent, const QUrl& url) {
    if (url.scheme() == "http" || url.scheme() == "https")
        return ShowErrorMessage(parent, lng::Dialogs("CantOpenWebPage").format(url.toString()));
    if (!url.isLocalFile())
        return ShowErrorMessage(parent, lng::Dialogs("CantOpenAddress").format(url.toString()));
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    const TextKey failure = QFileInfo(path).isDir() ? lng::Dialogs("CantOpenFolder") : lng::Dialogs("CantOpenFile");
    ShowErrorMessage(parent, failure.text() + ": " + path);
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
    return Ask(parent,
               {Message::Kind::Question, question, title, {lng::Buttons("Yes", "Yes"), lng::Buttons("No", "No")}}) == 0;
}

Confirmation Confirmer(QWidget* parent) {
    return [parent](const QString& question) { return Confirm(parent, question); };
}

bool ConfirmDeletion(QWidget* parent, const QString& question) {
    // A stray Enter keeps the records.
    return !settings::ConfirmDeletion.get() ||
           Ask(parent, {.kind = Message::Kind::Question,
                        .text = question.isEmpty() ? lng::Dialogs("DeleteRecordQuestion").text() : question,
                        .title = lng::Dialogs("ConfirmRecordDeletion"),
                        .buttons = {lng::Buttons("Yes", "Yes"), lng::Buttons("No", "No")},
                        .defaultButton = 1}) == 0;
}

bool ConfirmDeletionOf(QWidget* parent, std::size_t records) {
    return ConfirmDeletion(parent, records > 1 ? lng::Dialogs("DeleteRecordsQuestion").format(records) : QString());
}

Answer AskYesNoCancel(QWidget* parent, const QString& question, const QString& title) {
    const QStringList buttons{lng::Buttons("Yes", "Yes"), lng::Buttons("No", "No"), lng::Buttons("Cancel", "Cancel")};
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

void OpenFile(QWidget* parent, const QString& path) {
    OpenUrl(parent, QUrl::fromLocalFile(path));
}

void OpenUrl(QWidget* parent, const QUrl& url) {
    // The verdict may come once the window that asked is gone; the window that is active then tells it.
    Prompter::current().open(
        url, [parent = QPointer<QWidget>(parent), hadParent = parent != nullptr, url](bool opened) {
            if (!opened)
                SayCannotOpen(hadParent && !parent ? QApplication::activeWindow() : parent.data(), url);
        });
}

bool IsShiftDown() {
    return Prompter::current().modifiers().testFlag(Qt::ShiftModifier);
}

bool IsCtrlDown() {
    return Prompter::current().modifiers().testFlag(Qt::ControlModifier);
}

void KeepPainting() {
    ProcessEventsWhileBusy();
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
    // A window that is still being built shows the notice in the one that opens it; before the main window is shown,
    // the notice is a small window of its own.
    QWidget* window = parent ? parent->window() : nullptr;
    while (window && !window->isVisible())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    panel_ = new QFrame(window, window ? Qt::Widget : Qt::SplashScreen);
    panel_->setObjectName("InfoPanel");
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setAutoFillBackground(true);
    panel_->setBackgroundRole(QPalette::Highlight);
    panel_->setMinimumSize(300, 40);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(12, 12, 12, 12);
    label_ = new QLabel(panel_);
    label_->setObjectName("lbWait");
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->setForegroundRole(QPalette::HighlightedText);
    layout->addWidget(label_);
    setText(text);
    if (!window)
        PaintOnceExposed(panel_);
}

WaitNotice::~WaitNotice() {
    close();
}

void WaitNotice::close() {
    inputFilter_.reset();
    delete panel_;
    cursor_.reset();
}

void WaitNotice::setText(const QString& text) {
    if (!panel_)
        return;
    label_->setText(text);
    place();
    KeepPainting();
    sincePainted_.start();
}

void WaitNotice::setProgress(qsizetype done, qsizetype total) {
    // Painting costs far more than a step of most jobs.
    constexpr qint64 PaintEveryMs = 40;
    // The bar counts in thousandths, which fit its int whatever the count of steps.
    constexpr int Scale = 1000;
    if (!panel_ || total <= 0)
        return;
    const bool first = !bar_;
    if (first) {
        bar_ = new QProgressBar(panel_);
        bar_->setObjectName("pbWait");
        bar_->setTextVisible(false);
        bar_->setMinimumWidth(260);
        bar_->setRange(0, Scale);
        // On the notice's own colour, a bar of that colour would not show.
        QPalette colours = bar_->palette();
        const QColor notice = colours.color(QPalette::Highlight);
        colours.setColor(QPalette::Highlight, colours.color(QPalette::HighlightedText));
        colours.setColor(QPalette::Base, notice.darker(140));
        bar_->setPalette(colours);
        // Under the text, above the Cancel button if there is one.
        static_cast<QVBoxLayout*>(panel_->layout())->insertWidget(1, bar_);
        // A child added to a shown widget is shown only by the next round of events, too late for the size of the
        // notice, which would then squeeze the bar and the text into the space of the text alone.
        bar_->show();
        place();
    }
    bar_->setValue(static_cast<int>(std::clamp<qsizetype>(done, 0, total) * Scale / total));
    if (first || done >= total || sincePainted_.hasExpired(PaintEveryMs)) {
        KeepPainting();
        sincePainted_.start();
    }
}

StepProgress WaitNotice::progress() {
    return [this](qsizetype done, qsizetype total) { setProgress(done, total); };
}

void WaitNotice::offerCancel() {
    if (!panel_ || cancel_)
        return;
    cancel_ = MakeButton("btStorno", lng::Buttons("Cancel", "Cancel"), icons::Cancel);
    cancel_->setParent(panel_);
    panel_->layout()->addWidget(cancel_);
    panel_->layout()->setAlignment(cancel_, Qt::AlignHCenter);
    QObject::connect(cancel_, &QPushButton::clicked, cancel_, [this] { cancel(); });
    cancel_->show();
    inputFilter_ = std::make_unique<NoticeInputOnly>(panel_, [this] { cancel(); });
    // The wait cursor alone would hide that the notice takes a click.
    QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
    place();
    KeepPainting();
}

StopAsked WaitNotice::stopAsked() {
    return [this] {
        // The user's click reaches the button only in a round of events, which costs more than a step of some jobs.
        constexpr qint64 LookEveryMs = 20;
        if (inputFilter_ && !cancelled_ && (!sinceAsked_.isValid() || sinceAsked_.hasExpired(LookEveryMs))) {
            ProcessEventsWhileBusy();
            sinceAsked_.start();
        }
        return cancelled_;
    };
}

void WaitNotice::cancel() {
    cancelled_ = true;
    if (cancel_)
        cancel_->setEnabled(false);
}

void WaitNotice::place() {
    panel_->layout()->activate();
    const QRect area = panel_->isWindow() ? panel_->screen()->availableGeometry() : panel_->parentWidget()->rect();
    const QSize size = panel_->sizeHint().expandedTo(panel_->minimumSize());
    panel_->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    panel_->show();
    panel_->raise();
}

} // namespace karvon
