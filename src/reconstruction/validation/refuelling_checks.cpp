/*
 * Checks refuellings in three passes: each record by itself, then against the trips, then its unit
 * price against its neighbours in the vehicle's history. The second pass walks refuellings and
 * trips forward together through Whereabouts, so it needs the refuellings in order of day and the
 * trips in order of departure. The price pass looks beyond the period for neighbours but reports
 * only on refuellings inside it. All passes append to the caller's findings through a sink bound
 * to the refuelling.
 */
#include "reconstruction/validation/refuelling_checks.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer_exchange.h"
#include "foundation/vehicle_rules/trip_anomalies.h"
#include "reconstruction/validation/trip_checks.h"
#include "reconstruction/work_calendar.h"

#include <ranges>

namespace karvon {
namespace {

// A total may differ from volume times unit price by the larger of these.
constexpr double TotalToleranceShare = 0.02;
// The two meet at an expected total of 100: for 50 the fixed amount of 2 decides, for 2000 the
// share allows 40.
constexpr double TotalToleranceAmount = 2;

// Counted on each side of the refuelling, so up to six prices are consulted.
constexpr size_t ComparedPrices = 3;
constexpr double PriceTolerance = 0.2;

QString Hundredths(double value) {
    return FormatFixed(value, 2);
}

void CheckAmounts(const ExaminedLogbook& logbook, const TCarEvent& refuelling, const FindingSink& sink) {
    const double litres = refuelling.litres;
    if (litres <= 0)
        sink.error(lng::Dialogs("dlgValInvalidFuelLitres").format(Hundredths(litres), LitreUnit()) +
                   RefuelContext(refuelling));
    // A tank volume of zero means that it is unknown, and the comparison is left out.
    if (const int tank = logbook.fuel.tankVolume; tank > 0 && litres > tank)
        sink.error(
            lng::Dialogs("dlgValTankCapacityExceeded").format(Hundredths(litres), LitreUnit(), tank, LitreUnit()));

    // Compared only when volume, unit price and total are all positive. For 40 litres at 38.50 the
    // expected total is 1540 and the tolerance 30.80, so 1570 passes and 1571 is reported.
    const double expected = litres * refuelling.pricePerLitre;
    if (litres > 0 && expected > 0 && refuelling.totalPrice > 0 &&
        std::abs(refuelling.totalPrice - expected) > std::max(expected * TotalToleranceShare, TotalToleranceAmount)) {
        sink.warning(lng::Dialogs("dlgValFuelPriceMismatch")
                         .format(WithCurrency(Hundredths(refuelling.totalPrice)), WithCurrency(Hundredths(expected))) +
                     RefuelContext(refuelling));
    }
}

void CheckForeignVat(const ExaminedLogbook& logbook, const TCarEvent& refuelling, const FindingSink& sink) {
    // An entry exists only for a refuelling paid in a foreign currency; the others end here.
    const auto stored = logbook.foreignVatRates.constFind(refuelling.id);
    if (stored == logbook.foreignVatRates.cend() || !logbook.vatPayer)
        return;
    constexpr TextKey text =
        lng::Dialogs("dlgValForeignFuelVat", "Zahraniční tankování v cizí měně má nastavenou tuzemskou sazbu DPH %d %% "
                                             "(pro tuzemský odpočet musí být 0 %%).");
    // With no stored rate the statutory one for that day stands in, so the refuelling is reported
    // wherever that rate is above zero. A stored rate of 0 passes.
    if (const int rate = stored->value_or(StatutoryVatRate(logbook.jurisdiction, refuelling.date)); rate > 0)
        sink.error(text.format(rate) + RefuelContext(refuelling));
}

/// What the trips say of the vehicle on a day. The days must be asked for in rising order.
class Whereabouts {
public:
    // Keeps pointers into the given vector, which must not change while this object is in use.
    // Trips outside the time of ownership are left out.
    explicit Whereabouts(const std::vector<TJizdaValRec>& trips) {
        for (const TJizdaValRec& trip : trips) {
            if (trip.owned)
                byDeparture_.push_back(&trip);
        }
        byArrival_ = byDeparture_;
        std::ranges::stable_sort(byArrival_, {}, &TJizdaValRec::arrivalDay);
    }

    // Both cursors only move forward, so each trip is taken in once over the whole walk. Asked for
    // an earlier day, it would still count trips that depart later.
    void advanceTo(QDate day) {
        day_ = day;
        for (; departed_ < byDeparture_.size() && byDeparture_[departed_]->departureDay <= day; ++departed_) {
            const TJizdaValRec& trip = *byDeparture_[departed_];
            // The maximum is needed because a trip that departs later may end sooner. A default
            // QDate sorts before every valid one, so onBusiness() is false until a business trip
            // has departed.
            if (trip.business)
                businessUntil_ = std::max(businessUntil_, trip.arrivalDay);
            // A trip that lasts overnight, names a via or links two different places could have
            // led through other towns, so no town is held against the vehicle until it ends.
            if (trip.departureDay < trip.arrivalDay || !trip.via.isEmpty() ||
                !PlacesMatch(trip.placeFrom, trip.placeTo))
                journeyUntil_ = std::max(journeyUntil_, trip.arrivalDay);
        }
        // The trips stand in one array in the order of their departure, so the highest address is the last of them.
        for (; arrived_ < byArrival_.size() && byArrival_[arrived_]->arrivalDay <= day; ++arrived_) {
            // A trip without a destination leaves the last known one standing. If one trip runs
            // from Monday to Friday and another from Tuesday to Wednesday, the second still counts
            // as last on Friday, as it departed later.
            if (!byArrival_[arrived_]->placeTo.isEmpty())
                lastArrived_ = std::max(lastArrived_, byArrival_[arrived_], std::less());
        }
    }

    // A business trip from the 3rd to the 5th covers a refuelling on the 4th or 5th, but not on
    // the 6th.
    bool onBusiness() const { return businessUntil_ >= day_; }
    bool onJourney() const { return journeyUntil_ >= day_; }
    QString lastDestination() const { return lastArrived_ ? lastArrived_->placeTo : QString(); }

    QString nextStart() const {
        // The binary search relies on the trips being in order of departure. Trips that end by
        // this day are then passed over, as are those without a starting place.
        const auto fromToday = std::ranges::lower_bound(byDeparture_, day_, {}, &TJizdaValRec::departureDay);
        const auto next = std::find_if(fromToday, byDeparture_.end(), [this](const TJizdaValRec* trip) {
            return trip->arrivalDay > day_ && !trip->placeFrom.isEmpty();
        });
        return next == byDeparture_.end() ? QString() : (*next)->placeFrom;
    }

private:
    std::vector<const TJizdaValRec*> byDeparture_;
    std::vector<const TJizdaValRec*> byArrival_;
    size_t departed_ = 0;
    size_t arrived_ = 0;
    QDate day_;
    QDate businessUntil_;
    QDate journeyUntil_;
    const TJizdaValRec* lastArrived_ = nullptr;
};

bool IsOffRoute(const QString& place, const Whereabouts& vehicle, const QString& homeBase) {
    const auto isAt = [&](const QString& other) { return !other.isEmpty() && PlacesMatch(place, other); };
    // An unnamed town cannot be judged, and the home base is accepted on any day.
    if (place.isEmpty() || vehicle.onJourney() || isAt(homeBase))
        return false;
    // Once a destination is known it decides alone; the next start is not consulted.
    if (!vehicle.lastDestination().isEmpty())
        return !isAt(vehicle.lastDestination());
    // Before the first known destination only the next start can vouch for the town. Without a
    // home base nothing is reported; with one, an unknown next start counts as off route.
    return !homeBase.isEmpty() && !isAt(vehicle.nextStart());
}

// Prefers the stored unit price and otherwise derives it: 1500 for 40 litres gives 37.50. Zero
// means that no price can be told.
double RefuelUnitPrice(const TCarEvent& refuelling) {
    if (refuelling.pricePerLitre > 0)
        return refuelling.pricePerLitre;
    return refuelling.totalPrice > 0 && refuelling.litres > 0 ? refuelling.totalPrice / refuelling.litres : 0;
}

/// The first few prices of the same fuel.
std::vector<double> NearestPrices(std::ranges::range auto&& neighbours, const TCarEvent& refuelling) {
    // Taken in the order given, so the caller must pass the nearest neighbour first. Those with
    // another fuel or no price are skipped without using up a place.
    std::vector<double> prices;
    for (const TCarEvent& neighbour : neighbours) {
        if (SameFuel(neighbour, refuelling) && RefuelUnitPrice(neighbour) > 0)
            prices.push_back(RefuelUnitPrice(neighbour));
        if (prices.size() == ComparedPrices)
            break;
    }
    return prices;
}

// The list must not be empty, or the index would wrap around. Of three values both indices are 1;
// of two they are 0 and 1, which gives the average. Sorting touches only the local copy.
double MiddleValue(std::vector<double> values) {
    std::ranges::sort(values);
    return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

/// The usual price that this one is too far from, if any.
std::optional<double> ContradictedPrice(double price, const std::vector<double>& earlier,
                                        const std::vector<double>& later) {
    // Relative to the usual price, which is never zero because NearestPrices keeps only positive
    // ones.
    const auto deviation = [price](double usual) { return std::abs(price - usual) / usual; };
    if (earlier.empty() && later.empty())
        return std::nullopt;
    if (!earlier.empty() && !later.empty()) {
        // Taking the nearer side lets a lasting change of price through: at 39, with 30 usual
        // before and 40 after, the deviation is 2.5 %, not 30 %.
        const double nearer = std::ranges::min(MiddleValue(earlier), MiddleValue(later), {}, deviation);
        return deviation(nearer) > PriceTolerance ? std::optional(nearer) : std::nullopt;
    }
    // Of only two prices either may be the wrong one, so both have to disagree.
    const std::vector<double>& side = earlier.empty() ? later : earlier;
    // With 30 and 50 on the only side, a price of 52 is 30 % above their middle but just 4 % above
    // 50, so it passes. One or three prices are judged by their middle value.
    const double least =
        side.size() == 2 ? std::min(deviation(side[0]), deviation(side[1])) : deviation(MiddleValue(side));
    return least > PriceTolerance ? std::optional(MiddleValue(side)) : std::nullopt;
}

} // namespace

FindingSink SinkFor(const TCarEvent& refuelling, TLogbookValidationItems& findings) {
    return {findings, FindingKind::Refuelling, refuelling.id, refuelling.date};
}

// Callers whose message already names the town pass false for the place. An unknown odometer
// reading is left out as well.
QString RefuelContext(const TCarEvent& refuelling, bool withPlace) {
    const QString place = withPlace && !refuelling.town.isEmpty() ? refuelling.town + ", " : QString();
    const QString reading =
        IsKnownReading(refuelling.odometer) ? FormatText("%d km, ", refuelling.odometer) : QString();
    return FormatText(" [%s%s%s %s]", place, reading, Hundredths(refuelling.litres), LitreUnit());
}

// Not transitive: fuels 1 and 2 each match a refuelling that names none, but not each other.
bool SameFuel(const TCarEvent& left, const TCarEvent& right) {
    return left.fuelId <= 0 || right.fuelId <= 0 || left.fuelId == right.fuelId;
}

void CheckRefuellingRecords(const ExaminedLogbook& logbook, TLogbookValidationItems& findings) {
    for (const TCarEvent& refuelling : logbook.refuellings) {
        const FindingSink sink = SinkFor(refuelling, findings);
        CheckRecordDays(logbook, {refuelling.date, refuelling.date}, sink, [&] { return RefuelContext(refuelling); });
        CheckAmounts(logbook, refuelling, sink);
        CheckForeignVat(logbook, refuelling, sink);
    }
}

void CheckRefuellingsAgainstTrips(const ExaminedLogbook& logbook, TLogbookValidationItems& findings) {
    // For a vehicle that is not a company's, one business trip among those examined is enough to
    // have days off checked.
    const bool usedForBusiness =
        logbook.isCompanyVehicle() || std::ranges::any_of(logbook.trips, &TJizdaValRec::business);
    const bool costMatters = logbook.fuelCostMatters();
    Whereabouts vehicle(logbook.trips);
    for (const TCarEvent& refuelling : logbook.refuellings) {
        const FindingSink sink = SinkFor(refuelling, findings);
        // Must come before the questions below, which all answer for the day set here.
        vehicle.advanceTo(refuelling.date);
        if (usedForBusiness && !IsWorkday(refuelling.date, logbook.jurisdiction) && !vehicle.onBusiness())
            sink.warning(lng::Dialogs("dlgValWeekendHolidayFuel") + RefuelContext(refuelling));
        if (IsOffRoute(refuelling.town, vehicle, logbook.homeBase))
            sink.warning(lng::Dialogs("dlgValFuelOffRoute").format(refuelling.town) + RefuelContext(refuelling, false));
        if (costMatters && refuelling.totalPrice <= 0)
            sink.warning(lng::Dialogs("dlgValZeroFuelPrice") + RefuelContext(refuelling));
    }
}

void CheckFuelPrices(const ExaminedLogbook& logbook, TLogbookValidationItems& findings) {
    // The whole history, so that the first and last refuellings of the period also have neighbours
    // on both sides where they exist.
    const std::span history(logbook.history.refuellings);
    for (size_t i = 0; i < history.size(); ++i) {
        const TCarEvent& refuelling = history[i];
        const double price = RefuelUnitPrice(refuelling);
        if (price <= 0 || !logbook.period.contains(refuelling.date))
            continue;
        // The earlier part is reversed so that both lists start next to this refuelling.
        const std::optional<double> usual =
            ContradictedPrice(price, NearestPrices(history.first(i) | std::views::reverse, refuelling),
                              NearestPrices(history.subspan(i + 1), refuelling));
        if (usual)
            SinkFor(refuelling, findings)
                .warning(PriceAnomalyText(price, *usual, LitreUnit()) + RefuelContext(refuelling));
    }
}

} // namespace karvon
