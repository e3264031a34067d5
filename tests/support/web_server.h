#pragma once

#include <QMap>
#include <QTcpServer>

#include <chrono>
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
        /// Sends the body one byte at a time, with this pause before each.
        std::chrono::milliseconds trickle{0};
        /// Follows the body with this many filler bytes, sent as fast as the client reads them.
        qint64 filler = 0;
        bool declareLength = true; ///< Without a length, the end of the connection ends the body.
    };

    WebServer();

    /// "http://127.0.0.1:port" followed by the path.
    QString url(const QString& path = {}) const { return origin_ + path; }

    /// Answers every later request alike; until then the answer is 404.
    void answer(const QByteArray& body, int status = 200);
    void answerWith(std::function<Response(const Request&)> handler) { handler_ = std::move(handler); }
    void staySilent();
    /// A slow server: the answer comes a byte at a time.
    void trickle(const QByteArray& body, std::chrono::milliseconds every);
    /// An answer of `size` bytes, with or without its length in the head.
    void answerHuge(qint64 size, bool declareLength);

    /// Later connections are refused.
    void stop() { server_.close(); }

    const std::vector<Request>& requests() const { return requests_; }

private:
    void serve(QTcpSocket& socket);
    static void sendSlowly(QTcpSocket& socket, const QByteArray& body, std::chrono::milliseconds every);
    static void sendFiller(QTcpSocket& socket, qint64 size);

    QString origin_;
    std::function<Response(const Request&)> handler_;
    std::vector<Request> requests_;
    QTcpServer server_;
};

} // namespace karvon::test
