#pragma once

#include <QMap>
#include <QTcpServer>

#include <functional>
#include <vector>

namespace karvon::test {

/// A web server on loopback. It answers from the test's own event loop, which runs while the client waits.
class WebServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;                    ///< Path and query as they were sent.
        QMap<QByteArray, QByteArray> headers; ///< By lower-case name.
        QByteArray body;
    };
    struct Response {
        QByteArray body;
        int status = 200;
        bool silent = false; ///< Keeps the connection open and never answers.
    };

    WebServer();

    /// "http://127.0.0.1:port" followed by the path.
    QString url(const QString& path = {}) const { return origin_ + path; }

    /// Answers every later request alike; until then the answer is 404.
    void answer(const QByteArray& body, int status = 200);
    void answerWith(std::function<Response(const Request&)> handler) { handler_ = std::move(handler); }
    void staySilent();

    /// Later connections are refused.
    void stop() { server_.close(); }

    const std::vector<Request>& requests() const { return requests_; }

private:
    void serve(QTcpSocket& socket);

    QString origin_;
    std::function<Response(const Request&)> handler_;
    std::vector<Request> requests_;
    QTcpServer server_;
};

} // namespace karvon::test
