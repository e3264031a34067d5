/*
 * Computes the distance and consumption of each refuelling, and the overall average, from a list
 * of refuellings and odometer exchanges. Events added out of order need sortEvents before
 * calculate, which takes them as they are stored. It passes them one by one through a Tally, which
 * measures consumption between full tanks.
 */
#include "foundation/vehicle_rules/consumption_calculator.h"

#include "foundation/vehicle_rules/odometer_exchange.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace karvon {
namespace {

double PerHundred(double litres, qint64 distance) {
    return distance >= 1 ? litres / static_cast<double>(distance) * 100 : 0;
}

/// The running state of one pass over the events.
class Tally {
public:
    // Moves the remembered readings onto the new odometer's scale. With an old reading of 150000
    // and a new one of 0, a previous 149800 becomes -200, so a refuelling at 300 still gets its
    // true distance of 500.
    void exchange(const TCarEvent& event) {
        const qint64 shift = qint64{event.newReading} - event.oldReading;
        if (previous_)
            *previous_ += shift;
        if (lastFullTank_)
            *lastFullTank_ += shift;
    }

    TRefuelStat refuel(const TCarEvent& event) {
        TRefuelStat row{event};
        row.partial = !event.fullTank;
        if (!IsKnownReading(event.odometer)) {
            // No distance of its own and no end to a span, but its litres were burnt within the span it lies in.
            if (lastFullTank_)
                openLitres_ += event.litres;
            return row;
        }
        // The first known reading is compared with itself and gives 0. A refuelling without a
        // reading leaves previous_ alone, so the next distance reaches back to the last known one.
        row.distance = static_cast<int>(event.odometer - previous_.value_or(event.odometer));
        previous_ = event.odometer;

        if (lastFullTank_) {
            openLitres_ += event.litres;
            if (event.fullTank)
                closeSpan(row);
        } else if (event.fullTank) {
            // The first full tank only opens a span; its litres replace fuel burnt before it and
            // are not counted.
            lastFullTank_ = event.odometer;
        }
        return row;
    }

    // Weighted by distance, not a mean of the rows: long spans count for more.
    double average() const { return PerHundred(totalLitres_, totalDistance_); }

private:
    // Needs lastFullTank_ to be set. After a full tank at 1000, a partial 20 litres and a full 30
    // litres at 1500 give 50 litres over 500, a consumption of 10.
    void closeSpan(TRefuelStat& row) {
        const qint64 span = row.odometer - *lastFullTank_;
        row.fullTankDistance = static_cast<int>(span);
        row.fullTankLitres = std::exchange(openLitres_, 0);
        if (span < 1)
            return;
        row.consumption = PerHundred(row.fullTankLitres, span);
        totalDistance_ += span;
        totalLitres_ += row.fullTankLitres;
        lastFullTank_ = row.odometer;
    }

    std::optional<qint64> previous_;
    std::optional<qint64> lastFullTank_;
    double openLitres_ = 0;
    double totalLitres_ = 0;
    qint64 totalDistance_ = 0;
};

bool IsExchange(const TCarEvent& event) {
    return event.kind == CarEventKind::OdometerExchange;
}

} // namespace

void TConsumptionCalculator::clear() {
    *this = {};
}

void TConsumptionCalculator::addRefuel(TCarEvent refuelling) {
    refuelling.kind = CarEventKind::Refuelling;
    events.push_back(std::move(refuelling));
}

void TConsumptionCalculator::addOdometerExchange(QDate date, int oldReading, int newReading) {
    events.push_back({.date = date,
                      .kind = CarEventKind::OdometerExchange,
                      .odometer = oldReading,
                      .oldReading = oldReading,
                      .newReading = newReading});
}

void TConsumptionCalculator::sortEvents() {
    std::vector<TVymenaTachoVstup> exchanges;
    for (const TCarEvent& event : events)
        if (IsExchange(event))
            exchanges.push_back({event.date, event.oldReading, event.newReading});

    // The index comes last in the key, so events equal in all else keep the order in which they
    // were added, and it finds the event to move afterwards.
    std::vector<std::tuple<QDate, SameDayOrder, int, std::size_t>> keys;
    keys.reserve(events.size());
    for (const TCarEvent& event : events) {
        const SameDayOrder order =
            IsExchange(event) ? SameDayOrder::Exchange : SameDayOrderOf(exchanges, event.date, event.odometer);
        keys.emplace_back(event.date, order, event.odometer, keys.size());
    }
    std::sort(keys.begin(), keys.end());

    std::vector<TCarEvent> sorted;
    sorted.reserve(events.size());
    for (const auto& [day, order, odometer, index] : keys)
        sorted.push_back(std::move(events[index]));
    events = std::move(sorted);
}

void TConsumptionCalculator::calculate() {
    stats.clear();
    stats.reserve(events.size());
    Tally tally;
    for (const TCarEvent& event : events) {
        if (IsExchange(event))
            tally.exchange(event);
        else
            stats.push_back(tally.refuel(event));
    }
    averageConsumption = tally.average();
}

} // namespace karvon
