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

struct HttpRequest {
    QString url;
    /// Makes the request a POST of this form-encoded body, which may be empty.
    std::optional<QByteArray> form;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    /// How long the server may stay silent.
    std::chrono::milliseconds timeout = std::chrono::seconds(5);
    /// The request carries a key or personal data, so it leaves this computer only over TLS.
    bool confidential = false;
};

/// Why no answer came; `HttpErrorText` words it.
struct HttpFailure {
    enum class Kind { InvalidUrl, Network };

    Kind kind = Kind::Network;
    int code = 0;
    QString reason;
};

/// An answer with an error status is an answer, not a failure.
struct HttpReply {
    int status = 0;
    QByteArray body;
    std::optional<HttpFailure> failure;
};

/// Waits for the reply. Windows keep painting meanwhile, and user input is held back.
HttpReply SendHttp(const HttpRequest& request);

/// Returns at once; `done` is called later from the event loop. Destroying `owner` abandons the request.
void SendHttpInBackground(const HttpRequest& request, QObject* owner, std::function<void(const HttpReply&)> done);

} // namespace karvon
