#include "foundation/common/http.h"

#include "foundation/common/urls.h"
#include "foundation/common/version.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <cerrno>

namespace karvon {
namespace {

constexpr int FirstErrorStatus = 400;

bool MayBeSent(const HttpRequest& request) {
    const QUrl url(request.url);
    const bool staysHere = url.host() == "localhost" || QHostAddress(url.host()).isLoopback();
    return IsWebUrl(request.url) && (!request.confidential || url.scheme() == "https" || staysHere);
}

QNetworkRequest NetworkRequest(const HttpRequest& request) {
    QNetworkRequest result{QUrl(request.url)};
    result.setTransferTimeout(static_cast<int>(request.timeout.count()));
    result.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    result.setRawHeader("User-Agent", ProductName);
    result.setRawHeader("Accept", "application/json");
    result.setRawHeader("Pragma", "no-cache");
    if (request.form)
        result.setRawHeader("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(name, value);
    return result;
}

HttpReply ReadReply(QNetworkReply& reply) {
    // Nothing but the time-out cancels a request whose owner still waits.
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return {.failure = HttpFailure{.code = QNetworkReply::TimeoutError, .reason = qt_error_string(ETIMEDOUT)}};
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.error() != QNetworkReply::NoError && status < FirstErrorStatus)
        return {.failure = HttpFailure{.code = reply.error(), .reason = reply.errorString()}};
    return {.status = status, .body = reply.readAll()};
}

} // namespace

void SendHttpInBackground(const HttpRequest& request, QObject* owner, std::function<void(const HttpReply&)> done) {
    // Reported from a call of its own, so that `done` may open a dialog or destroy the owner.
    const auto report = [owner, done = std::move(done)](const HttpReply& reply) {
        QTimer::singleShot(0, owner, [done, reply] { done(reply); });
    };
    if (!MayBeSent(request))
        return report({.failure = HttpFailure{.kind = HttpFailure::Kind::InvalidUrl}});

    auto* network = new QNetworkAccessManager(owner);
    QNetworkReply* reply =
        request.form ? network->post(NetworkRequest(request), *request.form) : network->get(NetworkRequest(request));
    QObject::connect(reply, &QNetworkReply::finished, owner, [network, reply, report] {
        report(ReadReply(*reply));
        network->deleteLater();
    });
}

HttpReply SendHttp(const HttpRequest& request) {
    // Stands when the program is told to end during the wait.
    HttpReply result{.failure = HttpFailure{.reason = qt_error_string(ECANCELED)}};
    QEventLoop loop;
    SendHttpInBackground(request, &loop, [&](const HttpReply& reply) {
        result = reply;
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

} // namespace karvon
