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
        /// Waits 20 s for the program it started, as on a desktop that it knows no tool of, and ends well then.
        Waits,
        /// Finds no program only after half a second.
        FailsLate,
    };

    explicit DesktopOpener(Kind kind, ScriptedUser* user = nullptr);
    /// Ends what still waits, as `endWaits`.
    ~DesktopOpener();
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    /// What the opener was given so far, in turn.
    QStringList handed() const;

    /// Ends the waits of the openers that still run, as closing the programs that they started would, so that each
    /// ends with its own status; events run meanwhile, and the scripted user hears every verdict. Returns the openers
    /// that are still there a few seconds later: running, or ended and never reaped.
    QList<qint64> endWaits();

private:
    QList<qint64> listed(const QString& name) const;

    ScriptedUser* user_;
    QTemporaryDir folder_;
    QByteArray path_;
};

} // namespace karvon::test
