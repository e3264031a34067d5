/*
 * Keeps the departure, arrival and duration of a trip in step while it is edited. Changing the
 * departure time moves the arrival by the remembered duration; the other setters measure the
 * duration anew from the two moments.
 */
#include "trips/trip_schedule.h"

#include "foundation/common/clock.h"

namespace karvon {
namespace {

constexpr qint64 SecondsPerMinute = 60;

/// Stored times may have seconds, which the user never sees and which must not pass to other times.
QDateTime WithoutSeconds(const QDateTime& moment) {
    return WallTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
}

} // namespace

TripSchedule::TripSchedule(const QDateTime& departure, const QDateTime& arrival, bool rememberDuration)
    : departure_(departure.isValid() ? departure : WallTime(Today())),
      arrival_(arrival.isValid() ? arrival : WallTime(Today())) {
    if (rememberDuration)
        measureDuration();
}

void TripSchedule::setDepartureDay(QDate day, QDate arrivalDay) {
    departure_.setDate(day);
    // The departure must already be on its new day, because setting the arrival day measures from
    // it.
    setArrivalDay(std::max(day, arrivalDay));
}

void TripSchedule::setDepartureTime(QTime time) {
    departure_ = WithoutSeconds(WallTime(departure_.date(), time));
    // A trip from 8:00 to 9:30 has 90 minutes, so a departure at 10:00 moves the arrival to 11:30.
    if (minutes_)
        arrival_ = departure_.addSecs(*minutes_ * SecondsPerMinute);
}

void TripSchedule::setArrivalDay(QDate day) {
    arrival_.setDate(day);
    measureDuration();
}

void TripSchedule::setArrivalTime(QTime time) {
    arrival_ = WithoutSeconds(WallTime(arrival_.date(), time));
    measureDuration();
}

void TripSchedule::setTripDuration(int minutes) {
    arrival_ = WithoutSeconds(departure_).addSecs(minutes * SecondsPerMinute);
    measureDuration();
}

void TripSchedule::measureDuration() {
    const qint64 minutes = WithoutSeconds(departure_).secsTo(WithoutSeconds(arrival_)) / SecondsPerMinute;
    // Without a positive duration nothing is remembered, and a new departure time leaves the
    // arrival alone.
    minutes_ = minutes > 0 ? std::optional(minutes) : std::nullopt;
}

} // namespace karvon
