/*
 * Carries a signal from its handler onto the event loop: OnRequest writes a byte into one end of a
 * socket pair, and the notifier on the other end calls take, which emits requested. The order in
 * install matters, since the notifier and the handlers both need the pair to exist.
 */
#include "foundation/common/end_requests.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace karvon {
namespace {

constexpr int Requests[]{SIGTERM, SIGHUP, SIGINT};

int pipeEnds[2]{-1, -1};
EndRequests* installed = nullptr;
bool wasAsked = false;

void OnRequest(int) {
    // The interrupted code may be about to read errno, which the write can change.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request, which is all the program needs to know.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

void Handle(int request) {
    struct sigaction action {};
    action.sa_handler = OnRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(request, &action, nullptr);
}

} // namespace

EndRequests::EndRequests() {
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &EndRequests::take);
}

bool EndRequests::install() {
    if (installed)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        return false;
    installed = new EndRequests;
    reclaim();
    return true;
}

void EndRequests::reclaim() {
    for (const int request : Requests) {
        if (installed)
            Handle(request);
        else
            std::signal(request, SIG_DFL);
    }
}

EndRequests* EndRequests::instance() {
    return installed;
}

bool EndRequests::asked() {
    return wasAsked;
}

void EndRequests::take() {
    char bytes[16];
    // Ends when the non-blocking pair is empty; requests that piled up before the loop ran leave
    // as one signal.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    wasAsked = true;
    emit requested();
}

} // namespace karvon
