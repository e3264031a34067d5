#pragma once

#include <QScopeGuard>
#include <QString>

namespace karvon::test {

/// Sets an environment variable until the result goes out of scope.
inline auto SetEnvironment(const char* name, const QString& value) {
    const QByteArray before = qgetenv(name);
    qputenv(name, value.toUtf8());
    return qScopeGuard([=] { before.isNull() ? qunsetenv(name) : qputenv(name, before); });
}

} // namespace karvon::test
