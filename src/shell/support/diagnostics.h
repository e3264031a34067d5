#pragma once

#include <QString>

// What the support is told about an installation. The lines are Czech in every language, since the support reads them.
namespace karvon {

namespace db {
class Connection;
}

/// "Debian GNU/Linux 12 (x86_64, 64-bit)"
QString SystemDescription();

/// Program, system, screen and settings; every line ends with CR LF.
QString BuildDiagnostics();

/// Two lines on the database and the start. Never throws, as it is also asked for after a failure.
QString DiagnosticSummary(db::Connection& db, qsizetype vehicleCount);

} // namespace karvon
