#pragma once

#include "support/scripted_user.h"

#include <QTemporaryDir>

namespace karvon::test {

/// The desktop's opener that the program finds on PATH for as long as this object lives, and that a scripted user
/// hands what is opened to. Every other program on PATH stays within reach.
class DesktopOpener {
public:
    enum class Kind {
        Opens,
        /// Ends with status 3, as one does that finds no program for the kind of file.
        Fails,
        Missing,
        /// Still runs after a few seconds, as one does that waits for the program it started, and fails then.
        Lingers,
    };

    explicit DesktopOpener(Kind kind, ScriptedUser* user = nullptr);
    ~DesktopOpener();
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    /// What the opener was given so far, in turn.
    QStringList handed() const;

private:
    ScriptedUser* user_;
    QTemporaryDir folder_;
    QByteArray path_;
};

} // namespace karvon::test
