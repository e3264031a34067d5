/*
 * Builds a vehicle's refuelling list with consumption, marks and totals. A source holds the
 * vehicle's history and the VAT that is incomplete in the table; the calculator runs over the
 * whole history before the query picks its rows, so a filter does not alter a consumption figure.
 * The picked rows then get their missing VAT, their marks and their totals, in that order. After a
 * change, UpdateRefuellingSource refreshes both parts of the source for the given ids, and the
 * list can be worked out again from it.
 */
#include "refuelling/refuelling_list.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "refuelling/plausibility.h"
#include "registers/lookups.h"

namespace karvon {
namespace {

constexpr char NoValue[] = "---";

// Collects, by refuelling id, what is stored of the VAT where the net price is missing or 0 or the
// rate is missing. Without ids it covers the whole vehicle.
QHash<int, RefuellingSource::StoredVat> LoadIncompleteVat(db::Transaction& tx, int vehicleId,
                                                          const std::vector<int>* ids = nullptr) {
    db::Parameters parameters{{"aid", vehicleId}};
    const QString sql = "SELECT id, cena_bez_dph, sazba_dph FROM tankovani WHERE " + db::OfVehicle(ids, parameters) +
                        " AND (cena_bez_dph IS NULL OR cena_bez_dph = 0 OR sazba_dph IS NULL)";
    QHash<int, RefuellingSource::StoredVat> incomplete;
    tx.forEach(sql, parameters, [&](const db::Row& row) {
        // Columns are read by position, so the order of the SELECT matters: id, net price, rate.
        incomplete.insert(row.integer(0), {row.optional<double>(1), row.optional<int>(2)});
    });
    return incomplete;
}

/// Refuellings from before VAT was recorded are shown at the default rate.
void CompleteVat(const QHash<int, RefuellingSource::StoredVat>& incomplete, std::vector<TTankovani>& rows) {
    if (incomplete.isEmpty())
        return;
    const int defaultRate = DefaultVatRate();
    for (TTankovani& row : rows) {
        if (const auto stored = incomplete.constFind(row.id); stored != incomplete.cend()) {
            // The rate is settled first because a missing net price is derived from it: a total of
            // 121 at 21 per cent gives 100. A stored rate is kept, and so is a stored net price
            // whose rate is missing.
            row.vatRate = stored->second.value_or(defaultRate);
            // A net of 0 is none: it would turn the whole price into VAT.
            const double net = stored->first.value_or(0);
            row.netPrice = net != 0 ? net : NetFromGross(row.totalPrice, row.vatRate);
        }
    }
}

/// The tank volume, or else the largest refuelling in whole litres.
int VolumeThreshold(const FuelFacts& facts, const std::vector<TCarEvent>& refuellings) {
    // VolumeCheckThreshold follows the same rule with a query of its own; a change here belongs
    // there as well.
    if (facts.tankVolume > 0)
        return facts.tankVolume;
    double largest = 0;
    for (const TCarEvent& refuelling : refuellings)
        largest = std::max(largest, refuelling.litres);
    // The cast drops the fraction: a largest refuelling of 52.7 litres gives 52, and the volume
    // check then marks that refuelling itself.
    return static_cast<int>(largest);
}

// Returns the test that decides which calculated rows are listed. The returned functions hold
// copies of what they need, so they do not depend on the query staying alive.
std::function<bool(const TRefuelStat&)> RowCondition(db::Transaction& tx, const RefuellingQuery& query) {
    // The two checks also list the whole period: they mark suspect rows and do not hide the
    // others.
    if (query.mode != RefuelListMode::Filtered)
        return [period = query.period](const TRefuelStat& row) { return period.contains(row.date); };

    // The type of driving is matched through a set of ids read from the table. When the filter
    // asks for no type, the set is not consulted.
    QSet<int> ofType;
    tx.forEach("SELECT id FROM tankovani WHERE aid = :aid AND misto_jizdy = :type",
               {{"aid", query.vehicleId}, {"type", query.filter.consumptionType}},
               [&](const db::Row& row) { ofType.insert(row.integer(0)); });
    return [ofType, filter = query.filter, period = query.period](const TRefuelStat& row) {
        const auto is = [](const LookupItem& wanted, int id) { return wanted.id <= 0 || wanted.id == id; };
        // The filter's dates replace the period and do not narrow it. An empty note or city needs
        // no special case, as every text contains the empty one.
        return (filter.dates ? filter.dates->contains(row.date) : period.contains(row.date)) &&
               is(filter.fuel, row.fuelId) && is(filter.payment, row.paymentMethod) &&
               is(filter.station, row.stationId) && is(filter.driver, row.driverId) &&
               (!filter.consumptionType || ofType.contains(row.id)) &&
               (!filter.price || filter.price->matches(row.totalPrice)) &&
               row.note.contains(filter.note, Qt::CaseInsensitive) &&
               row.town.contains(filter.city, Qt::CaseInsensitive);
    };
}

// Gives a row at most one marker. The settings' limit is not applied in the volume check, nor to a
// row that the consumption check has examined.
void MarkRows(RefuellingList& list, double winterSurcharge) {
    const bool limited = settings::MarkAboveAverage.get();
    const double limit = settings::AverageConsumption.get();
    for (TTankovani& row : list.rows) {
        bool suspect = false;
        if (list.query.mode == RefuelListMode::VolumeCheck) {
            // Both figures are in litres whatever unit is shown. The threshold itself still
            // passes: with 50, a refuelling of 50 is left alone and one of 50.01 is suspect.
            suspect = row.litres > list.tankVolume;
        } else if (list.query.mode == RefuelListMode::ConsumptionCheck && row.consumption > 0 &&
                   list.averageConsumption > 0) {
            // A negative surcharge counts as none, so winter can widen the tolerance but not
            // narrow it.
            const double surcharge = IsWinter(row.date) ? std::max(winterSurcharge, 0.0) : 0;
            suspect = ConsumptionOutOfBand(row.consumption, list.averageConsumption, list.deviationPercent, surcharge)
                          .outOfBand;
        } else if (limited && row.consumption > 0 && row.consumption > limit) {
            row.marker = RefuelMarker::AboveLimit;
        }
        if (suspect)
            row.marker = RefuelMarker::Suspect;
    }
}

// Expects rows whose VAT is already completed, or the net total would miss the refuellings stored
// without it.
RefuellingTotals TotalsOf(const std::vector<TTankovani>& rows) {
    RefuellingTotals totals;
    for (const TTankovani& row : rows) {
        totals.litres += row.litres;
        totals.price += row.totalPrice;
        totals.netPrice += row.netPrice;
        totals.distance += row.distance;
    }
    return totals;
}

// The average consumption describes the whole history, the other figures the listed rows. The
// average price is weighted by volume: 10 litres for 300 and 30 litres for 1200 give 37.5 per
// litre, not 35.
QString TotalsText(const RefuellingList& list) {
    const RefuellingTotals& totals = list.totals;
    QStringList blocks{
        lng::Other("AverageCons") + ": " + FormatConsumption(list.averageConsumption).trimmed(),
        lng::Other("Refueled") + ": " + FigureWithUnit(FormatVolume(totals.litres), VolumeUnit()),
        lng::Other("AverPrice") + "/" + VolumeUnit() + ": " + WithCurrency(FormatUnitPrice(totals.pricePerLitre())),
        lng::Other("Distance") + ": " +
            FigureWithUnit(FormatDistance(static_cast<double>(totals.distance)), DistanceUnit()),
        lng::Other("Total") + ": " + FormatMoney(totals.price),
    };
    if (VatPayer())
        blocks << lng::Other("TotalNoVat") + ": " + FormatMoney(totals.netPrice);
    return blocks.join(" | ");
}

} // namespace

QString TTankovani::consumptionText() const {
    return consumption > 0 ? FormatConsumption(consumption) : NoValue;
}

QString TTankovani::odometerText() const {
    return IsKnownReading(odometer) ? FormatNumber(odometer) : QString();
}

QString TTankovani::distanceText() const {
    return distance > 0 ? FormatDistance(distance) : NoValue;
}

int VolumeCheckThreshold(db::Transaction& tx, int vehicleId) {
    if (const int tank = LoadFuelFacts(tx, vehicleId).tankVolume; tank > 0)
        return tank;
    // MAX over no rows is null, which ends as 0.
    return static_cast<int>(
        tx.scalar<double>("SELECT MAX(litru) FROM tankovani WHERE aid = :aid", {{"aid", vehicleId}}).value_or(0));
}

RefuellingSource LoadRefuellingSource(db::Transaction& tx, int vehicleId) {
    return {vehicleId, LoadVehicleHistory(tx, vehicleId), LoadIncompleteVat(tx, vehicleId)};
}

void UpdateRefuellingSource(db::Transaction& tx, const std::vector<int>& ids, RefuellingSource& source) {
    if (ids.empty())
        return;
    UpdateRefuellingEvents(tx, source.vehicleId, ids, source.history.refuellings);
    // Old entries have to go first: a refuelling that was deleted or has its VAT by now is not
    // found by the query below, and its entry would linger.
    for (const int id : ids)
        source.incompleteVat.remove(id);
    source.incompleteVat.insert(LoadIncompleteVat(tx, source.vehicleId, &ids));
}

RefuellingList ListRefuellings(db::Transaction& tx, const RefuellingQuery& query, const RefuellingSource& source) {
    // Consumption needs the neighbouring refuellings, so the calculator gets the full history and
    // rows are dropped afterwards.
    const TConsumptionCalculator calculator = CalculateConsumption(source.history);
    // Rows dated before this exchange are flagged; one from the day of the exchange is not.
    // Without an exchange no row is.
    const auto exchange = LastOdometerExchangeBefore(tx, query.vehicleId, Today());
    const auto isListed = RowCondition(tx, query);
    const FuelFacts facts = LoadFuelFacts(tx, query.vehicleId);
    // A driver id that is not among these gives an empty name.
    QHash<int, QString> drivers;
    for (const LookupItem& driver : LoadDriverItems(tx))
        drivers.insert(driver.id, driver.name);

    RefuellingList list{.query = query,
                        .averageConsumption = calculator.averageConsumption,
                        .tankVolume = VolumeThreshold(facts, source.history.refuellings),
                        .deviationPercent = settings::SuspiciousDeviation.get()};
    for (const TRefuelStat& stat : calculator.stats) {
        if (!isListed(stat))
            continue;
        list.rows.push_back({.id = stat.id,
                             .date = stat.date,
                             .odometer = stat.odometer,
                             .litres = stat.litres,
                             .unitPrice = stat.pricePerLitre,
                             .totalPrice = stat.totalPrice,
                             .netPrice = stat.priceWithoutVat,
                             .vatRate = stat.vatRate,
                             .consumption = stat.consumption,
                             .distance = stat.distance,
                             .driverName = drivers.value(stat.driverId),
                             .note = stat.note,
                             .city = stat.town,
                             .beforeOdometerExchange = exchange && stat.date < exchange->datum});
    }
    // The order matters: totals add up the net prices completed here, and marking relies on the
    // average and threshold already set in the list.
    CompleteVat(source.incompleteVat, list.rows);
    MarkRows(list, facts.winterSurcharge);
    list.totals = TotalsOf(list.rows);
    return list;
}

// Reads the source afresh for a single list; a caller that keeps a source uses ListRefuellings
// directly.
RefuellingList AktualizujSeznamVST(db::Transaction& tx, const RefuellingQuery& query) {
    return ListRefuellings(tx, query, LoadRefuellingSource(tx, query.vehicleId));
}

// A check states its threshold or tolerance in place of the totals.
QString RefuelSummaryText(const RefuellingList& list) {
    switch (list.query.mode) {
    case RefuelListMode::VolumeCheck:
        return FormatText("%s ( > %s )", lng::Dialogs("WrongRefuelingsHighlited"),
                          FigureWithUnit(QString::number(list.tankVolume), LitreUnit()));
    case RefuelListMode::ConsumptionCheck:
        return FormatText("%s (%s +-%d%%)", lng::Dialogs("SuspiciousRecordsHighlited"),
                          FigureWithUnit(FormatConsumption(list.averageConsumption), ConsumptionUnitLabel()),
                          list.deviationPercent);
    default:
        return TotalsText(list);
    }
}

} // namespace karvon
