/*
 * Names the Qt application and its desktop file before handing control to `RunProgram`, whose
 * result becomes the exit code.
 */
#include "foundation/common/memory.h"
#include "foundation/common/version.h"
#include "shell/startup/startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    karvon::KeepFreedMemoryForReuse();
    const QApplication application(argc, argv);
    QApplication::setApplicationName(karvon::ProductName);
    QApplication::setApplicationVersion(karvon::ProductVersion);
    QApplication::setDesktopFileName("karvon");
    return karvon::RunProgram();
}
