#pragma once

#include "foundation/common/problem.h"
#include "foundation/common/steps.h"
#include "ui/prompter.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace karvon {

// An empty title stands for the standard one of the box.
void ShowInformation(QWidget* parent, const QString& text, const QString& title = {});
void ShowWarning(QWidget* parent, const QString& text, const QString& title = {});
void ShowErrorMessage(QWidget* parent, const QString& text, const QString& title = {});

/// Shows the message and moves the focus to the problem's field.
void ShowProblem(QWidget* parent, const Problem& problem);

/// Any other box; returns the position of the button chosen.
int Ask(QWidget* parent, const Message& message);

/// Yes or No.
bool Confirm(QWidget* parent, const QString& question, const QString& title = {});

/// Puts a rule's questions to the user.
Confirmation Confirmer(QWidget* parent);

/// True at once when the settings say not to ask. Without a question, the one about a single record is asked. No is
/// the default answer.
bool ConfirmDeletion(QWidget* parent, const QString& question = {});

/// The same for the records chosen in a list: the question about a single record for one, else one that says how
/// many.
bool ConfirmDeletionOf(QWidget* parent, std::size_t records);

enum class Answer { Yes, No, Cancel };
Answer AskYesNoCancel(QWidget* parent, const QString& question, const QString& title = {});

/// "Name (*.a *.b)".
QString FileFilter(const QString& name, const QString& masks);
QString AllFilesFilter();

// Each returns an empty text when cancelled.
QString ChooseFileToOpen(QWidget* parent, const QString& title, const QStringList& filters, const QString& start = {});
QString ChooseFileToSave(QWidget* parent, const QString& title, const QStringList& filters, const QString& proposal);
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start = {});

/// Shows a dialog modally; true when it was accepted. Never call `exec` yourself.
bool RunModal(QDialog& dialog);

// With the desktop's program for a file or folder, and an address in the browser. When that fails, the user is told,
// with the whole path or the address, so that they can open it themselves; an opener that says so only after the
// window took input again is told then, over the window that asked, or the active one once that is gone.
void OpenFile(QWidget* parent, const QString& path);
void OpenUrl(QWidget* parent, const QUrl& url);

bool IsShiftDown();
bool IsCtrlDown();

/// Lets windows repaint during a long job without taking the user's input.
void KeepPainting();

/// Shows the wait cursor at once and for as long as this object lives; the windows repaint when it appears.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    Q_DISABLE_COPY_MOVE(WaitCursor)
};

/// A notice in the middle of a window, with the wait cursor, for as long as this object lives. A job of many steps
/// shows how far it has come with `setProgress`, and the windows repaint meanwhile. The user's input waits until the
/// job is done, so no second command can start in the middle of it.
class WaitNotice {
public:
    WaitNotice(QWidget* parent, const QString& text);
    ~WaitNotice();
    Q_DISABLE_COPY_MOVE(WaitNotice)

    void setText(const QString& text);

    /// Takes the notice and the busy cursor away before the job's last word, a message or an opened file.
    void close();

    /// Adds a progress bar to the notice on its first call. Cheap enough for every step: the bar and the windows are
    /// repainted only now and then, and at the last step.
    void setProgress(qsizetype done, qsizetype total);

    /// `setProgress` as a callback for the job.
    StepProgress progress();

    /// Adds a Cancel button for a job that asks `stopAsked` between its steps. Esc and closing the window cancel as
    /// well; any other input is dropped while the notice is shown.
    void offerCancel();
    /// For the job to ask: lets the user reach the Cancel button, and says whether they have cancelled.
    StopAsked stopAsked();
    bool cancelled() const { return cancelled_; }

private:
    void place();
    void cancel();

    std::optional<WaitCursor> cursor_{std::in_place};
    QPointer<QFrame> panel_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::unique_ptr<QObject> inputFilter_;
    bool cancelled_ = false;
    QElapsedTimer sincePainted_;
    QElapsedTimer sinceAsked_;
};

} // namespace karvon
