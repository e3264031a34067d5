#pragma once

#include <QLocalServer>

namespace karvon {

/// Asks the user's running instance to come to the front; false when there is none.
bool SingleInstanceCheck();

/// Answers later starts for as long as it lives. When it cannot listen, the program simply runs without it.
class InstanceServer : public QLocalServer {
    Q_OBJECT

public:
    InstanceServer();

signals:
    void activationRequested();
};

/// Restores a minimised window and brings it to the front, with the dialog that it has open.
void ActivateMainWindow(QWidget* window);

} // namespace karvon
