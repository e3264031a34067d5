/*
 * Sends GET and POST requests through Qt's network classes and hands back one reply, with either a
 * status and body or a failure. A request first passes a URL check, then becomes a transfer object
 * that collects the body, enforces the size and time limits and reports once. The report is posted
 * to the event loop, never made from within the call that started the request. The blocking call
 * builds on the same path: it runs an event loop of its own until that report arrives, and lets an
 * installed waiter drive the loop meanwhile.
 */
#include "foundation/common/http.h"

#include "foundation/common/process.h"
#include "foundation/common/urls.h"
#include "foundation/common/version.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <memory>

namespace karvon {
namespace {

constexpr int FirstErrorStatus = 400;
/// What the network layer may hold for us before we read it.
constexpr qint64 ReadBufferSize = 1024 * 1024;

// Read when a request object is built, as the default of its deadline, so a change touches only
// requests built afterwards.
std::chrono::milliseconds deadline_ = std::chrono::seconds(30);
std::function<void(HttpWait&)> waiter_;

// QHostAddress parses literal addresses only and looks no name up, hence the separate test for
// "localhost". A confidential request over plain http passes only when the host is that name or a
// loopback address.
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
    // Set last, so that a caller's header replaces a default of the same name.
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(name, value);
    return result;
}

HttpFailure TimedOut() {
    return {
        .kind = HttpFailure::Kind::TimedOut, .code = QNetworkReply::TimeoutError, .reason = qt_error_string(ETIMEDOUT)};
}

HttpFailure Cancelled() {
    return {.kind = HttpFailure::Kind::Cancelled,
            .code = QNetworkReply::OperationCanceledError,
            .reason = qt_error_string(ECANCELED)};
}

/// One request on its way. The body is read as it comes, so that a reply that grows too long is cut off early.
class Transfer : public QObject {
public:
    Transfer(const HttpRequest& request, QObject* owner, std::function<void(const HttpReply&)> report)
        : QObject(owner), network_(new QNetworkAccessManager(this)), maxSize_(request.maxReplySize),
          report_(std::move(report)) {
        // The form decides the method, not its content: an empty form is still posted.
        reply_ = request.form ? network_->post(NetworkRequest(request), *request.form)
                              : network_->get(NetworkRequest(request));
        reply_->setReadBufferSize(ReadBufferSize);
        // Refuses a body by its announced length before it is collected. Without a length header,
        // the count in the next handler does the work.
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, network_, [this] {
            const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxSize_)
                stop(tooLarge());
        });
        QObject::connect(reply_, &QNetworkReply::readyRead, network_, [this] {
            // Asks for at most one byte beyond the limit. With a limit of 10 and 8 bytes held it
            // reads up to 3, and an 11th byte proves the reply too long without storing the rest.
            body_ += reply_->read(maxSize_ + 1 - body_.size());
            if (body_.size() > maxSize_)
                stop(tooLarge());
        });
        // Bound to the reply, so the timer dies with it. Unlike the transfer timeout, it is not
        // put off by arriving data.
        QTimer::singleShot(request.deadline, reply_, [this] { stop(TimedOut()); });
        QObject::connect(reply_, &QNetworkReply::finished, network_, [this] { finish(); });
    }

    // The first reason wins, and a finished reply is left alone. The reason must be stored before
    // `abort`, which emits `finished` at once and so runs `finish` inside this call.
    void stop(const HttpFailure& why) {
        if (stopped_ || reply_->isFinished())
            return;
        stopped_ = why;
        reply_->abort();
    }

private:
    HttpFailure tooLarge() const {
        // The code carries the limit in whole mebibytes: 16 * 1024 * 1024 bytes give 16.
        return {.kind = HttpFailure::Kind::TooLarge, .code = int(maxSize_ / (1024 * 1024))};
    }

    // Runs inside a signal of the reply, which this object owns through the network manager, so
    // deletion has to wait for the event loop.
    void finish() {
        report_(read());
        deleteLater();
    }

    HttpReply read() {
        // Comes first because our own `abort` also leaves OperationCanceledError, which the next
        // check would take for a timeout.
        if (stopped_)
            return {.failure = stopped_};
        // Qt cancels a request itself when the server stays silent for too long.
        if (reply_->error() == QNetworkReply::OperationCanceledError)
            return {.failure = TimedOut()};
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Qt reports an error for statuses such as 404 too, yet those count as answers and keep
        // their body. A refused connection has status 0, and a 200 that breaks off midway is below
        // 400, so both become failures.
        if (reply_->error() != QNetworkReply::NoError && status < FirstErrorStatus)
            return {.failure = HttpFailure{.code = reply_->error(), .reason = reply_->errorString()}};
        // Fetches what is still buffered since the last `readyRead`, under the same limit.
        body_ += reply_->read(maxSize_ + 1 - body_.size());
        if (body_.size() > maxSize_)
            return {.failure = tooLarge()};
        return {.status = status, .body = body_};
    }

    QNetworkAccessManager* network_;
    QNetworkReply* reply_ = nullptr;
    qint64 maxSize_;
    std::function<void(const HttpReply&)> report_;
    QByteArray body_;
    std::optional<HttpFailure> stopped_;
};

// Returns null for a refused URL, but `done` still hears of it through the same posted report.
// Otherwise the transfer belongs to `owner`, and a report still pending when `owner` is destroyed
// is dropped.
Transfer* Start(const HttpRequest& request, QObject* owner, std::function<void(const HttpReply&)> done) {
    // Reported from a call of its own, so that `done` may open a dialog or destroy the owner.
    auto report = [owner, done = std::move(done)](const HttpReply& reply) {
        QTimer::singleShot(0, owner, [done, reply] { done(reply); });
    };
    if (!MayBeSent(request)) {
        report({.failure = HttpFailure{.kind = HttpFailure::Kind::InvalidUrl}});
        return nullptr;
    }
    return new Transfer(request, owner, std::move(report));
}

// The blocking side of a request. The loop is also the transfer's owner, so the transfer cannot
// outlive this object.
class LoopWait : public HttpWait {
public:
    explicit LoopWait(const HttpRequest& request) {
        transfer_ = Start(request, &loop_, [this](const HttpReply& reply) {
            result_ = reply;
            loop_.quit();
        });
    }

    bool waitFor(std::optional<std::chrono::milliseconds> limit, bool takeInput) override {
        // Needed because a `quit` that came before the loop runs is forgotten: waiting again after
        // the reply would never end.
        if (result_)
            return true;
        QTimer timer;
        if (limit) {
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, &loop_, &QEventLoop::quit);
            timer.start(*limit);
        }
        RunWhileBusy(loop_, takeInput);
        return result_.has_value();
    }

    void cancel() override {
        // The pointer is null when the URL was refused, and clears itself once the transfer is
        // deleted.
        if (transfer_ && !result_)
            transfer_->stop(Cancelled());
    }

    HttpReply reply() const {
        // Without a reply the program was told to end during the wait.
        return result_.value_or(HttpReply{.failure = Cancelled()});
    }

private:
    QEventLoop loop_;
    QPointer<Transfer> transfer_;
    std::optional<HttpReply> result_;
};

} // namespace

std::chrono::milliseconds HttpDeadline() {
    return deadline_;
}

std::chrono::milliseconds SetHttpDeadline(std::chrono::milliseconds deadline) {
    return std::exchange(deadline_, deadline);
}

void SetHttpWaiter(std::function<void(HttpWait&)> waiter) {
    waiter_ = std::move(waiter);
}

void SendHttpInBackground(const HttpRequest& request, QObject* owner, std::function<void(const HttpReply&)> done) {
    Start(request, owner, std::move(done));
}

HttpReply SendHttp(const HttpRequest& request) {
    LoopWait wait(request);
    if (waiter_)
        waiter_(wait);
    else
        wait.waitFor(std::nullopt, false);
    // A waiter that returns early has given up.
    wait.cancel();
    // The cancelled reply is posted, not delivered directly, so the loop must run once more to
    // receive it. If the reply was already in, this returns at once.
    wait.waitFor(std::nullopt, false);
    return wait.reply();
}

} // namespace karvon
