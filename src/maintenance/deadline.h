#pragma once

#include "foundation/db/transaction.h"

#include <QDate>

// When something is due, and how its deadline moves on.
namespace karvon {

/// What makes an item due. A stored value beyond these watches nothing.
enum class Watch { Odometer, Date, Both };

inline bool WatchesOdometer(Watch watch) {
    return watch == Watch::Odometer || watch == Watch::Both;
}

inline bool WatchesDate(Watch watch) {
    return watch == Watch::Date || watch == Watch::Both;
}

/// In the order of urgency.
enum class DueState { NotDue, Warning, Overdue };

/// Where a vehicle stands, and how far ahead the settings look.
struct DueHorizon {
    QDate today;
    QDate limitDate;
    int odometer = 0;
    qint64 limitKm = 0;

    /// A reading of 0 and an invalid date are not set, and so never due.
    DueState stateOf(Watch watch, int dueReading, QDate dueDate) const;
};

DueHorizon DueHorizonAt(int odometer);

/// A stored date, or an invalid one for the zero date that early versions wrote for "none".
QDate DueDateOrUnset(QDate stored);

// These throw when the result could not be stored.
int StorableReading(qint64 reading);
QDate MonthsLater(QDate date, int months);

/// Adds `months`, at least 1, until the date reaches `earliest`. Each step counts from the one before, so a day that
/// a short month cut stays cut.
QDate RepeatUntil(QDate date, int months, QDate earliest);

/// Adds `distance`, at least 1, until the reading reaches `lowest`.
int RepeatUntil(qint64 reading, int distance, qint64 lowest);

} // namespace karvon
