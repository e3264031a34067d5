/*
 * Compares the fuel bought with the distance driven and adds what does not fit to the findings.
 * The consumption figures are calculated once from the whole history; the checks then look at
 * single refuellings, at the stretches between them and at the period as a whole. Findings about
 * one refuelling are attached to its row, those about the period to the vehicle. Most checks judge
 * only rows within the period, while earlier rows still serve as their starting point.
 */
#include "reconstruction/validation/consumption_checks.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "foundation/vehicle_rules/odometer_exchange.h"
#include "reconstruction/anchor_checks.h"
#include "reconstruction/validation/refuelling_checks.h"

namespace karvon {
namespace {

// A short span counts only when at least this much of the tank, and this many litres, went into it.
constexpr double LargeFillShare = 0.4;
// The larger of the two limits applies: a tank of 60 litres needs 24, a tank of 40 needs 20 and
// not 16, and an unknown tank needs 20.
constexpr double LargeFillLitres = 20;

constexpr int UncoveredKmTolerance = 50;
constexpr double AssumedTankVolume = 60;

// Lives for a single run: it keeps references to the logbook and the findings, and `rows_` refers
// into `calculator_`, which must therefore be declared before it.
class FuelCheck {
public:
    FuelCheck(const ExaminedLogbook& logbook, TLogbookValidationItems& findings)
        : logbook_(logbook), findings_(findings), calculator_(CalculateConsumption(logbook.history)),
          rows_(calculator_.stats), tank_(logbook.fuel.tankVolume), vehicle_{findings, FindingKind::Vehicle,
                                                                             logbook.vehicleId, logbook.period.to} {}

    void run() {
        checkZeroDistances();
        for (const TRefuelStat& row : rows_)
            checkConsumption(row);
        const double best = BestConsumption(calculator_, logbook_.referenceConsumption, [](const TRefuelStat& row) {
            return IsTellingSpan(row.fullTankDistance, row.fullTankLitres);
        });
        // Both values are needed for a range, and the consumption is a divisor in `rangeOf`, so it
        // must not be zero.
        if (tank_ > 0 && best > 0) {
            checkRanges(best);
            checkRangeAfterLastRefuelling(best);
        }
        checkMileage();
        checkBalance();
    }

private:
    /// How far above the reference consumption may go, in per cent.
    struct Allowance {
        int deviation;
        double surcharge;
    };

    bool inPeriod(const TCarEvent& row) const { return logbook_.period.contains(row.date); }

    // `winterShare` runs from 0 to 1: a single refuelling is either winter or not, while the
    // balance passes the share of litres filled in winter. With a surcharge of 4 and half the
    // litres from winter, 2 is allowed. Slovak logbooks with a stated consumption get a fixed
    // deviation and no surcharge.
    Allowance allowance(double winterShare) const {
        if (logbook_.jurisdiction == Jurisdiction::SK && logbook_.fuel.statedConsumption > 0)
            return {SlovakDeviationPct, 0};
        return {logbook_.deviationPercent, winterShare * std::max(logbook_.fuel.winterSurcharge, 0.0)};
    }

    ConsumptionBand band(Allowance allowed) const {
        const double reference = logbook_.referenceConsumption;
        // The reference stands in for the measured value as well, because only the limits of the
        // result are used.
        return ConsumptionOutOfBand(reference, reference, allowed.deviation, allowed.surcharge);
    }

    // 60 litres at 6 litres per 100 km give 1000 km.
    int rangeOf(double litres, double consumption) const { return RoundHalfEven(litres / consumption * 100); }

    QString rangeText(qint64 driven, int range) const {
        return lng::Dialogs("dlgValUnrealisticRange").format(driven, range, tank_, LitreUnit());
    }

    /// A refuelling without a reading has no distance of its own, and is no neighbour of one that has.
    static bool HasReading(const TRefuelStat& row) { return IsKnownReading(row.odometer); }

    // Finds a second filling of the same fuel at an unchanged reading, which is either entered
    // twice or has a wrong odometer value.
    void checkZeroDistances() {
        for (size_t i = 1; i < rows_.size(); ++i) {
            const TRefuelStat& row = rows_[i];
            if (!inPeriod(row) || row.litres <= 0 || row.distance != 0 || !HasReading(row))
                continue;
            // A vehicle with two fuels fills both at one reading.
            size_t earlier = i - 1;
            // Steps back over rows without a reading and over the other fuel filled at the same
            // reading. With fuel A, fuel B and fuel A again, all at 1000 km, the third row passes
            // B and meets the first A, so it is reported. A row of the other fuel that has a
            // distance of its own stops the search, as nothing before it shares this reading.
            while (earlier > 0 &&
                   (!HasReading(rows_[earlier]) || (!SameFuel(rows_[earlier], row) && rows_[earlier].distance == 0)))
                --earlier;
            if (HasReading(rows_[earlier]) && SameFuel(rows_[earlier], row))
                SinkFor(row, findings_).warning(lng::Dialogs("dlgValDuplicateOrZeroKmFuel") + RefuelContext(row));
        }
    }

    // A short span with a large fill can be reported only as too high; too low needs a telling
    // span.
    void checkConsumption(const TRefuelStat& row) {
        const bool telling = IsTellingSpan(row.fullTankDistance, row.fullTankLitres);
        const bool largeFill = row.fullTankLitres >= std::max(tank_ * LargeFillShare, LargeFillLitres);
        if (logbook_.referenceConsumption <= 0 || !inPeriod(row) || row.consumption <= 0 || (!telling && !largeFill))
            return;
        const Allowance allowed = allowance(IsWinter(row.date) ? 1 : 0);
        // The lower limit always uses the logbook's own deviation, without surcharge or the Slovak
        // rule, since those only widen the upper side.
        const bool tooLow = telling && row.consumption < band({logbook_.deviationPercent, 0}).minAllowed;
        if (!tooLow && row.consumption <= band(allowed).maxAllowed)
            return;

        const QString measured = FormatFixed(row.consumption, 2);
        const QString reference = FormatFixed(logbook_.referenceConsumption, 2);
        // The text quotes the deviation that was really applied. The winter text needs no such
        // choice: a surcharge occurs only together with the logbook's own deviation.
        const QString text =
            allowed.surcharge > 0
                ? lng::Dialogs("dlgValConsumptionDevWinter")
                      .format(measured, reference, FormatTrimmed(allowed.surcharge, 2), allowed.deviation)
                : lng::Dialogs("dlgValConsumptionDev")
                      .format(measured, reference, tooLow ? logbook_.deviationPercent : allowed.deviation);
        SinkFor(row, findings_).warning(text + RefuelContext(row));
    }

    /// Reports each span between full tanks at most once.
    void checkRanges(double consumption) {
        struct {
            qint64 km = 0;
            double partialLitres = 0;
            bool reported = false;
        } span;
        // What was filled without a reading since the last reading, which the distance to the next one spans.
        double unreadLitres = 0;
        for (size_t i = 1; i < rows_.size(); ++i) {
            const TRefuelStat& row = rows_[i];
            const int distance = std::max(row.distance, 0);
            span.km += distance;
            // Two stretches are tested: from the last full tank, with the partial fillings since,
            // and from the last reading, with what was filled without one. At 6 litres per 100 km
            // and a tank of 60, a partial filling of 30 after 700 km and a further 900 km make
            // 1600 km against a range of 1500, which is reported, though 900 alone is within 1000.
            const std::pair<qint64, int> stretches[]{{span.km, rangeOf(tank_ + span.partialLitres, consumption)},
                                                     {distance, rangeOf(tank_ + unreadLitres, consumption)}};
            for (const auto& [driven, range] : stretches) {
                if (inPeriod(row) && !span.reported && range > 0 && range < driven) {
                    SinkFor(row, findings_).warning(rangeText(driven, range) + RefuelContext(row));
                    span.reported = true;
                }
            }
            // This row's litres are added only after its test, because they could not have driven
            // the distance that leads up to it.
            unreadLitres = HasReading(row) ? 0 : unreadLitres + std::max(row.litres, 0.0);
            // A full tank without a reading closes no span.
            if (row.partial || !HasReading(row))
                span.partialLitres += std::max(row.litres, 0.0);
            else
                span = {};
        }
    }

    // Covers the stretch that no later refuelling closes, measured by the trips. An odometer
    // exchange within the period rules it out, as readings before and after it cannot be
    // subtracted.
    void checkRangeAfterLastRefuelling(double consumption) {
        const bool exchanged =
            std::ranges::any_of(logbook_.history.exchanges, [this](const TVymenaTachoVstup& exchange) {
                return logbook_.period.contains(exchange.datum);
            });
        // Points past the last refuelling up to the period's end; this relies on the rows being in
        // order of date.
        auto beyond = std::ranges::upper_bound(rows_, logbook_.period.to, {}, &TRefuelStat::date);
        if (exchanged || (logbook_.refuellings.empty() && !logbook_.fuelCostMatters()))
            return;
        // From the last reading that is known, with whatever was filled since.
        double filledSince = 0;
        // The litres of the row with the known reading itself are left out, because the tank is
        // taken as full there.
        while (beyond != rows_.begin() && !HasReading(*std::prev(beyond)))
            filledSince += std::max((--beyond)->litres, 0.0);
        if (beyond == rows_.begin())
            return;
        const TRefuelStat& last = *std::prev(beyond);
        qint64 driven = 0;
        for (const TJizdaValRec& trip : logbook_.trips) {
            // The furthest trip end counts, not a sum. From a reading of 50000 to a trip ending at
            // 51200 the vehicle drove 1200 km, too far for a range of 1000.
            if (trip.owned && trip.arrivalDay >= last.date)
                driven = std::max(driven, qint64{trip.odoEnd} - last.odometer);
        }
        if (const int range = rangeOf(tank_ + filledSince, consumption); range > 0 && driven > range)
            vehicle_.warning(rangeText(driven, range));
    }

    qint64 tripKm() const {
        qint64 km = 0;
        for (const TJizdaValRec& trip : logbook_.trips)
            km += trip.owned ? std::max<qint64>(trip.distance(), 0) : 0;
        return km;
    }

    /// From the period's first refuelling to its last.
    qint64 refuellingKm() const {
        std::optional<qint64> km;
        for (const TRefuelStat& row : rows_) {
            // The first row with a reading only starts the count at 0, since its own distance lies
            // before it. Readings of 10000, 10400 and 10900 give 900 km.
            if (inPeriod(row) && (km || HasReading(row)))
                km = km ? *km + row.distance : 0;
        }
        return std::max<qint64>(km.value_or(0), 0);
    }

    // With 1000 km between refuellings, trips of 950 km still pass and 940 km are an error. More
    // trips than refuelling distance are no concern here.
    void checkMileage() {
        if (!logbook_.isCompanyVehicle() || logbook_.refuellings.empty())
            return;
        if (logbook_.trips.empty())
            vehicle_.error(lng::Dialogs("dlgValNoTripsWithRefuels").format(logbook_.refuellings.size()));
        else if (const qint64 uncovered = refuellingKm() - tripKm(); uncovered > UncoveredKmTolerance)
            vehicle_.error(lng::Dialogs("dlgValUncoveredMileage").format(uncovered, tripKm(), refuellingKm()));
    }

    // Weighs all litres of the period against the longer of the two distances, so gaps in either
    // the trips or the refuellings do not raise a false alarm.
    void checkBalance() {
        if (logbook_.referenceConsumption <= 0 || logbook_.refuellings.size() < 2)
            return;
        double litres = 0;
        double winterLitres = 0;
        for (const TCarEvent& refuelling : logbook_.refuellings) {
            litres += std::max(refuelling.litres, 0.0);
            winterLitres += IsWinter(refuelling.date) ? std::max(refuelling.litres, 0.0) : 0;
        }
        const qint64 km = std::max(refuellingKm(), tripKm());
        const float hundredsOfKm = static_cast<float>(km) / 100;
        // A tankful on top covers fuel that was bought but not yet burnt. With at most 8 litres
        // per 100 km, 1000 km and a tank of 60, up to 140 litres pass.
        const double allowed = hundredsOfKm * band(allowance(litres > 0 ? winterLitres / litres : 0)).maxAllowed +
                               (tank_ > 0 ? tank_ : AssumedTankVolume);
        if (litres > allowed) {
            vehicle_.warning(
                lng::Dialogs("dlgValFuelBalanceExceeded")
                    .format(FormatFixed(litres, 2), LitreUnit(), km, FormatFixed(allowed, 1), LitreUnit()));
        }
    }

    const ExaminedLogbook& logbook_;
    TLogbookValidationItems& findings_;
    const TConsumptionCalculator calculator_;
    const TRefuelStatArray& rows_;
    const int tank_;
    const FindingSink vehicle_;
};

} // namespace

void CheckFuelAgainstDistance(const ExaminedLogbook& logbook, TLogbookValidationItems& findings) {
    FuelCheck(logbook, findings).run();
}

} // namespace karvon
