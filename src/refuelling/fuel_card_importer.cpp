/*
 * Turns the records of a fuel statement into refuelling rows, matches them to vehicles and writes
 * them to the tankovani table. beginFile has to run before parseRow, which searches the vehicles
 * it loaded. A parsed row first has its prices completed, then gets a vehicle and with it a
 * status; a later change of vehicle passes through setVehicle too, so the status is judged anew.
 * These checks share a cache of each vehicle's dates, tank and stored refuellings. importChecked
 * then writes within one transaction through a RowWriter, which looks up the code lists and checks
 * the dates once more.
 */
#include "refuelling/fuel_card_importer.h"

#include "foundation/common/collation.h"
#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/vat.h"
#include "foundation/vehicle_rules/vehicle_types.h"
#include "refuelling/entry_checks.h"
#include "refuelling/plausibility.h"
#include "refuelling/prices.h"
#include "refuelling/refuelling.h"

namespace karvon {
namespace {

// Below these a figure counts as missing.
constexpr double MinAmount = 0.0001;
constexpr double MinQuantity = 0.001;

// A stored refuelling of the same day this close in both figures is taken for the same one.
constexpr double SameLitres = 0.05;
constexpr double SamePrice = 0.50;

constexpr int MaxCardLength = 32;

// The sign is dropped, so -45.20 counts as 45.20 and the tests against the minimums need only look
// upwards.
double Magnitude(const QString& cell) {
    return std::abs(ParseAmount(cell));
}

/// A code of three letters, or a sign such as "€" or "Kč", which takes three bytes too.
QString CurrencyOf(const QString& cell) {
    constexpr int MaxBytes = 3;
    QString code = CutText(QString::fromUtf8(cell.toUtf8().toUpper()), MaxBytes);
    // The limit is in bytes while CutText is given a text length, hence the loop: "KČS" takes four
    // bytes and is shortened to "KČ", which takes three.
    while (code.toUtf8().size() > MaxBytes)
        code = CutText(code, TextLength(code) - 1);
    return code.trimmed();
}

/// Completes amount, rate and home price from whichever two the statement has.
void CompleteForeignPrice(TFuelImportRow& row) {
    // With a total of 50, a rate of 25 and no foreign amount, the 50 moves to the foreign amount
    // and the total is worked out below as 1250. Left in place, the 50 would be stored as a home
    // price.
    if (row.foreignAmount <= MinAmount && row.hasTotal) {
        // The price columns hold the foreign amounts.
        row.foreignAmount = std::exchange(row.totalPrice, 0);
        // The net price was foreign as well. Clearing it with its flag lets ReadPrices derive a
        // new one from the converted total.
        row.netPrice = 0;
        row.hasTotal = row.hasNet = false;
    }
    if (row.foreignAmount <= MinAmount)
        return;
    // A total of 1250 for a foreign amount of 50 gives a rate of 25. When the statement has both
    // total and rate, neither is changed, even if they disagree; when it has neither, the row
    // stays without a rate and IsComplete rejects it.
    if (row.hasTotal && row.exchangeRate <= MinAmount) {
        row.exchangeRate = row.totalPrice / row.foreignAmount;
    } else if (!row.hasTotal && row.exchangeRate > MinAmount) {
        row.totalPrice = Round2(row.foreignAmount * row.exchangeRate);
        row.hasTotal = row.totalPrice > MinAmount;
    }
}

void ReadPrices(const CsvRecord& record, TFuelImportRow& row) {
    using enum FuelCardField;
    row.totalPrice = Magnitude(record[Total]);
    row.netPrice = Magnitude(record[Net]);
    row.hasTotal = row.totalPrice > MinAmount;
    row.hasNet = row.netPrice > MinAmount;

    const QString currency = CurrencyOf(record[Currency]);
    const double foreignAmount = Magnitude(record[ForeignAmount]);
    // An amount in the foreign column makes the row foreign even if its currency is the domestic
    // one or is not given.
    row.isForeign = !IsDomesticCurrency(currency) || foreignAmount > MinAmount;
    if (row.isForeign) {
        row.currency = currency;
        row.foreignAmount = foreignAmount;
        row.exchangeRate = Magnitude(record[ExchangeRate]);
        // This has to come before the VAT step below, which needs the total in home currency.
        CompleteForeignPrice(row);
    }

    // A foreign row without a readable rate gets 0, as the domestic default does not apply to it.
    row.vatRate = ParseImportVatRate(record[VatRate]).value_or(row.isForeign ? 0 : DefaultVatRate());
    // Only the missing price is filled in, and the flags stay as they were. StoredSplit can thus
    // still tell a net price that came with the statement from one worked out here.
    if (row.hasTotal && !row.hasNet)
        row.netPrice = NetFromGross(row.totalPrice, row.vatRate);
    else if (row.hasNet && !row.hasTotal)
        row.totalPrice = GrossFromNet(row.netPrice, row.vatRate);
}

// Both IsComplete and RowWriter::insert take their figures from here, so the amounts that were
// checked are the ones that get stored.
TVatSplit StoredSplit(const TFuelImportRow& row) {
    return FillVatSplit(VatPayer(), row.totalPrice, row.netPrice, row.vatRate, row.hasTotal && row.hasNet);
}

/// A row that the refuelling editor would accept as it stands, apart from its vehicle.
bool IsComplete(const TFuelImportRow& row) {
    // A foreign row needs currency, amount and rate together. The product is tested as well,
    // because two finite numbers can still overflow to infinity when multiplied.
    const bool converted = !row.currency.isEmpty() && row.foreignAmount > MinAmount && row.exchangeRate > MinAmount &&
                           std::isfinite(row.foreignAmount * row.exchangeRate);
    const TVatSplit split = StoredSplit(row);
    return IsPlausibleImportDate(row.date) && !CheckRefuellingDay(row.date) && row.litres > MinQuantity &&
           row.totalPrice > MinQuantity && FitsNumericColumn(row.vatRate, 4, 0) &&
           !CheckStoredFigures(row.odometer, row.litres, split.gross, split.net) && (!row.isForeign || converted);
}

std::vector<TFuelVehicleInfo> LoadVehicles(db::Transaction& tx) {
    // A vehicle without a type counts as type 1 and is kept; trailers are left out.
    std::vector<TFuelVehicleInfo> vehicles =
        tx.all("SELECT id, nazev, spz, palivova_karta FROM auta WHERE COALESCE(typ_vozidla, 1) <> :trailer ORDER BY id",
               {{"trailer", TypeId(VehicleType::Trailer)}}, [](const db::Row& row) {
                   return TFuelVehicleInfo{row.integer("id"), row.text("nazev").trimmed(), row.text("spz").trimmed(),
                                           NormalizePlate(row.text("spz")), NormalizePlate(row.text("palivova_karta"))};
               });
    // The order matters beyond display: if two vehicles share a card or plate, matchVehicle takes
    // the first one in this list.
    SortByText(vehicles, &TFuelVehicleInfo::name);
    return vehicles;
}

/// A code list in which the texts of a statement are looked up.
class NameList {
public:
    // With an empty list the default stays 0, which RowWriter::insert hands to db::IdOrNull.
    NameList(db::Transaction& tx, const QString& sql, int preferredId)
        : entries_(tx.all(sql, {}, [](const db::Row& row) {
              return Entry{row.integer(0), NormalizeHeader(row.text(1))};
          })) {
        // The default of the settings may have been deleted since.
        if (std::ranges::find(entries_, preferredId, &Entry::id) != entries_.end())
            defaultId_ = preferredId;
        else if (!entries_.empty())
            defaultId_ = entries_.front().id;
    }

    int defaultId() const { return defaultId_; }

    /// The first entry whose normalised name passes the test, else `fallback`.
    template <class Test>
    int find(Test matches, int fallback) const {
        // Entries with an empty key are skipped, because an empty string is contained in every
        // text and would match any product.
        const auto entry =
            std::ranges::find_if(entries_, [&](const Entry& e) { return !e.key.isEmpty() && matches(e.key); });
        return entry != entries_.end() ? entry->id : fallback;
    }

private:
    struct Entry {
        int id;
        QString key;
    };

    std::vector<Entry> entries_;
    int defaultId_ = 0;
};

int FuelIdByName(const NameList& fuels, const QString& product) {
    const QString key = NormalizeHeader(product);
    // Without this exit an empty key would be contained in every name, and the first fuel would
    // win over the default.
    if (key.isEmpty())
        return fuels.defaultId();
    // A partial match is only the fallback for an exact one. With "Natural" listed before "Natural
    // 95", the product "Natural 95" finds "Natural" here, but the exact search below still picks
    // "Natural 95".
    const int partial =
        fuels.find([&](const QString& name) { return key.contains(name) || name.contains(key); }, fuels.defaultId());
    return fuels.find([&](const QString& name) { return name == key; }, partial);
}

// Unlike fuels, a station matches only when its whole name lies within the statement's text, and
// the first such entry by id wins. An empty text contains no name and so gets the default.
int StationIdByName(const NameList& stations, const QString& station) {
    const QString key = NormalizeHeader(station);
    // A shorter name would be found inside almost any text.
    return stations.find([&](const QString& name) { return name.toUtf8().size() > 2 && key.contains(name); },
                         stations.defaultId());
}

int CardPaymentId(const NameList& payments) {
    return payments.find(
        [](const QString& name) {
            return HeaderKey{name}.contains({"kart", "card"});
        },
        payments.defaultId());
}

QString NoteOf(const TFuelImportRow& row, FuelImportSource source) {
    // A note from the statement is kept as it is, and a plain CSV row never gets a generated one.
    // Otherwise the product follows in round brackets and the card in square ones, each only if
    // present.
    if (!row.note.isEmpty() || source == FuelImportSource::PlainCsv)
        return row.note;
    QString note = "Import CCS";
    if (!row.product.isEmpty())
        note += " (" + row.product + ')';
    if (!row.cardNumber.isEmpty())
        note += " [" + row.cardNumber + ']';
    return note;
}

// Writes the rows of one import. It keeps a reference to the transaction, so it must not outlive
// it, and its lookups are filled anew for each import.
class RowWriter {
public:
    RowWriter(db::Transaction& tx, bool fullTank, FuelImportSource source)
        : tx_(tx), fullTank_(fullTank), source_(source),
          fuels_(tx, "SELECT id, nazev FROM nazvy_paliv ORDER BY id", settings::DefaultFuel.get()),
          stations_(tx, "SELECT id, nazev FROM pumpy ORDER BY id", settings::DefaultStation.get()) {
        // The list is needed only here, since one payment type applies to all rows of the import.
        const NameList payments(tx, "SELECT id, typ_platby FROM typy_plateb ORDER BY id",
                                settings::DefaultPayment.get());
        paymentId_ = source == FuelImportSource::FuelCard ? CardPaymentId(payments) : payments.defaultId();
    }

    /// False when the vehicle no longer accepts the row's day.
    bool insert(const TFuelImportRow& row) {
        // The dates are read within the writing transaction, not taken from the importer's cache,
        // so a day closed since the row was parsed is still refused. Each vehicle's dates are
        // loaded once.
        if (!dates_.contains(row.vehicleId))
            dates_.emplace(row.vehicleId, LoadVehicleDates(tx_, row.vehicleId));
        if (CheckVehicleDate(dates_.at(row.vehicleId), row.date))
            return false;

        const TVatSplit split = StoredSplit(row);
        // Domestic rows get empty values in the three foreign columns.
        const auto ifForeign = [&](db::Value value) { return row.isForeign ? value : db::Value(); };
        // The price of a litre is in home currency with VAT: 1250 for 40 litres gives 31.25. The
        // division relies on IsComplete having demanded a volume above MinQuantity.
        tx_.insert("tankovani", {{"aid", row.vehicleId},
                                 {"datum", row.date},
                                 {"tachometr", row.odometer},
                                 {"celkova_cena", split.gross},
                                 {"cena_bez_dph", split.net},
                                 {"sazba_dph", split.rate},
                                 {"litru", row.litres},
                                 {"cena_za_l", split.gross / row.litres},
                                 {"cena_mena", ifForeign(row.currency)},
                                 {"cena_cizi", ifForeign(Round2(row.foreignAmount))},
                                 {"kurz", ifForeign(row.exchangeRate)},
                                 {"plna", fullTank_ ? "p" : "n"},
                                 {"phm", db::IdOrNull(idOf(fuelIds_, row.product, fuels_, FuelIdByName))},
                                 {"pumpa", db::IdOrNull(idOf(stationIds_, row.station, stations_, StationIdByName))},
                                 {"mesto", row.city.isEmpty() ? db::Value() : CutText(row.city, MaxRefuellingCity)},
                                 {"zpusob_platby", db::IdOrNull(paymentId_)},
                                 {"misto_jizdy", ConsumptionType::Combined},
                                 {"poznamky", CutText(NoteOf(row, source_), MaxRefuellingNote)}});
        return true;
    }

private:
    /// A statement names few products and stations, each on many rows: each is looked up once.
    static int idOf(QHash<QString, int>& known, const QString& text, const NameList& names,
                    int (*find)(const NameList&, const QString&)) {
        // A text that differs from row to row is not kept, or this would grow with every row.
        constexpr qsizetype MostKept = 10'000;
        if (const auto found = known.constFind(text); found != known.cend())
            return *found;
        const int id = find(names, text);
        // Once the cache is full, new texts are still looked up, only no longer remembered.
        if (known.size() < MostKept)
            known.insert(text, id);
        return id;
    }

    db::Transaction& tx_;
    bool fullTank_;
    FuelImportSource source_;
    NameList fuels_;
    NameList stations_;
    QHash<QString, int> fuelIds_;
    QHash<QString, int> stationIds_;
    int paymentId_ = 0;
    std::map<int, VehicleDates> dates_;
};

} // namespace

void TFuelCardImporter::beginFile() {
    // This is a snapshot: a plate or card changed afterwards is not matched until the next file
    // begins.
    vehicles_ = db::Read(db_, LoadVehicles);
}

TFuelImportRow TFuelCardImporter::parseRow(const CsvRecord& record) {
    using enum FuelCardField;
    TFuelImportRow row;
    // An unreadable date becomes a null QDate instead of stopping the file, so the row survives to
    // be given a status.
    row.date = ParseImportDate(record[Date]).value_or(QDate());
    row.cardNumber = record[Card];
    row.plate = record[Plate];
    row.product = record[Product];
    row.station = record[Station];
    row.city = record[City].isEmpty() ? row.station : record[City];
    row.note = record[Note];
    row.litres = Magnitude(record[Quantity]);
    row.odometer = ParseImportInteger(record[Odometer]);
    row.isFuel = IsFuelProduct(row.product, row.litres);
    ReadPrices(record, row);
    // This stays last, because the status is judged from all the fields filled above.
    setVehicle(row, matchVehicle(row.cardNumber, row.plate));
    return row;
}

int TFuelCardImporter::matchVehicle(const QString& card, const QString& plate) const {
    const auto idWith = [&](QString TFuelVehicleInfo::*field, const QString& key) {
        // An empty key must match nothing, or a row without a card would find the first vehicle
        // that has no card either.
        const auto vehicle = key.isEmpty() ? vehicles_.end() : std::ranges::find(vehicles_, key, field);
        return vehicle != vehicles_.end() ? vehicle->id : 0;
    };
    const int byCard = idWith(&TFuelVehicleInfo::cardKey, NormalizePlate(card));
    // The card takes precedence; the plate is tried only when the card finds no vehicle. Zero
    // means that neither did.
    return byCard > 0 ? byCard : idWith(&TFuelVehicleInfo::plateKey, NormalizePlate(plate));
}

QString TFuelCardImporter::vehicleNameOf(const TFuelImportRow& row) const {
    const auto vehicle = std::ranges::find(vehicles_, row.vehicleId, &TFuelVehicleInfo::id);
    return vehicle != vehicles_.end() ? vehicle->name : QString();
}

void TFuelCardImporter::setVehicle(TFuelImportRow& row, int vehicleId) {
    row.vehicleId = vehicleId;
    row.setStatus(statusOf(row));
}

// The first test that applies decides, so the order is part of the result. Completeness comes
// before the vehicle, since an incomplete row is an error whoever it belongs to, and the tests
// after Unmatched need a vehicle whose records can be loaded.
ImportStatus TFuelCardImporter::statusOf(const TFuelImportRow& row) {
    if (!IsComplete(row))
        return ImportStatus::Error;
    if (row.vehicleId <= 0)
        return ImportStatus::Unmatched;
    // This yields an error only while the settings refuse a volume beyond the tank. The empty
    // callback means that nobody is warned otherwise.
    if (CheckTankVolume(stored(row.vehicleId).tankVolume, row.litres, {}))
        return ImportStatus::Error;
    if (!row.isFuel)
        return ImportStatus::NonFuel;
    if (CheckVehicleDate(stored(row.vehicleId).dates, row.date))
        return ImportStatus::Locked;
    return isDuplicate(row) ? ImportStatus::Duplicate : ImportStatus::Ok;
}

bool TFuelCardImporter::isDuplicate(const TFuelImportRow& row) {
    // Rounding keeps a difference of exactly the tolerance inside it.
    const auto within = [](double a, double b, double tolerance) { return RoundTo(std::abs(a - b), 6) <= tolerance; };
    // Only refuellings of the same vehicle and day are compared, and both figures must be close. A
    // stored 40.00 litres for 1500.00 matches 40.04 for 1500.40, but not 40.10 for the same price.
    const auto [first, last] = stored(row.vehicleId).byDay.equal_range(row.date);
    return std::any_of(first, last, [&](const auto& day) {
        return within(day.second.litres, row.litres, SameLitres) && within(day.second.price, row.totalPrice, SamePrice);
    });
}

// The first call for a vehicle reads the database, later ones answer from memory. That keeps
// judging many rows cheap, but the records stay as they were when first read.
const TFuelCardImporter::StoredRefuellings& TFuelCardImporter::stored(int vehicleId) {
    if (const auto known = stored_.find(vehicleId); known != stored_.end())
        return known->second;
    db::Transaction tx(db_);
    StoredRefuellings loaded{LoadVehicleDates(tx, vehicleId), LoadFuelFacts(tx, vehicleId).tankVolume, {}};
    tx.forEach("SELECT datum, litru, celkova_cena FROM tankovani WHERE aid = :aid", {{"aid", vehicleId}},
               [&](const db::Row& row) {
                   loaded.byDay.insert({row.date(0), {row.real(1), row.real(2)}});
               });
    return stored_.emplace(vehicleId, std::move(loaded)).first->second;
}

void TFuelCardImporter::assignVehicle(int index, int vehicleId) {
    setVehicle(editRow(index), vehicleId);
}

void TFuelCardImporter::assignVehicleToCard(int index, int vehicleId) {
    // The card is copied before the loop starts to edit rows. The chosen row is always assigned,
    // even without a card, but an empty card does not spread to other rows. The texts are compared
    // as they stand apart from case, not normalised as in matchVehicle.
    const QString card = getRow(index).cardNumber;
    for (int i = 0; i < rowCount(); ++i) {
        if (i == index || (!card.isEmpty() && getRow(i).cardNumber.compare(card, Qt::CaseInsensitive) == 0))
            assignVehicle(i, vehicleId);
    }
}

void TFuelCardImporter::assignVehicleToUnmatched(int vehicleId) {
    for (int i = 0; i < rowCount(); ++i) {
        // Incomplete rows have the status Error even without a vehicle, so they are passed over
        // here.
        if (getRow(i).status == ImportStatus::Unmatched)
            assignVehicle(i, vehicleId);
    }
}

void TFuelCardImporter::setOdometer(int index, int odometer) {
    // A negative reading is stored as 0.
    editRow(index).odometer = std::max(0, odometer);
}

bool TFuelCardImporter::hasForeignRows() const {
    return std::ranges::any_of(rows(), &TFuelImportRow::isForeign);
}

ImportCounts TFuelCardImporter::importChecked(bool fullTank, FuelImportSource source) const {
    // A single writer serves the whole transaction, so its lookups are shared by all rows. The
    // result of insert tells insertChecked whether the row was written.
    return db::Write(db_, [&](db::Transaction& tx) {
        RowWriter writer(tx, fullTank, source);
        return insertChecked([&](const TFuelImportRow& row) { return writer.insert(row); });
    });
}

void SaveCardToVehicle(db::Transaction& tx, int vehicleId, const QString& cardNumber) {
    // A blank number leaves the vehicle's saved card untouched. LoadVehicles reads this column, so
    // later statements with the card can find the vehicle by it.
    if (const QString card = CutText(cardNumber.trimmed(), MaxCardLength); !card.isEmpty())
        tx.update("auta", vehicleId, {{"palivova_karta", card}});
}

} // namespace karvon
