/*
 * Compares whole arguments: "flash" matches `-flash` and `--flash`, but not `-flash=1`.
 */
#include "shell/startup/options.h"

#include <QCoreApplication>

namespace karvon {

bool HasOption(const QString& word) {
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.contains('-' + word) || arguments.contains("--" + word);
}

} // namespace karvon
