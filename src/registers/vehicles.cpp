/*
 * Converts a vehicle between its row in `auta` and the texts of an editor form, checks the form
 * and deletes a vehicle with its dependent rows. `CheckVehicleForm` has to pass before
 * `SaveVehicle`, because the conversions on saving turn text that is no number into 0 without
 * complaint. Documents are loaded and saved apart from the row, under the vehicle's id. Dates up
 * to a limit count as unset, and a missing reserve is derived from the tank volume on saving.
 */
#include "registers/vehicles.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "registers/record_rules.h"

namespace karvon {

namespace {

// In percent; the limit itself is still allowed.
constexpr double MaxWinterSurcharge = 30;
constexpr double ReserveShare = 0.1;
constexpr double MinReserve = 4;
// From this volume on, `MinReserve` applies; for a smaller tank it would be too large a part of
// the volume.
constexpr double SmallTank = 10;

/// Stored dates up to this one stand for "not set".
const QDate LastUnsetDate(1900, 1, 1);

/// A decommissioning or closing date up to this one is a slip of the hand.
const QDate LastImplausibleDate(1950, 1, 1);

// Ties a form field to its control and its refusal, so that one loop can check them all through
// the member pointer.
struct WholeNumberField {
    QString VehicleForm::*text;
    const char* control;
    TextKey refusal;
};

// The order matters when several fields are wrong: the check reports the first one it meets.
constexpr WholeNumberField WholeNumberFields[] = {
    {&VehicleForm::modelYear, "ledVyrobeno", lng::Dialogs("dlgVMModelYearIsntNumber")},
    {&VehicleForm::price, "ledCena", lng::Dialogs("dlgVMPriceIsntNumber")},
    {&VehicleForm::tankVolume, "ledNadrz", lng::Dialogs("dlgVMTankIsntNumber")},
    {&VehicleForm::odometer, "ledTachometr", lng::Dialogs("dlgVMOdometerIsntNumber")},
    {&VehicleForm::engineCapacity, "edMotorizace", lng::Dialogs("dlgVMCubatureIsntNumber")},
};

/// Upgraded databases lack some foreign keys, so nothing is left to cascade.
constexpr const char* VehicleTables[] = {"udrzba",        "prohlidky",    "opravy",   "lekarnicky", "historie_servis",
                                         "pneu",          "vymena_tacho", "vydaje",   "prijmy",     "poznamky",
                                         "doklady_jizdy", "jizdy",        "tankovani"};

// The limit itself counts as unset. An invalid date sorts before every valid one, so it stays
// invalid.
QDate DateAfter(QDate date, QDate limit) {
    return date > limit ? date : QDate();
}

// Empty text passes as "not entered". "-5", "12.5" and a number too large for an int are refused;
// `toInt` has to run before `isNumber` is read, which the order of the operands ensures.
bool IsWholeNumber(const QString& text) {
    bool isNumber = false;
    return text.isEmpty() || (text.toInt(&isNumber) >= 0 && isNumber);
}

// Takes a copy, so that replacing the comma leaves the form's text as typed. "12,5" and "30" pass,
// "30,5" and "-1" do not.
bool IsWinterSurcharge(QString text) {
    bool isNumber = false;
    const double percent = text.replace(',', '.').toDouble(&isNumber);
    return text.isEmpty() || (isNumber && percent >= 0 && percent <= MaxWinterSurcharge);
}

QDate DecommissioningDate(const VehicleForm& form) {
    if (!form.decommissioned)
        return {};
    // A missing or implausible date falls back to today, so a decommissioned vehicle is always
    // stored with a date.
    return form.decommissionedOn > LastImplausibleDate ? form.decommissionedOn : Today();
}

// Each column named here must also stand in the column list of `LoadVehicleForm`. A NULL reserve
// becomes empty text, which keeps it apart from an entered 0, and a decommissioning date is read
// only when the flag is set.
VehicleForm ReadForm(const db::Row& row) {
    const bool decommissioned = row.flag("vyrazeno");
    return {.name = row.text("nazev"),
            .plate = row.text("spz"),
            .modelYear = row.text("vyrobeno"),
            .purchasedOn = DateAfter(row.date("koupeno"), LastUnsetDate),
            .price = row.text("cena"),
            .tankVolume = row.text("nadrz"),
            .reserve = row.isNull("rezerva") ? QString() : FormatTrimmed(row.real("rezerva"), 2),
            .odometer = row.text("tachometr"),
            .engineCapacity = row.text("motorizace"),
            .consumption = row.text("spotreba"),
            .vin = row.text("vin").trimmed(),
            .winterSurcharge = FormatTrimmed(row.real("zimni_priplatek"), 2),
            .fuelCard = row.text("palivova_karta"),
            .typeId = row.integer("typ_vozidla"),
            .fuelId = row.integer("palivo"),
            .ownerId = row.integer("majitel"),
            .decommissioned = decommissioned,
            .decommissionedOn = decommissioned ? DateAfter(row.date("datum_vyrazeni"), LastUnsetDate) : QDate(),
            .closedUntil = DateAfter(row.date("datum_uzaverky"), LastUnsetDate),
            .documents = {}};
}

/// A figure that was left empty stays unknown rather than becoming 0.
db::Value NumberOrNull(const QString& text) {
    return text.trimmed().isEmpty() ? db::Value() : db::Value(text.toInt());
}

db::Value AmountOrNull(const QString& text) {
    return text.trimmed().isEmpty() ? db::Value() : db::Value(ParseAmount(text));
}

bool HasTable(db::Transaction& tx, const QString& table) {
    // Firebird keeps unquoted table names in upper case, hence `toUpper`.
    return tx.exists("SELECT 1 FROM rdb$relations WHERE rdb$relation_name = :name", {{"name", table.toUpper()}});
}

} // namespace

VehicleForm LoadVehicleForm(db::Transaction& tx, int id) {
    VehicleForm form = ReadRecord(tx, "auta",
                                  "nazev, spz, vyrobeno, koupeno, cena, nadrz, rezerva, tachometr, motorizace, "
                                  "spotreba, vin, zimni_priplatek, palivova_karta, typ_vozidla, palivo, majitel, "
                                  "vyrazeno, datum_vyrazeni, datum_uzaverky",
                                  id, ReadForm);
    // `ReadForm` sees only the row and leaves the documents empty, so they are added here.
    form.documents = LoadDocuments(tx, VehicleDocuments, id);
    return form;
}

std::optional<Problem> CheckVehicleForm(const VehicleForm& form) {
    if (form.name.isEmpty())
        return Problem{lng::Dialogs("dlgVMNoName"), "ledNazev", Severity::Error};
    if (form.plate.isEmpty())
        return Problem{lng::Dialogs("dlgVMNoRegNumber"), "ledSPZ", Severity::Error};
    if (!IsWinterSurcharge(form.winterSurcharge))
        return Problem{lng::Dialogs("dlgVMWinterSurchargeRange"), "ledZimniPriplatek", Severity::Error};
    for (const WholeNumberField& field : WholeNumberFields) {
        if (!IsWholeNumber(form.*field.text))
            return Problem{field.refusal, field.control, Severity::Error};
    }
    // Without the first condition an unset date, whose year is 0 when invalid, would count as
    // earlier than any model year. An empty model year reads as 0 and refuses nothing. A car of
    // 2020 may be bought in 2020 but not in 2019.
    if (form.purchasedOn > LastUnsetDate && form.purchasedOn.year() < form.modelYear.toInt())
        return Problem{lng::Dialogs("dlgVMBoughtBeforeMade"), {}, Severity::Error};
    return CheckDocuments(form.documents);
}

int SaveVehicle(db::Transaction& tx, int id, const VehicleForm& form) {
    // The returned id replaces the parameter, because a new vehicle comes in with 0 and its
    // documents need the real one. Unlike the figures that go through `NumberOrNull`, an empty
    // odometer or consumption is stored as 0.
    id = StoreRecord(tx, "auta", id,
                     {{"nazev", form.name},
                      {"spz", form.plate},
                      {"vyrobeno", NumberOrNull(form.modelYear)},
                      {"koupeno", form.purchasedOn},
                      {"cena", NumberOrNull(form.price)},
                      {"nadrz", NumberOrNull(form.tankVolume)},
                      {"rezerva", AmountOrNull(ReserveOrDefault(form.reserve, form.tankVolume))},
                      {"tachometr", form.odometer.toInt()},
                      {"motorizace", NumberOrNull(form.engineCapacity)},
                      {"typ_vozidla", db::IdOrNull(form.typeId)},
                      {"palivo", db::IdOrNull(form.fuelId)},
                      {"majitel", db::IdOrNull(form.ownerId)},
                      {"vyrazeno", form.decommissioned},
                      {"datum_vyrazeni", DecommissioningDate(form)},
                      {"zimni_priplatek", ParseAmount(form.winterSurcharge)},
                      {"palivova_karta", form.fuelCard.isEmpty() ? db::Value() : form.fuelCard},
                      {"datum_uzaverky", DateAfter(form.closedUntil, LastImplausibleDate)},
                      {"spotreba", form.consumption.isEmpty() ? "0" : form.consumption},
                      {"vin", form.vin}});
    SaveDocuments(tx, VehicleDocuments, id, form.documents);
    return id;
}

void DeleteVehicle(db::Transaction& tx, int id) {
    // These rows know their vehicle only through the trip, so they must go before the trips do;
    // afterwards the subquery would find nothing.
    if (HasTable(tx, "jizdy_vydaje"))
        tx.execute("DELETE FROM jizdy_vydaje WHERE jid IN (SELECT id FROM jizdy WHERE aid = :aid)", {{"aid", id}});
    for (const char* table : VehicleTables) {
        // A table that this database does not have is skipped, as a DELETE from it would fail.
        if (HasTable(tx, table))
            tx.execute(QString("DELETE FROM %1 WHERE aid = :aid").arg(table), {{"aid", id}});
    }
    // The vehicle goes last, when no row in the tables above refers to it any more.
    tx.remove("auta", id);
}

std::optional<QString> ReserveForTank(const QString& tankVolume) {
    const double volume = ParseAmount(tankVolume);
    if (volume <= 0)
        return std::nullopt;
    const double share = volume * ReserveShare;
    // A volume of 50 gives 5; 30 gives 3, raised to the minimum of 4; 8 is a small tank and keeps
    // its share of 0.8.
    return FormatTrimmed(volume < SmallTank ? share : std::max(share, MinReserve), 1);
}

// Only the exact text "0" counts as not entered. When the tank gives no reserve either, the text
// is returned unchanged, so an empty one is stored as NULL.
QString ReserveOrDefault(const QString& reserve, const QString& tankVolume) {
    return reserve.isEmpty() || reserve == "0" ? ReserveForTank(tankVolume).value_or(reserve) : reserve;
}

} // namespace karvon
