/*
 * Plays the user's part from queues that a test fills beforehand: file choices, dialogs and boxes
 * with several buttons take the front entry of their own queue. With an empty queue the request is
 * declined, so the code under test goes on instead of blocking. Openings handed to the real opener
 * are counted until their verdict comes, and both takeMessages and the destructor wait for that
 * count before they look at the recorded messages.
 */
#include "support/scripted_user.h"

#include "support/widgets.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace karvon::test {
namespace {

template <typename T>
T TakeFirst(std::deque<T>& queue) {
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

} // namespace

ScriptedUser::~ScriptedUser() {
    // A verdict told later would go to whoever answers then.
    awaitOpeners();
    install(nullptr);
    EXPECT_TRUE(answers_.empty()) << "An expected question was not asked";
    EXPECT_TRUE(paths_.empty()) << "An expected file choice was not offered";
    EXPECT_TRUE(dialogs_.empty()) << "An expected dialog did not open";
    for (const Message& message : messages)
        EXPECT_NE(message.kind, Message::Kind::Error) << "Unexpected error box: " << message.text;
}

QStringList ScriptedUser::takeMessages() {
    awaitOpeners();
    QStringList texts;
    // The exchange empties the record, so the destructor's check for error boxes sees only those
    // that came after this call.
    for (const Message& message : std::exchange(messages, {}))
        texts << message.text;
    return texts;
}

int ScriptedUser::ask(QWidget*, const Message& message) {
    messages.push_back(message);
    // A box with fewer than two buttons leaves nothing to decide and uses up no scripted answer.
    if (message.buttons.size() < 2)
        return 0;
    if (!answers_.empty())
        return TakeFirst(answers_);
    EXPECT_EQ(message.kind, Message::Kind::Error) << "Unexpected question: " << message.text;
    // Without an escape button the last one stands for declining: position 2 of three.
    return message.escapeButton < 0 ? static_cast<int>(message.buttons.size()) - 1 : message.escapeButton;
}

QString ScriptedUser::choose(QWidget*, const FileChoice& choice) {
    fileChoices.push_back(choice);
    EXPECT_FALSE(paths_.empty()) << "Unexpected file choice: " << choice.title;
    return paths_.empty() ? QString() : TakeFirst(paths_);
}

int ScriptedUser::run(QDialog& dialog) {
    if (dialogs_.empty()) {
        ADD_FAILURE() << "Unexpected dialog: " << dialog.windowTitle();
        return QDialog::Rejected;
    }
    const auto operate = TakeFirst(dialogs_);
    // A dialog run a second time still holds its last result, and one that is merely hidden would
    // report that.
    dialog.setResult(QDialog::Rejected);
    Show(dialog);
    Snapshot(dialog, dialog.windowTitle());
    operate(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void ScriptedUser::open(const QUrl& url, OpenVerdict verdict) {
    opened << url;
    if (!realOpener)
        return verdict(true);
    // Counted before the call, so that a verdict given before it returns still balances.
    ++verdictsAwaited_;
    Prompter::open(url, [this, verdict = std::move(verdict)](bool opened) {
        --verdictsAwaited_;
        verdict(opened);
    });
}

void ScriptedUser::awaitOpeners() {
    using namespace std::chrono_literals;
    for (const QDeadlineTimer patience(DesktopOpenerPatience + 10s); verdictsAwaited_ > 0 && !patience.hasExpired();) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(verdictsAwaited_, 0) << "The desktop's opener gave no verdict";
}

} // namespace karvon::test
