#include "shell/startup/single_instance.h"

#include <QApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace karvon {
namespace {

// A message is one line: its type, a blank and its text.
constexpr char ActivateType[] = "1 ";
constexpr char ActivateText[] = "ACTIVATE\n";
constexpr int TimeoutMs = 2000;

/// The channel lies in the user's private folder, so the users of one machine never meet.
QString ChannelPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + "/KarvonIPC";
}

} // namespace

bool SingleInstanceCheck() {
    QLocalSocket socket;
    socket.connectToServer(ChannelPath());
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    socket.write(QByteArray(ActivateType) + ActivateText);
    socket.waitForBytesWritten(TimeoutMs);
    return true;
}

InstanceServer::InstanceServer() {
    connect(this, &QLocalServer::newConnection, this, [this] {
        QLocalSocket* client = nextPendingConnection();
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (client->canReadLine() && client->readLine().startsWith(ActivateType))
                emit activationRequested();
        });
    });
    if (const QString path = ChannelPath(); !path.isEmpty()) {
        // Nobody answered, so a socket that is still there was left by a crash.
        removeServer(path);
        listen(path);
    }
}

void ActivateMainWindow(QWidget* window) {
    for (QWidget* shown : {window, QApplication::activeModalWidget()}) {
        if (!shown)
            continue;
        shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
        shown->raise();
        shown->activateWindow();
    }
}

} // namespace karvon
