/*
 * Looks for typing errors in a refuelling by comparing it with the vehicle's history and its
 * stated consumption. The price is measured against the latest earlier prices of the same fuel. A
 * full tank is also added to a copy of the history under a reserved id, and the consumption
 * calculated from that copy yields the span that this tank closes. That span is then tested
 * against the distance the fuel could have lasted and against the stated consumption. A check that
 * lacks its data returns an empty text, which is dropped at the end.
 */
#include "refuelling/plausibility.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "foundation/vehicle_rules/odometer_exchange.h"

#include <ranges>

namespace karvon {
namespace {

/// Stands for the entered refuelling in the calculator; no stored one has this id.
constexpr int EnteredId = -1000000;

constexpr int ComparedPrices = 3;
// A share of the usual price, in either direction: with 40 as usual, 47 passes and 49 is reported.
constexpr double PriceTolerance = 0.2;

constexpr int TellingDistance = 100;
constexpr double TellingLitres = 5;

// Shares of the stated consumption.
constexpr double LowestCredible = 0.55;
// Bounds only the warning; BestConsumption uses the lower limit alone.
constexpr double HighestCredible = 1.8;
// Applied to the stated consumption when no span of the history can serve as evidence.
constexpr double Thrifty = 0.85;

// Lets a distance exceed the computed range by 15 percent before it is reported.
constexpr double RangeTolerance = 1.15;

QString PriceWarning(const Refuelling& refuelling, const std::vector<TCarEvent>& others) {
    const auto isEarlierPrice = [&](const TCarEvent& other) {
        // The reading orders refuellings of one day. If the entered one is missing, 0 takes its
        // place, so stored refuellings of that day with readings of 0 or more do not count as
        // earlier.
        return other.fuelId == refuelling.fuelId && other.pricePerLitre > 0 &&
               std::pair(other.date, other.odometer) < std::pair(refuelling.date, refuelling.odometer.value_or(0));
    };
    double sum = 0;
    int count = 0;
    // Expects the history in ascending order, so that reversing it puts the latest first. The
    // filter must precede the take, or other fuels would use up the three places.
    for (const TCarEvent& other :
         others | std::views::reverse | std::views::filter(isEarlierPrice) | std::views::take(ComparedPrices)) {
        sum += other.pricePerLitre;
        ++count;
    }
    if (count == 0)
        return {};

    const double price = refuelling.pricePerLitre();
    const double usual = sum / count;
    if (std::abs(price - usual) / usual <= PriceTolerance)
        return {};
    return PriceAnomalyText(PricePerShownUnit(price), PricePerShownUnit(usual), VolumeUnit());
}

/// The driving that the entered full tank ends.
struct Span {
    qint64 distance = 0;
    double partialLitres = 0;
    double consumption = 0;
};

// Each full tank with a known reading starts a new span, so the last one before the entered
// refuelling remains. Without one there is no span and nothing to judge.
std::optional<Span> SpanOfEntered(const TRefuelStatArray& rows) {
    std::optional<Span> span;
    for (const TRefuelStat& row : rows) {
        // Done before the test for the entered row, whose distance and consumption belong to the
        // span while its litres stay out of partialLitres.
        if (span) {
            span->distance += row.distance;
            span->consumption = row.consumption;
        }
        if (row.id == EnteredId)
            break;
        // A full tank without a reading ends no span: its litres were burnt within the one it lies in.
        if (row.fullTank && IsKnownReading(row.odometer))
            span = Span();
        else if (span)
            span->partialLitres += row.litres;
    }
    return span;
}

// Between two full tanks a vehicle can burn one tank plus what was added on the way. With a tank
// of 50, 20 litres added and a best consumption of 5, the range is 70 / 5 * 100 * 1.15 = 1610, so
// a distance of 1700 is reported.
QString RangeWarning(const Span& span, int tankVolume, double bestConsumption) {
    if (tankVolume <= 0 || bestConsumption <= 0)
        return {};
    const int range = RoundHalfEven((tankVolume + span.partialLitres) / bestConsumption * 100 * RangeTolerance);
    if (range <= 0 || range >= span.distance)
        return {};
    return lng::Dialogs("dlgValUnrealisticRange").format(span.distance, range, tankVolume, LitreUnit());
}

// With 6 stated, a consumption from 3.3 to 10.8 passes. Spans under 100 are skipped.
QString ConsumptionWarning(const Span& span, double stated) {
    const bool measured = stated > 0 && span.distance >= TellingDistance && span.consumption > 0;
    if (!measured || (span.consumption >= LowestCredible * stated && span.consumption <= HighestCredible * stated))
        return {};
    return lng::Dialogs("dlgRefWarnConsumptionTP")
        .format(FormatConsumption(span.consumption), UnitText(ConsumptionUnitLabel()), FormatConsumption(stated),
                UnitText(ConsumptionUnitLabel()));
}

} // namespace

FuelFacts LoadFuelFacts(db::Transaction& tx, int vehicleId) {
    // The values fill FuelFacts by position, so their order must follow its fields. An unknown
    // vehicle yields zeros, which silence the range and consumption warnings.
    const auto read = [](const db::Row& row) {
        return FuelFacts{row.integer("nadrz"), ParseConsumptionText(row.text("spotreba")), row.real("zimni_priplatek")};
    };
    return tx.first("SELECT nadrz, spotreba, zimni_priplatek FROM auta WHERE id = :id", {{"id", vehicleId}}, read)
        .value_or(FuelFacts());
}

// `usual` must not be zero, as it is the divisor. The plus sign is added by hand; 48 against 40
// gives +20 percent.
QString PriceAnomalyText(double price, double usual, const QString& unit) {
    const double percent = RoundTo((price - usual) / usual * 100, 1);
    return lng::Dialogs("dlgValFuelPriceAnomaly")
        .format(WithCurrency(FormatFixed(price, 2)), unit, WithCurrency(FormatFixed(usual, 2)), unit,
                (percent > 0 ? "+" : "") + FormatFixed(percent, 1));
}

bool IsTellingSpan(int distance, double litres) {
    return distance >= TellingDistance && litres >= TellingLitres;
}

double BestConsumption(const TConsumptionCalculator& calculator, double stated,
                       const std::function<bool(const TRefuelStat&)>& isTelling) {
    // Without a stated consumption, the calculated average decides which rows are too low to be
    // believed.
    const double reference = stated > 0 ? stated : calculator.averageConsumption;
    double lowest = 0;
    for (const TRefuelStat& row : calculator.stats) {
        const bool credible = row.consumption > 0 && row.consumption >= LowestCredible * reference && isTelling(row);
        if (credible && (lowest == 0 || row.consumption < lowest))
            lowest = row.consumption;
    }
    // With 6 stated, rows of 3.0, 5.2 and 6.4 give 5.2, because 3.0 is under the limit of 3.3. A
    // lone 6.4 gives 6, and no usable row gives 5.1.
    if (lowest == 0)
        return Thrifty * stated;
    return stated > 0 ? std::min(lowest, stated) : lowest;
}

QStringList CheckPlausibility(const Refuelling& refuelling, const FuelFacts& vehicle, const VehicleHistory& others) {
    QStringList warnings{PriceWarning(refuelling, others.refuellings)};
    if (refuelling.fullTank) {
        VehicleHistory history = others;
        history.refuellings.push_back({.id = EnteredId,
                                       .date = refuelling.date,
                                       .odometer = refuelling.odometer.value_or(0),
                                       .litres = refuelling.litres(),
                                       .fullTank = true});
        const TConsumptionCalculator calculator = CalculateConsumption(std::move(history));
        if (const std::optional<Span> span = SpanOfEntered(calculator.stats)) {
            // The entered row is left out, or a mistyped reading could lower the best consumption
            // and so justify its own distance.
            const double best = BestConsumption(calculator, vehicle.statedConsumption, [](const TRefuelStat& row) {
                return row.id != EnteredId && IsTellingSpan(row.distance, row.litres);
            });
            warnings << RangeWarning(*span, vehicle.tankVolume, best)
                     << ConsumptionWarning(*span, vehicle.statedConsumption);
        }
    }
    warnings.removeAll(QString());
    return warnings;
}

} // namespace karvon
