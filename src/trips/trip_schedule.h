#pragma once

#include <QDateTime>

#include <optional>

namespace karvon {

/// The times of a trip that is being edited. Once its duration is known, the arrival follows the departure time.
class TripSchedule {
public:
    TripSchedule() = default;

    /// A moment that is not valid becomes the start of today.
    TripSchedule(const QDateTime& departure, const QDateTime& arrival, bool rememberDuration);

    const QDateTime& departure() const { return departure_; }
    const QDateTime& arrival() const { return arrival_; }

    /// The arrival is not yet a minute after the departure, so replacing it loses nothing.
    bool lacksArrival() const { return departure_.secsTo(arrival_) < 60; }

    /// The trip arrives on `arrivalDay`, but not before the day it departs.
    void setDepartureDay(QDate day, QDate arrivalDay);
    void setDepartureTime(QTime time);
    void setArrivalDay(QDate day);
    void setArrivalTime(QTime time);
    void setTripDuration(int minutes);

private:
    void measureDuration();

    QDateTime departure_;
    QDateTime arrival_;
    std::optional<qint64> minutes_;
};

} // namespace karvon
