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
    void exchange(const TCarEvent& event) {
        const qint64 shift = qint64{event.NewReading} - event.OldReading;
        if (previous_)
            *previous_ += shift;
        if (lastFullTank_)
            *lastFullTank_ += shift;
    }

    TRefuelStat refuel(const TCarEvent& event) {
        TRefuelStat row{event};
        row.Partial = !event.FullTank;
        row.Distance = static_cast<int>(event.Odometer - previous_.value_or(event.Odometer));
        previous_ = event.Odometer;

        if (lastFullTank_) {
            openLitres_ += event.Litres;
            if (event.FullTank)
                closeSpan(row);
        } else if (event.FullTank) {
            lastFullTank_ = event.Odometer;
        }
        return row;
    }

    double average() const { return PerHundred(totalLitres_, totalDistance_); }

private:
    void closeSpan(TRefuelStat& row) {
        const qint64 span = row.Odometer - *lastFullTank_;
        row.FullTankDistance = static_cast<int>(span);
        row.FullTankLitres = std::exchange(openLitres_, 0);
        if (span < 1)
            return;
        row.Consumption = PerHundred(row.FullTankLitres, span);
        totalDistance_ += span;
        totalLitres_ += row.FullTankLitres;
        lastFullTank_ = row.Odometer;
    }

    std::optional<qint64> previous_;
    std::optional<qint64> lastFullTank_;
    double openLitres_ = 0;
    double totalLitres_ = 0;
    qint64 totalDistance_ = 0;
};

bool IsExchange(const TCarEvent& event) {
    return event.Kind == CarEventKind::OdometerExchange;
}

} // namespace

void TConsumptionCalculator::Clear() {
    *this = {};
}

void TConsumptionCalculator::AddRefuel(TCarEvent refuelling) {
    refuelling.Kind = CarEventKind::Refuelling;
    Events.push_back(std::move(refuelling));
}

void TConsumptionCalculator::AddOdometerExchange(QDate date, int oldReading, int newReading) {
    Events.push_back({.Date = date,
                      .Kind = CarEventKind::OdometerExchange,
                      .Odometer = oldReading,
                      .OldReading = oldReading,
                      .NewReading = newReading});
}

void TConsumptionCalculator::SortEvents() {
    std::vector<TVymenaTachoVstup> exchanges;
    for (const TCarEvent& event : Events)
        if (IsExchange(event))
            exchanges.push_back({event.Date, event.OldReading, event.NewReading});

    std::vector<std::tuple<QDate, SameDayOrder, int, std::size_t>> keys;
    keys.reserve(Events.size());
    for (const TCarEvent& event : Events) {
        const SameDayOrder order =
            IsExchange(event) ? SameDayOrder::Exchange : SameDayOrderOf(exchanges, event.Date, event.Odometer);
        keys.emplace_back(event.Date, order, event.Odometer, keys.size());
    }
    std::sort(keys.begin(), keys.end());

    std::vector<TCarEvent> sorted;
    sorted.reserve(Events.size());
    for (const auto& [day, order, odometer, index] : keys)
        sorted.push_back(std::move(Events[index]));
    Events = std::move(sorted);
}

void TConsumptionCalculator::Calculate() {
    Stats.clear();
    Stats.reserve(Events.size());
    Tally tally;
    for (const TCarEvent& event : Events) {
        if (IsExchange(event))
            tally.exchange(event);
        else
            Stats.push_back(tally.refuel(event));
    }
    AverageConsumption = tally.average();
}

} // namespace karvon
