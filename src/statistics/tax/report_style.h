#pragma once

#include <QStringList>

namespace karvon::tax {

/// The style sheet of the pack's PDF reports on A4, a rule to a line.
QStringList ReportStyle(bool landscape);

} // namespace karvon::tax
