/*
 * Turns the figures of a planned trip into a plain-text cost summary, and finds the consumption
 * and fuel price that such an estimate can start from. TripCostSummary computes the costs once,
 * then hands them with the input to helpers that return finished lines. LoadVehicleFuelFigures
 * takes a separate path: it reads the vehicle and its history, prefers the measured consumption to
 * the stated one, and converts to the user's units last. An unknown consumption or price is 0
 * throughout.
 */
#include "trips/trip_cost.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/common/units.h"
#include "foundation/common/version.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "foundation/vehicle_rules/vehicle_history.h"

#include <cmath>
#include <numeric>

namespace karvon {
namespace {

// Pads the caption to 22 characters so that the values line up; a longer caption is not cut but
// pushes its value to the right.
QString Line(const QString& caption, const QString& value) {
    return FormatText("%-22s %s", caption, value);
}

QString Money(double amount) {
    return WithCurrency(FormatText("%.2f", amount));
}

/// For each unit of volume, with its third decimal when it has one.
QString UnitPrice(double price) {
    // Rounding to whole thousandths first keeps binary fractions out of the test: 1.459 gives
    // 1459, which ends in 9 and needs three decimals, while 38.5 gives 38500 and needs two.
    const bool third = std::llround(price * 1000) % 10 != 0;
    return WithCurrency(FormatText(third ? "%.3f" : "%.2f", price), VolumeUnit());
}

// 135 minutes give 2 hours 15 minutes, 45 give the minutes alone, and 120 still show 0 minutes.
QString DrivingTimeText(qint64 minutes) {
    const QString rest = FormatText("%d %s", minutes % 60, lng::Other("MinutesShort", "min"));
    return minutes < 60 ? rest : FormatText("%d %s %s", minutes / 60, lng::Other("HoursShort", "hod"), rest);
}

QString RouteText(const TripCostInput& input) {
    // A stop on the way is no route by itself, but one known end is enough to show what there is.
    if (input.from.isEmpty() && input.to.isEmpty())
        return {};
    QStringList places{input.from, input.via, input.to};
    // A null QString equals an empty one, so blank places go and leave no arrow without a name.
    places.removeAll(QString());
    const QString route = places.join(" -> ");
    return input.roundTrip ? FormatText("%s (%s)", route, lng::Dialogs("dlgTCRoundTripHint", "tam i zpět")) : route;
}

struct TripCosts {
    int rides = 0;
    double distance = 0;
    double fuel = 0;
    double fuelCost = 0;
    double total = 0;
};

// Each figure builds on the one before, so the order matters. Two round trips of 50 km are 4 rides
// and 200 km; at 6 l/100 km that is 12 l, at 40 a litre 480, and with other costs of 100 the total
// is 580.
TripCosts CalcTripCosts(const TripCostInput& input) {
    TripCosts costs{.rides = input.rides * (input.roundTrip ? 2 : 1)};
    costs.distance = costs.rides * input.distance;
    // Outside metric units the consumption is distance per volume, hence the division. Without a
    // consumption the fuel stays 0 and the total holds the other costs alone.
    if (input.consumption > 0)
        costs.fuel = MetricUnits() ? costs.distance * input.consumption / 100 : costs.distance / input.consumption;
    costs.fuelCost = costs.fuel * input.fuelPrice;
    costs.total = costs.fuelCost + input.otherCosts;
    return costs;
}

QStringList BreakdownLines(const TripCostInput& input, const TripCosts& costs) {
    QStringList lines{Line(lng::Dialogs("dlgTCTotalDistance", "Vzdálenost celkem:"),
                           FormatText("%.1f %s (%dx %.1f %s)", costs.distance, DistanceUnit(), costs.rides,
                                      input.distance, DistanceUnit()))};
    // The minutes are widened before the multiplication, so that many rides cannot overflow an
    // int.
    if (input.routeMinutes > 0)
        lines << Line(lng::Dialogs("dlgTCEstDriveTime", "Odhad doby jízdy:"),
                      DrivingTimeText(qint64(input.routeMinutes) * costs.rides));
    lines << Line(lng::Dialogs("dlgTCEstFuel", "Odhad paliva:"),
                  FormatText("%.2f %s (%s %s)", costs.fuel, VolumeUnit(), lng::Dialogs("dlgTCAtConsumption", "při"),
                             FigureWithUnit(FormatText("%.2f", input.consumption), ConsumptionUnitLabel())));
    lines << Line(lng::Dialogs("dlgTCFuelCosts", "Náklady na palivo:"),
                  FormatText("%s (%s)", Money(costs.fuelCost), UnitPrice(input.fuelPrice)));
    if (input.otherCosts > 0)
        lines << Line(lng::Dialogs("dlgTCOtherExpenditures", "Další náklady:"), Money(input.otherCosts));
    return lines;
}

// The total distance is a divisor here; TripCostSummary has already turned away a distance of 0 or
// less.
QStringList TotalLines(const TripCostInput& input, const TripCosts& costs) {
    QStringList lines{Line(lng::Dialogs("dlgTCTotalPrice", "Celková cena:"), Money(costs.total)),
                      Line(lng::Dialogs("dlgTCCostPerUnitFmt", "Náklady na 1 %s:").format(DistanceUnit()),
                           Money(costs.total / costs.distance))};
    if (input.passengers > 1)
        lines << Line(lng::Dialogs("dlgTC1PassengerPrice", "Cena na 1 cestujícího:"),
                      FormatText("%s (%d)", Money(costs.total / input.passengers), input.passengers));
    return lines;
}

QString FooterLine(const QString& vehicleName) {
    return FormatText("%s: %s | %s %s %s %s v.%s", lng::Other("ColVehicle", "Vozidlo"), vehicleName,
                      lng::Other("CreatedOn", "Vytvořeno dne"), Now().toString("dd.MM.yyyy HH:mm"),
                      lng::Other("WithProg", "programem"), ProductName, ProductVersion);
}

/// The litres of all refuellings but the first, over the distance from the first to the last; 0 when unknown.
double MeasuredConsumption(VehicleHistory history) {
    // The history is this function's own copy, so erasing and sorting leave the caller's list as
    // it was loaded.
    std::erase_if(history.refuellings, [](const TCarEvent& event) { return event.litres <= 0 || event.odometer <= 0; });
    if (history.refuellings.size() < 2)
        return 0;
    // Refuellings of one day are ordered with the odometer exchanges in mind, as a later reading
    // may be the lower one.
    std::ranges::stable_sort(history.refuellings, {}, [&](const TCarEvent& event) {
        return std::pair(event.date, SameDayOrderOf(history.exchanges, event.date, event.odometer));
    });
    const TCarEvent& first = history.refuellings.front();
    const TCarEvent& last = history.refuellings.back();

    // The first filling replaced fuel burnt before this distance began, so its litres stay out.
    // Fillings of 40, 30 and 35 l at 10000, 10500 and 11000 give 65 l over 1000, or 6.5.
    double distance = last.odometer - first.odometer;
    for (const TVymenaTachoVstup& exchange : history.exchanges) {
        // Only an exchange between the two refuellings counts. From 90000 to 3000, with the old
        // odometer ending at 95000 and the new one starting at 0, the distance is -87000 + 95000 =
        // 8000.
        if (!IsAfterExchange(exchange, first.date, first.odometer) &&
            IsAfterExchange(exchange, last.date, last.odometer))
            distance += double(exchange.tachoStare) - exchange.tachoNove;
    }
    const double litres = std::transform_reduce(history.refuellings.begin() + 1, history.refuellings.end(), 0.0,
                                                std::plus(), std::mem_fn(&TCarEvent::litres));
    return distance > 0 ? litres / distance * 100 : 0;
}

double StatedConsumption(const QString& text) {
    // When the text holds several figures, the last one counts.
    const std::vector<double> figures = ConsumptionFigures(text);
    return figures.empty() ? 0 : figures.back();
}

double LatestFuelPrice(const std::vector<TCarEvent>& refuellings) {
    // Searches from the back, so the list must run from oldest to newest; refuellings without a
    // price are passed over.
    const auto latest = std::find_if(refuellings.rbegin(), refuellings.rend(),
                                     [](const TCarEvent& event) { return event.pricePerLitre > 0; });
    return latest == refuellings.rend() ? 0 : latest->pricePerLitre;
}

} // namespace

QString TripCostSummary(const TripCostInput& input) {
    if (input.distance <= 0)
        return lng::Dialogs("dlgTCEnterDistanceHint",
                            "Zadejte vzdálenost nebo ji nechte zjistit z trasy Odkud -> Kam.");
    const TripCosts costs = CalcTripCosts(input);
    const QString rule(50, '-');
    QStringList lines{lng::Dialogs("dlgTCApproxTripCosts", "Přibližné náklady na cestu")};
    if (const QString route = RouteText(input); !route.isEmpty())
        lines << lng::Dialogs("dlgTCRouteLabel", "Trasa:").text() + ' ' + route;
    lines << rule << BreakdownLines(input, costs) << rule << TotalLines(input, costs) << rule
          << FooterLine(input.vehicleName);
    return lines.join('\n');
}

QString TripCostFileName(const QString& vehicleName) {
    return FormatText("%s - %s (%s).txt", SafeFileName(vehicleName),
                      SafeFileName(lng::Dialogs("dlgTCTripCosts", "Náklady na cestu")), FileNameTimestamp());
}

std::optional<VehicleFuelFigures> LoadVehicleFuelFigures(db::Transaction& transaction, int vehicleId) {
    const auto vehicle = transaction.first(
        "SELECT nazev, spotreba FROM auta WHERE id = :aid", {{"aid", vehicleId}}, [](const db::Row& row) {
            return std::pair(row.text("nazev").trimmed(), StatedConsumption(row.text("spotreba")));
        });
    if (!vehicle || vehicle->first.isEmpty())
        return std::nullopt;
    const auto& [name, stated] = *vehicle;
    const VehicleHistory history = LoadVehicleHistory(transaction, vehicleId);
    const double measured = MeasuredConsumption(history);
    // A measured 0 means that it could not be worked out, so the stated figure steps in. The price
    // is per unit of volume and is therefore divided by the factor.
    return VehicleFuelFigures{name, ConvertConsumption(measured > 0 ? measured : stated),
                              LatestFuelPrice(history.refuellings) / VolumeFactor()};
}

} // namespace karvon
