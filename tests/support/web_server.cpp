#include "support/web_server.h"

#include <QNetworkProxy>
#include <QTcpSocket>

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
    QByteArrayList lines = received.left(headEnd).split('\n');
    const QByteArrayList words = lines.takeFirst().split(' ');
    WebServer::Request request{words.value(0), words.value(1), {}, received.mid(headEnd + blankLine.size())};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
    }
    if (request.body.size() < request.headers.value("content-length").toInt())
        return std::nullopt;
    return request;
}

} // namespace

WebServer::WebServer() {
    server_.setProxy(QNetworkProxy::NoProxy);
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error(server_.errorString().toStdString());
    origin_ = QString("http://127.0.0.1:%1").arg(server_.serverPort());
    answer({}, 404);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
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

void WebServer::serve(QTcpSocket& socket) {
    const std::optional<Request> request = ParseRequest(socket.peek(socket.bytesAvailable()));
    if (!request)
        return;
    socket.readAll();
    requests_.push_back(*request);
    const Response response = handler_(*request);
    if (response.silent)
        return;
    socket.write("HTTP/1.1 " + QByteArray::number(response.status) +
                 " Status\r\nConnection: close\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                 "\r\n\r\n" + response.body);
    socket.disconnectFromHost();
}

} // namespace karvon::test
