#pragma once

#include "reconstruction/trip_preview.h"

#include <chrono>
#include <map>
#include <span>
#include <vector>

// Believable departures and arrivals: within the working day, with pauses between trips and breaks on long drives.
namespace karvon {

/// A part of a day that a trip takes up; its times count from midnight.
struct TReconTimeSlot {
    std::chrono::seconds startTime;
    std::chrono::seconds endTime;
    int driveMinutes = 0; ///< Since the trip's last break.
    bool business = true;
};

class TimeSlots {
public:
    void addTimeSlot(QDate day, const TReconTimeSlot& slot);

    /// Takes up the time of a trip, if it has one: on the day it departs and on the day it arrives.
    void occupy(const TReconTripPreview& trip);

    std::span<const TReconTimeSlot> on(QDate day) const;
    int count() const { return count_; }

private:
    std::map<QDate, std::vector<TReconTimeSlot>> days_;
    int count_ = 0;
};

struct TimeRequest {
    QDate day;
    int km = 0;
    QTime defaultDeparture{8, 0};
    std::optional<QTime> notBefore;
    std::optional<QTime> notAfter;
    int driveMinutes = 0; ///< Estimated when below 1.
    bool circuit = false; ///< Ends where it began.
    bool business = true;
    int breakLength = 0;
};

struct TripTimes {
    QDateTime departure;
    QDateTime arrival;
    int breaks = 0;
};

/// Places a trip on its day and takes up that time. On a full day the trip is hurried, and at last cut short.
TripTimes ScheduleTripTimes(TimeSlots& occupied, const TimeRequest& trip);

/// The length of the break that the driver of this type of vehicle must take.
int BreakMinutes(int vehicleType);

/// Empty for a trip without breaks.
QString BreakNote(int count, int length);

} // namespace karvon
