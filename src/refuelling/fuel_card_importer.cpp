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

double Magnitude(const QString& cell) {
    return std::abs(ParseAmount(cell));
}

/// A code of three letters, or a sign such as "€" or "Kč", which takes three bytes too.
QString CurrencyOf(const QString& cell) {
    constexpr int MaxBytes = 3;
    QString code = CutText(QString::fromUtf8(cell.toUtf8().toUpper()), MaxBytes);
    while (code.toUtf8().size() > MaxBytes)
        code = CutText(code, TextLength(code) - 1);
    return code.trimmed();
}

/// Completes amount, rate and home price from whichever two the statement has.
void CompleteForeignPrice(TFuelImportRow& row) {
    if (row.ForeignAmount <= MinAmount && row.HasTotal) {
        // The price columns hold the foreign amounts.
        row.ForeignAmount = std::exchange(row.TotalPrice, 0);
        row.NetPrice = 0;
        row.HasTotal = row.HasNet = false;
    }
    if (row.ForeignAmount <= MinAmount)
        return;
    if (row.HasTotal && row.ExchangeRate <= MinAmount) {
        row.ExchangeRate = row.TotalPrice / row.ForeignAmount;
    } else if (!row.HasTotal && row.ExchangeRate > MinAmount) {
        row.TotalPrice = Round2(row.ForeignAmount * row.ExchangeRate);
        row.HasTotal = row.TotalPrice > MinAmount;
    }
}

void ReadPrices(const CsvRecord& record, TFuelImportRow& row) {
    using enum FuelCardField;
    row.TotalPrice = Magnitude(record[Total]);
    row.NetPrice = Magnitude(record[Net]);
    row.HasTotal = row.TotalPrice > MinAmount;
    row.HasNet = row.NetPrice > MinAmount;

    const QString currency = CurrencyOf(record[Currency]);
    const double foreignAmount = Magnitude(record[ForeignAmount]);
    row.IsForeign = !IsDomesticCurrency(currency) || foreignAmount > MinAmount;
    if (row.IsForeign) {
        row.Currency = currency;
        row.ForeignAmount = foreignAmount;
        row.ExchangeRate = Magnitude(record[ExchangeRate]);
        CompleteForeignPrice(row);
    }

    row.VatRate = ParseImportVatRate(record[VatRate]).value_or(row.IsForeign ? 0 : DefaultVatRate());
    if (row.HasTotal && !row.HasNet)
        row.NetPrice = NetFromGross(row.TotalPrice, row.VatRate);
    else if (row.HasNet && !row.HasTotal)
        row.TotalPrice = GrossFromNet(row.NetPrice, row.VatRate);
}

TVatSplit StoredSplit(const TFuelImportRow& row) {
    return FillVatSplit(VatPayer(), row.TotalPrice, row.NetPrice, row.VatRate, row.HasTotal && row.HasNet);
}

/// A row that the refuelling editor would accept as it stands, apart from its vehicle.
bool IsComplete(const TFuelImportRow& row) {
    const bool converted = !row.Currency.isEmpty() && row.ForeignAmount > MinAmount && row.ExchangeRate > MinAmount &&
                           std::isfinite(row.ForeignAmount * row.ExchangeRate);
    const TVatSplit split = StoredSplit(row);
    return IsPlausibleImportDate(row.Date) && !CheckRefuellingDay(row.Date) && row.Litres > MinQuantity &&
           row.TotalPrice > MinQuantity && FitsNumericColumn(row.VatRate, 4, 0) &&
           !CheckStoredFigures(row.Odometer, row.Litres, split.Gross, split.Net) && (!row.IsForeign || converted);
}

std::vector<TFuelVehicleInfo> LoadVehicles(db::Transaction& tx) {
    std::vector<TFuelVehicleInfo> vehicles =
        tx.all("SELECT id, nazev, spz, palivova_karta FROM auta WHERE COALESCE(typ_vozidla, 1) <> :trailer ORDER BY id",
               {{"trailer", TypeId(VehicleType::Trailer)}}, [](const db::Row& row) {
                   return TFuelVehicleInfo{row.integer("id"), row.text("nazev").trimmed(), row.text("spz").trimmed(),
                                           NormalizePlate(row.text("spz")), NormalizePlate(row.text("palivova_karta"))};
               });
    SortByText(vehicles, &TFuelVehicleInfo::Name);
    return vehicles;
}

/// A code list in which the texts of a statement are looked up.
class NameList {
public:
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
    if (key.isEmpty())
        return fuels.defaultId();
    const int partial =
        fuels.find([&](const QString& name) { return key.contains(name) || name.contains(key); }, fuels.defaultId());
    return fuels.find([&](const QString& name) { return name == key; }, partial);
}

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
    if (!row.Note.isEmpty() || source == FuelImportSource::PlainCsv)
        return row.Note;
    QString note = "Import CCS";
    if (!row.Product.isEmpty())
        note += " (" + row.Product + ')';
    if (!row.CardNumber.isEmpty())
        note += " [" + row.CardNumber + ']';
    return note;
}

class RowWriter {
public:
    RowWriter(db::Transaction& tx, bool fullTank, FuelImportSource source)
        : tx_(tx), fullTank_(fullTank), source_(source),
          fuels_(tx, "SELECT id, nazev FROM nazvy_paliv ORDER BY id", settings::DefaultFuel.get()),
          stations_(tx, "SELECT id, nazev FROM pumpy ORDER BY id", settings::DefaultStation.get()) {
        const NameList payments(tx, "SELECT id, typ_platby FROM typy_plateb ORDER BY id",
                                settings::DefaultPayment.get());
        paymentId_ = source == FuelImportSource::FuelCard ? CardPaymentId(payments) : payments.defaultId();
    }

    /// False when the vehicle no longer accepts the row's day.
    bool insert(const TFuelImportRow& row) {
        if (!dates_.contains(row.VehicleId))
            dates_.emplace(row.VehicleId, LoadVehicleDates(tx_, row.VehicleId));
        if (CheckVehicleDate(dates_.at(row.VehicleId), row.Date))
            return false;

        const TVatSplit split = StoredSplit(row);
        const auto ifForeign = [&](db::Value value) { return row.IsForeign ? value : db::Value(); };
        tx_.insert("tankovani", {{"aid", row.VehicleId},
                                 {"datum", row.Date},
                                 {"tachometr", row.Odometer},
                                 {"celkova_cena", split.Gross},
                                 {"cena_bez_dph", split.Net},
                                 {"sazba_dph", split.Rate},
                                 {"litru", row.Litres},
                                 {"cena_za_l", split.Gross / row.Litres},
                                 {"cena_mena", ifForeign(row.Currency)},
                                 {"cena_cizi", ifForeign(Round2(row.ForeignAmount))},
                                 {"kurz", ifForeign(row.ExchangeRate)},
                                 {"plna", fullTank_ ? "p" : "n"},
                                 {"phm", db::IdOrNull(FuelIdByName(fuels_, row.Product))},
                                 {"pumpa", db::IdOrNull(StationIdByName(stations_, row.Station))},
                                 {"mesto", row.City.isEmpty() ? db::Value() : CutText(row.City, MaxRefuellingCity)},
                                 {"zpusob_platby", db::IdOrNull(paymentId_)},
                                 {"misto_jizdy", ConsumptionType::Combined},
                                 {"poznamky", CutText(NoteOf(row, source_), MaxRefuellingNote)}});
        return true;
    }

private:
    db::Transaction& tx_;
    bool fullTank_;
    FuelImportSource source_;
    NameList fuels_;
    NameList stations_;
    int paymentId_ = 0;
    std::map<int, VehicleDates> dates_;
};

} // namespace

void TFuelCardImporter::beginFile() {
    vehicles_ = db::Read(db_, LoadVehicles);
}

TFuelImportRow TFuelCardImporter::parseRow(const CsvRecord& record) {
    using enum FuelCardField;
    TFuelImportRow row;
    row.Date = ParseImportDate(record[Date]).value_or(QDate());
    row.CardNumber = record[Card];
    row.Plate = record[Plate];
    row.Product = record[Product];
    row.Station = record[Station];
    row.City = record[City].isEmpty() ? row.Station : record[City];
    row.Note = record[Note];
    row.Litres = Magnitude(record[Quantity]);
    row.Odometer = ParseImportInteger(record[Odometer]);
    row.IsFuel = IsFuelProduct(row.Product, row.Litres);
    ReadPrices(record, row);
    setVehicle(row, MatchVehicle(row.CardNumber, row.Plate));
    return row;
}

int TFuelCardImporter::MatchVehicle(const QString& card, const QString& plate) const {
    const auto idWith = [&](QString TFuelVehicleInfo::*field, const QString& key) {
        const auto vehicle = key.isEmpty() ? vehicles_.end() : std::ranges::find(vehicles_, key, field);
        return vehicle != vehicles_.end() ? vehicle->Id : 0;
    };
    const int byCard = idWith(&TFuelVehicleInfo::CardKey, NormalizePlate(card));
    return byCard > 0 ? byCard : idWith(&TFuelVehicleInfo::PlateKey, NormalizePlate(plate));
}

void TFuelCardImporter::setVehicle(TFuelImportRow& row, int vehicleId) {
    const auto vehicle = std::ranges::find(vehicles_, vehicleId, &TFuelVehicleInfo::Id);
    row.VehicleId = vehicleId;
    row.VehicleName = vehicle != vehicles_.end() ? vehicle->Name : QString();
    row.setStatus(statusOf(row));
}

ImportStatus TFuelCardImporter::statusOf(const TFuelImportRow& row) {
    if (!IsComplete(row))
        return ImportStatus::Error;
    if (row.VehicleId <= 0)
        return ImportStatus::Unmatched;
    if (CheckTankVolume(stored(row.VehicleId).tankVolume, row.Litres, {}))
        return ImportStatus::Error;
    if (!row.IsFuel)
        return ImportStatus::NonFuel;
    if (CheckVehicleDate(stored(row.VehicleId).dates, row.Date))
        return ImportStatus::Locked;
    return IsDuplicate(row) ? ImportStatus::Duplicate : ImportStatus::Ok;
}

bool TFuelCardImporter::IsDuplicate(const TFuelImportRow& row) {
    // Rounding keeps a difference of exactly the tolerance inside it.
    const auto within = [](double a, double b, double tolerance) { return RoundTo(std::abs(a - b), 6) <= tolerance; };
    const auto [first, last] = stored(row.VehicleId).byDay.equal_range(row.Date);
    return std::any_of(first, last, [&](const auto& day) {
        return within(day.second.litres, row.Litres, SameLitres) && within(day.second.price, row.TotalPrice, SamePrice);
    });
}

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

void TFuelCardImporter::AssignVehicle(int index, int vehicleId) {
    setVehicle(editRow(index), vehicleId);
}

void TFuelCardImporter::AssignVehicleToCard(int index, int vehicleId) {
    const QString card = GetRow(index).CardNumber;
    for (int i = 0; i < RowCount(); ++i) {
        if (i == index || (!card.isEmpty() && GetRow(i).CardNumber.compare(card, Qt::CaseInsensitive) == 0))
            AssignVehicle(i, vehicleId);
    }
}

void TFuelCardImporter::AssignVehicleToUnmatched(int vehicleId) {
    for (int i = 0; i < RowCount(); ++i) {
        if (GetRow(i).status == ImportStatus::Unmatched)
            AssignVehicle(i, vehicleId);
    }
}

void TFuelCardImporter::SetOdometer(int index, int odometer) {
    editRow(index).Odometer = std::max(0, odometer);
}

bool TFuelCardImporter::HasForeignRows() const {
    return std::ranges::any_of(rows(), &TFuelImportRow::IsForeign);
}

ImportCounts TFuelCardImporter::ImportChecked(bool fullTank, FuelImportSource source) const {
    return db::Write(db_, [&](db::Transaction& tx) {
        RowWriter writer(tx, fullTank, source);
        return insertChecked([&](const TFuelImportRow& row) { return writer.insert(row); });
    });
}

void SaveCardToVehicle(db::Transaction& tx, int vehicleId, const QString& cardNumber) {
    if (const QString card = CutText(cardNumber.trimmed(), MaxCardLength); !card.isEmpty())
        tx.update("auta", vehicleId, {{"palivova_karta", card}});
}

} // namespace karvon
