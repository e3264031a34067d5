#pragma once

#include "ui/prompter.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace karvon::test {

/// Stands in for the user while it lives. A test says beforehand what will be answered; a question, file choice or
/// dialog that nobody expected fails the test, and so does an answer that was never asked for.
class ScriptedUser : public Prompter {
public:
    ScriptedUser() { install(this); }
    ~ScriptedUser() override;

    /// Answers the next box that has several buttons with the one at this position.
    void willAnswer(int button) { answers_.push_back(button); }
    void willAnswerYes() { willAnswer(0); }
    void willAnswerNo() { willAnswer(1); }

    /// An empty path cancels.
    void willChoose(const QString& path) { paths_.push_back(path); }

    /// Operates the next dialog. One that is still open afterwards is cancelled.
    template <typename Window>
    void willUse(std::function<void(Window&)> operate) {
        dialogs_.push_back([operate](QDialog& dialog) {
            auto* window = dynamic_cast<Window*>(&dialog);
            ASSERT_TRUE(window) << "Another dialog opened: " << qPrintable(dialog.windowTitle());
            operate(*window);
        });
    }

    /// The texts of the boxes shown since the last call, once the desktop's opener has told of everything opened
    /// whether it could. An error box that no test took fails the test.
    QStringList takeMessages();

    /// Lets events run until the desktop's opener has told of everything opened whether it could.
    void awaitOpeners();

    Qt::KeyboardModifiers heldKeys;
    std::vector<Message> messages;
    std::vector<FileChoice> fileChoices;
    QList<QUrl> opened;
    /// Whether what is opened also goes to the desktop's opener, rather than counting as opened at once.
    bool realOpener = false;

    int ask(QWidget* parent, const Message& message) override;
    QString choose(QWidget* parent, const FileChoice& choice) override;
    int run(QDialog& dialog) override;
    void open(const QUrl& url, OpenVerdict verdict) override;
    Qt::KeyboardModifiers modifiers() override { return heldKeys; }

private:
    std::deque<int> answers_;
    std::deque<QString> paths_;
    std::deque<std::function<void(QDialog&)>> dialogs_;
    int verdictsAwaited_ = 0;
};

} // namespace karvon::test
