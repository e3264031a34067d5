#pragma once

#include <QDateTime>
#include <QString>

namespace karvon {

/// What the logbook check says of the time in which a trip drove its kilometres: a longer trip that takes no time, or
/// a speed that no vehicle keeps up; empty when the pace is believable or a trip has no time of day to judge by. The
/// review of a reconstruction asks the same, so that a proposal that it lets pass passes the check once it is saved.
QString PaceWarning(int km, const QDateTime& departure, const QDateTime& arrival);

} // namespace karvon
