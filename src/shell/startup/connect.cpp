#include "shell/startup/connect.h"

#include "ui/guard.h"

namespace karvon {

bool OpenDatabase(QWidget*, db::Connection& db) {
    db.open();
    return true;
}

bool PripojDB(QWidget* parent, db::Connection& db) {
    bool connected = false;
    RunGuarded(parent, lng::Dialogs("CantConnectToDBW"), [&] { connected = OpenDatabase(parent, db); },
               {.closing = {}});
    return connected;
}

} // namespace karvon
