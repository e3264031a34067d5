#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QObject;

// The client of all web services: certificates are checked, the system's proxy is used, nothing is cached and no
// cookie is kept. Every request asks for JSON.
namespace karvon {

inline constexpr int HttpOk = 200;

/// Longer answers are refused unread: no service of ours sends more.
inline constexpr qint64 MaxHttpReplySize = 16 * 1024 * 1024;

/// How long a whole request may take unless it says otherwise; about half a minute.
std::chrono::milliseconds HttpDeadline();
/// For tests, which cannot wait that long; returns the one before.
std::chrono::milliseconds SetHttpDeadline(std::chrono::milliseconds deadline);

struct HttpRequest {
    QString url;
    /// Makes the request a POST of this form-encoded body, which may be empty.
    std::optional<QByteArray> form;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    /// How long the server may stay silent.
    std::chrono::milliseconds timeout = std::chrono::seconds(5);
    /// How long the whole request may take, however busy the server looks.
    std::chrono::milliseconds deadline = HttpDeadline();
    qint64 maxReplySize = MaxHttpReplySize;
    /// The request carries a key or personal data, so it leaves this computer only over TLS.
    bool confidential = false;
};

/// Why no answer came; `HttpErrorText` words it.
struct HttpFailure {
    enum class Kind { InvalidUrl, Network, TimedOut, TooLarge, Cancelled };

    Kind kind = Kind::Network;
    int code = 0;
    QString reason;
};

/// An answer with an error status is an answer, not a failure.
struct HttpReply {
    int status = 0;
    QByteArray body;
    std::optional<HttpFailure> failure;

    /// The one who waited gave up; they asked for that and need no message about it.
    bool cancelled() const { return failure && failure->kind == HttpFailure::Kind::Cancelled; }
};

/// What the one who waits for a request may do meanwhile.
class HttpWait {
public:
    virtual ~HttpWait() = default;

    /// Runs the event loop until the reply is in, or until `limit` has passed; true once the reply is in. User input
    /// is held back unless `takeInput` is set.
    virtual bool waitFor(std::optional<std::chrono::milliseconds> limit, bool takeInput) = 0;
    /// Ends the request; `SendHttp` then returns a failure of kind Cancelled.
    virtual void cancel() = 0;
};

/// Keeps the user company while `SendHttp` waits. The default one holds user input back until the reply is in; the
/// windows' layer installs one that offers to cancel. An empty function brings the default back.
void SetHttpWaiter(std::function<void(HttpWait&)> waiter);

/// Waits for the reply through the installed waiter. Windows keep painting meanwhile.
HttpReply SendHttp(const HttpRequest& request);

/// Returns at once; `done` is called later from the event loop. Destroying `owner` abandons the request.
void SendHttpInBackground(const HttpRequest& request, QObject* owner, std::function<void(const HttpReply&)> done);

} // namespace karvon
