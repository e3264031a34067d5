#pragma once

#include <QObject>

namespace karvon {

/// Turns the requests to end that the desktop and the terminal send (SIGTERM at a logout or shutdown, SIGHUP, SIGINT)
/// into a signal on the event loop, so that the program ends as the user would end it, rather than at once. One for
/// the process; the handler itself only writes a byte into a pipe.
class EndRequests : public QObject {
    Q_OBJECT

public:
    /// Takes over the signals; false when the pipe cannot be made, and they keep ending the program at once.
    static bool install();
    /// Takes the signals back from whoever replaced their handlers, such as the database engine at attaching. Without
    /// `install`, gives them back their default.
    static void reclaim();
    /// The instance that `install` made, or none.
    static EndRequests* instance();
    /// Whether an end was asked for in this run.
    static bool asked();

signals:
    /// Once per request; `asked()` is true from the first.
    void requested();

private:
    EndRequests();
    void take();
};

} // namespace karvon
