#include "foundation/common/paths.h"
#include "foundation/lang/texts.h"
#include "ui/icons.h"
#include "ui/online.h"

#include <QApplication>
#include <QPalette>
#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char* argv[]) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // Test programs run side by side, so each keeps its temporary files and the engine's locks to itself: a start
    // clears what earlier runs left in the temporary folder, and must never reach another program's files.
    const QTemporaryDir temporary;
    // The users that the end-to-end tests start the program as reach their own folders in it, without seeing the rest.
    if (!temporary.isValid() ||
        !QFile::setPermissions(temporary.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ExeGroup | QFile::ExeOther))
        return 1;
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const QTemporaryDir locks;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(locks.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const QApplication application(argc, argv);
    karvon::SetProgramDir(QDir::cleanPath(QApplication::applicationDirPath() + "/.."));
    if (qEnvironmentVariableIsSet("KARVON_SHOT_DARK"))
        QApplication::setPalette(QPalette(QColor(49, 54, 59)));
    karvon::InitIcons();
    karvon::InstallHttpWaitNotice();
    karvon::SetMissingTextHandler([](const QString& section, const QString& key) {
        ADD_FAILURE() << "Missing text " << qPrintable(section) << '/' << qPrintable(key);
    });
    return RUN_ALL_TESTS();
}
