/*
 * Serves HTTP on a loopback port, with one replaceable handler that turns a parsed request into a
 * response. Whenever bytes arrive, the socket is peeked at until the request is whole; then it is
 * consumed, recorded and answered in one go, byte by byte, or with filler that is topped up as the
 * client reads. All of it is driven by signals, so the thread that owns the server must keep
 * running events. A connection is closed after its answer, unless the handler chose silence.
 */
#include "support/web_server.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include <optional>
#include <stdexcept>

namespace karvon::test {
namespace {

/// Nothing while a part of the request is still to come.
std::optional<WebServer::Request> ParseRequest(const QByteArray& received) {
    const QByteArray blankLine = "\r\n\r\n";
    const qsizetype headEnd = received.indexOf(blankLine);
    if (headEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on the lines. On a header it is trimmed
    // with the value; on the first line it clings to the protocol version, which is not used.
    QByteArrayList lines = received.left(headEnd).split('\n');
    const QByteArrayList words = lines.takeFirst().split(' ');
    WebServer::Request request{words.value(0), words.value(1), {}, received.mid(headEnd + blankLine.size())};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
    }
    // A missing Content-Length counts as 0, so such a request is complete as soon as its head is.
    if (request.body.size() < request.headers.value("content-length").toInt())
        return std::nullopt;
    return request;
}

} // namespace

WebServer::WebServer() {
    // Otherwise a proxy set for the whole application would apply to this listener too.
    server_.setProxy(QNetworkProxy::NoProxy);
    // With no port given the system picks a free one, which is why the origin is put together only
    // afterwards.
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error(server_.errorString().toStdString());
    origin_ = QString("http://127.0.0.1:%1").arg(server_.serverPort());
    answer({}, 404);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QTcpSocket* socket = server_.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(*socket); });
    });
}

void WebServer::answer(const QByteArray& body, int status) {
    handler_ = [=](const Request&) { return Response{body, status}; };
}

void WebServer::staySilent() {
    handler_ = [](const Request&) { return Response{.silent = true}; };
}

void WebServer::trickle(const QByteArray& body, std::chrono::milliseconds every) {
    handler_ = [=](const Request&) { return Response{.body = body, .trickle = every}; };
}

void WebServer::answerHuge(qint64 size, bool declareLength) {
    handler_ = [=](const Request&) { return Response{.filler = size, .declareLength = declareLength}; };
}

void WebServer::serve(QTcpSocket& socket) {
    // Peeking leaves an incomplete request in the socket's buffer, and the next arrival is parsed
    // from its beginning again.
    const std::optional<Request> request = ParseRequest(socket.peek(socket.bytesAvailable()));
    if (!request)
        return;
    socket.readAll();
    requests_.push_back(*request);
    const Response response = handler_(*request);
    if (response.silent)
        return;
    // The filler belongs to the body: 5 bytes of body and 100 of filler are declared as 105.
    const QByteArray length = "Content-Length: " + QByteArray::number(response.body.size() + response.filler) + "\r\n";
    socket.write("HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\nConnection: close\r\n" +
                 (response.declareLength ? length : QByteArray()) + "\r\n");
    // Deleted later, because the signal may come from within one of the socket's own calls.
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, &QObject::deleteLater);
    if (response.trickle.count() > 0)
        return sendSlowly(socket, response.body, response.trickle);
    socket.write(response.body);
    if (response.filler > 0)
        return sendFiller(socket, response.filler);
    // Closes only after the bytes still waiting have been written.
    socket.disconnectFromHost();
}

void WebServer::sendSlowly(QTcpSocket& socket, const QByteArray& body, std::chrono::milliseconds every) {
    // As a child of the socket, the timer ends with it when the client leaves early.
    auto* timer = new QTimer(&socket);
    QObject::connect(timer, &QTimer::timeout, &socket, [&socket, timer, body, sent = qsizetype(0)]() mutable {
        // The closing takes a tick of its own: a body of 3 bytes needs four, three to write and
        // one to disconnect.
        if (sent == body.size()) {
            timer->stop();
            return socket.disconnectFromHost();
        }
        socket.write(body.mid(sent++, 1));
    });
    timer->start(every);
}

void WebServer::sendFiller(QTcpSocket& socket, qint64 size) {
    static constexpr qint64 chunkSize = 64 * 1024;
    const QByteArray chunk(chunkSize, 'x');
    // Shared, because the copy of refill held by the connection and the one called below must
    // count down the same number.
    auto remaining = std::make_shared<qint64>(size);
    const auto refill = [&socket, chunk, remaining] {
        // A little ahead of the client, so that a reply it does not read costs no memory here.
        while (*remaining > 0 && socket.bytesToWrite() < 4 * chunkSize) {
            const qint64 part = std::min(*remaining, chunkSize);
            socket.write(chunk.left(part));
            *remaining -= part;
        }
        // While bytes still wait, nothing happens here; their bytesWritten signal calls this
        // again.
        if (*remaining == 0 && socket.bytesToWrite() == 0)
            socket.disconnectFromHost();
    };
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, refill);
    // The first call starts the flow, since bytesWritten comes only after something was written.
    refill();
}

} // namespace karvon::test
