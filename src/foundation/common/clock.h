#pragma once

#include <QDateTime>

#include <optional>

namespace karvon {

/// A wall-clock moment without a zone. It is kept as UTC so that every day has 24 hours; never build a local
/// `QDateTime` for a record.
inline QDateTime WallTime(QDate date, QTime time = QTime(0, 0)) {
    return QDateTime(date, time, Qt::UTC);
}

/// The present wall-clock time, in the form of `WallTime`.
QDateTime Now();
QDate Today();

/// Stops the clock at a moment, or lets it run again. For tests.
void FixClock(std::optional<QDateTime> moment);

} // namespace karvon
