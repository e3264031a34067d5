#pragma once

#include "reconstruction/legs.h"
#include "reconstruction/reconstructor.h"
#include "reconstruction/trip_times.h"

#include <set>

namespace karvon {

/// What planning carries from one gap to the next.
struct Itinerary {
    explicit Itinerary(const TLogbookReconstructor& engine);

    QString place;                      ///< Where the vehicle stands.
    std::optional<TPendingLeg> wayBack; ///< From the refuelling or workshop that closed the last gap.
    TimeSlots occupied;
    std::vector<int> routes; ///< The usable templates,
    std::vector<int> uses;   ///< how often each has been driven,
    size_t rotation = 0;     ///< and the one whose turn it is.
};

/// Invents the legs of one gap. Their kilometres add up to the gap's exactly.
class GapPlanner {
public:
    GapPlanner(TLogbookReconstructor& engine, Itinerary& itinerary, const TReconGapSegment& gap);

    /// The legs in the order of driving. Call it once.
    std::vector<TPendingLeg> plan();

private:
    struct RouteChoice {
        size_t position;
        QDate day;
    };

    void driveHome(const QString& destination);
    std::optional<TPendingLeg> planLastLeg(const QString& destination);
    std::optional<TPendingLeg> legToWorkshop();
    std::optional<TPendingLeg> legToRefuelling();
    TPendingLeg errand(TPendingLeg leg, bool returns);
    TPendingLeg transfer(QDate day, const QString& to, DayOrder order);

    void driveRoutes();
    std::optional<RouteChoice> chooseRoute(qint64 firstDayIndex) const;
    void spendBusinessRest();
    void driveLocally(int km, std::vector<QDate> days);
    void drivePrivately(QDate lastLegDay);
    std::vector<QDate> privateDays() const;

    QString nextDeparturePlace() const;
    TPendingLeg localLeg(QDate day, int km) const;
    void add(TPendingLeg leg);
    void consume(int km);
    bool isUsed(QDate day) const;
    int budget() const { return business_ + private_; }

    TLogbookReconstructor& engine_;
    Itinerary& itinerary_;
    const TReconGapSegment& gap_;
    const TReconAnchor& closing_;
    const QString home_;
    std::vector<QDate> days_;
    std::set<QDate> closedDays_; ///< Public holidays and blocked days.
    std::set<QDate> plannedDays_;
    int private_ = 0;
    int business_ = 0;
    std::vector<TPendingLeg> legs_;
};

} // namespace karvon
