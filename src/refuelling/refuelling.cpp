/*
 * Turns rows of the table `tankovani` into the refuelling that an editor works on and back again,
 * and carries out bulk changes and deletions. Loading converts the stored litres and prices to the
 * unit and currency shown, then adds the driver and the documents. Saving goes the other way: it
 * derives the home amounts, the VAT split and the price per litre from what was entered. The
 * stored litres travel with the record, so that an untouched volume is written back exactly. The
 * functions that read or write records run in the transaction they are given.
 */
#include "refuelling/refuelling.h"

#include "foundation/common/clock.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/refuelling.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "registers/lookups.h"
#include "registers/record_rules.h"

namespace karvon {
namespace {

// Serves both as the least amount or rate that counts as present and as the tolerance when stored
// and entered amounts are compared.
constexpr double SmallestAmount = 0.0001;
// In litres or shown units; at or below it the code does not divide by the volume.
constexpr double SmallestVolume = 0.001;

// Refuelling::litres() repeats this calculation to recognise an untouched volume, so a change of
// the rounding must reach both uses.
double ShownVolume(double litres) {
    return Round2(litres * VolumeFactor());
}

db::Value FullTankMark(bool fullTank) {
    return fullTank ? "p" : "n";
}

db::Value CityOrNull(const QString& city) {
    return city.isEmpty() ? db::Value() : db::Value(city);
}

void ReadPrices(const db::Row& row, Refuelling& refuelling) {
    const double litres = row.real("litru");
    refuelling.storedLitres = litres;
    // The foreign total doubles as the mark of a foreign refuelling; saving writes null there for
    // a home one.
    refuelling.foreign = row.real("cena_cizi") > SmallestAmount;
    if (refuelling.foreign) {
        const double total = row.real("cena_cizi");
        // `cena_za_l` is in the home currency, so the foreign unit price is worked out from the
        // total: 80 for 40 litres gives 2 per litre, which is then converted to the shown unit.
        refuelling.prices = {total, ShownVolume(litres),
                             litres > SmallestVolume ? PricePerShownUnit(total / litres) : 0};
        refuelling.currency = CurrencyCode(row.text("cena_mena"));
        refuelling.exchangeRate = row.optional<double>("kurz");
    } else {
        refuelling.prices = {row.real("celkova_cena"), ShownVolume(litres), PricePerShownUnit(row.real("cena_za_l"))};
    }
    refuelling.netPrice = row.optional<double>("cena_bez_dph");
    // Stands in where the row has no rate of its own. It depends on the refuelling's date, so the
    // date must be filled in before this function is called.
    const int usualRate = refuelling.foreign ? 0 : StatutoryVatRate(CurrentJurisdiction(), refuelling.date);
    refuelling.vatRate = row.optional<int>("sazba_dph").value_or(usualRate);
}

/// Someone who is no VAT payer never sees the split: it follows an amount that they give or change, and the stored
/// split of amounts left as they were stays, as it may come from a year in which they were a payer. Abroad, the
/// amount is the receipt's total in its currency at its rate.
bool KeepsStoredSplit(db::Transaction& tx, const Refuelling& refuelling, double gross, double litres) {
    // A payer's split is written as entered, and a new refuelling has no stored one to keep.
    if (VatPayer() || refuelling.id == 0)
        return false;
    const auto unchanged = [&](const db::Row& row) {
        const bool foreign = row.real("cena_cizi") > SmallestAmount;
        const auto same = [](double stored, std::optional<double> entered) {
            return std::abs(stored - entered.value_or(0)) < SmallestAmount;
        };
        // At home the currency columns are not compared. Abroad the receipt counts too, since
        // another total and rate can come to the same home amount: 40 at 25 and 50 at 20 are both
        // 1000.
        const bool sameReceipt = !foreign || (same(row.real("cena_cizi"), refuelling.prices.total) &&
                                              same(row.real("kurz"), refuelling.exchangeRate) &&
                                              CurrencyCode(row.text("cena_mena")) == CurrencyCode(refuelling.currency));
        // Litres can be compared exactly because litres() hands back the stored value while the
        // shown volume is untouched. The stored price is rounded first, as the home total was
        // before the split.
        return Round2(row.real("celkova_cena")) == gross && row.real("litru") == litres &&
               foreign == refuelling.foreign && sameReceipt;
    };
    return tx
        .first("SELECT celkova_cena, litru, cena_cizi, cena_mena, kurz FROM tankovani WHERE id = :id",
               {{"id", refuelling.id}}, unchanged)
        .value_or(false);
}

// The driver gets just an id here; LoadRefuelling puts the full item in its place.
Refuelling ReadRefuelling(const db::Row& row) {
    Refuelling refuelling{.id = row.integer("id"),
                          .vehicleId = row.integer("aid"),
                          .date = row.date("datum"),
                          .odometer = row.integer("tachometr"),
                          .fullTank = IsFullTankMark(row.text("plna")),
                          .fuelId = row.integer("phm"),
                          .paymentId = row.integer("zpusob_platby"),
                          .stationId = row.integer("pumpa"),
                          .city = row.text("mesto"),
                          .consumptionType = row.get<ConsumptionType>("misto_jizdy"),
                          .driver = {row.integer("rid")},
                          .note = row.text("poznamky")};
    ReadPrices(row, refuelling);
    return refuelling;
}

} // namespace

QStringList ConsumptionTypeNames() {
    return {lng::Other("CTTown"), lng::Other("CTOutOfTown"), lng::Other("CTHighway"), lng::Other("CTCombined")};
}

double Refuelling::litres() const {
    // Converting the shown volume back would shift it: at a factor of 0.264172, 40 litres show as
    // 10.57, which comes back as about 40.01. The exact comparison holds because both sides come
    // from the same rounding.
    if (storedLitres && prices.volume == ShownVolume(*storedLitres))
        return *storedLitres;
    return prices.volume.value_or(0) / VolumeFactor();
}

double Refuelling::homeRate() const {
    if (!foreign)
        return 1;
    // An empty optional compares as less than any number, so a missing rate gives 0 and is not
    // dereferenced.
    return exchangeRate > SmallestAmount ? *exchangeRate : 0;
}

double Refuelling::pricePerLitre() const {
    // The unit price is per shown unit, hence the factor: 4 per gallon at a rate of 20 and a
    // factor of 0.264172 is about 21.13 per litre.
    return prices.unitPrice.value_or(0) * homeRate() * VolumeFactor();
}

std::optional<Prices> Refuelling::pricesForHomeTotal(double homeTotal) const {
    // Clearing the total needs no exchange rate, so this comes before the rate is looked at.
    // Volume and unit price stay.
    if (homeTotal <= SmallestAmount)
        return Prices{std::nullopt, prices.volume, prices.unitPrice};
    if (homeRate() == 0)
        return std::nullopt;
    const double total = homeTotal / homeRate();
    // A home total of 1000 at a rate of 25 is 40, and with a volume of 20 the unit price becomes
    // 2. Without a volume the unit price stays as typed, and the comparison also keeps an empty
    // volume from being dereferenced.
    return Prices{total, prices.volume, prices.volume > SmallestVolume ? total / *prices.volume : prices.unitPrice};
}

Refuelling NewRefuelling(int vehicleId) {
    const double lastRate = settings::LastExchangeRate.get();
    const QString lastCurrency = CurrencyCode(settings::LastCurrency.get());
    // The refuelling starts as a home one; currency and rate are merely prepared for a switch to
    // foreign. With no last currency the first foreign one is taken, which needs that list not to
    // be empty.
    return {.vehicleId = vehicleId,
            .date = Today(),
            .currency = lastCurrency.isEmpty() ? ForeignCurrencies().first() : lastCurrency,
            .exchangeRate = lastRate > 0 ? std::optional(lastRate) : std::nullopt,
            .fullTank = settings::DefaultFullTank.get(),
            .fuelId = settings::DefaultFuel.get(),
            .paymentId = settings::DefaultPayment.get(),
            .stationId = settings::DefaultStation.get()};
}

std::optional<Refuelling> LoadRefuelling(db::Transaction& tx, int id) {
    std::optional<Refuelling> refuelling =
        tx.first("SELECT * FROM tankovani WHERE id = :id", {{"id", id}}, ReadRefuelling);
    if (refuelling) {
        refuelling->driver = LoadDriverItem(tx, refuelling->driver.id);
        refuelling->documents = LoadDocuments(tx, RefuellingDocuments, id);
    }
    return refuelling;
}

int SaveRefuelling(db::Transaction& tx, const Refuelling& refuelling) {
    // The split works on the home total, which is 0 for a foreign refuelling without a rate;
    // callers have to rule that out beforehand.
    const TVatSplit split = FillVatSplit(VatPayer(), Round2(refuelling.homeTotal()), refuelling.netPrice.value_or(0),
                                         refuelling.vatRate, refuelling.netPriceFixed);
    const double litres = refuelling.litres();
    const auto ifForeign = [&](const db::Value& value) { return refuelling.foreign ? value : db::Value(); };
    // An unknown odometer reading is stored as 0. The price per litre follows from the gross, so
    // 1000 for 40 litres stores 25, and the typed unit price is used just when there is no volume
    // to divide by.
    db::Parameters columns{{"aid", refuelling.vehicleId},
                           {"datum", refuelling.date},
                           {"tachometr", refuelling.odometer.value_or(0)},
                           {"celkova_cena", split.gross},
                           {"cena_bez_dph", split.net},
                           {"sazba_dph", split.rate},
                           {"litru", litres},
                           {"cena_za_l", litres > SmallestVolume ? split.gross / litres : refuelling.pricePerLitre()},
                           {"cena_mena", ifForeign(CurrencyCode(refuelling.currency))},
                           {"cena_cizi", ifForeign(refuelling.prices.total)},
                           {"kurz", ifForeign(refuelling.exchangeRate)},
                           {"plna", FullTankMark(refuelling.fullTank)},
                           {"phm", refuelling.fuelId},
                           {"zpusob_platby", refuelling.paymentId},
                           {"pumpa", refuelling.stationId},
                           {"mesto", CityOrNull(refuelling.city)},
                           {"misto_jizdy", refuelling.consumptionType},
                           {"rid", db::IdOrNull(refuelling.driver.id)},
                           {"poznamky", refuelling.note}};
    // Dropping both columns from the list leaves the stored net price and rate untouched by the
    // update. The two go together, as a net price makes sense only with its rate.
    if (KeepsStoredSplit(tx, refuelling, split.gross, litres))
        std::erase_if(columns,
                      [](const auto& column) { return column.name == "cena_bez_dph" || column.name == "sazba_dph"; });
    // Comes before the documents, which need the id that a new refuelling receives here.
    const int id = StoreRecord(tx, "tankovani", refuelling.id, columns);
    SaveDocuments(tx, RefuellingDocuments, id, refuelling.documents);
    return id;
}

void DeleteRefuellings(db::Transaction& tx, const std::vector<int>& ids) {
    for (const int id : ids)
        tx.remove("tankovani", id);
}

bool ChangeRefuellings(db::Transaction& tx, const std::vector<int>& ids, const RefuellingChanges& changes) {
    db::Parameters columns;
    // Adds a column when its change holds a value, so an id of 0 or an empty text is still
    // written; the converters turn those into null for the driver and the city.
    const auto set = [&](const char* column, const auto& change, auto toValue) {
        if (change)
            columns.push_back({column, toValue(*change)});
    };
    set("zpusob_platby", changes.paymentId, std::identity());
    set("phm", changes.fuelId, std::identity());
    set("pumpa", changes.stationId, std::identity());
    set("misto_jizdy", changes.consumptionType, std::identity());
    set("rid", changes.driverId, db::IdOrNull);
    set("poznamky", changes.note, std::identity());
    set("plna", changes.fullTank, FullTankMark);
    set("mesto", changes.city, CityOrNull);
    for (const int id : ids)
        tx.update("tankovani", id, columns);
    return !columns.empty();
}

} // namespace karvon
