/*
 * Gives a newly built database its first rows. One transaction carries the schema version, eight
 * code lists and, in Czech, the driving licence groups; its single commit comes last, so the
 * version is not stored without the lists. The lists are put together as table, column and values
 * at the moment of filling, because their words depend on the current language, while the licence
 * texts are fixed constants. A database error in a code list leaves as `SchemaError` with the name
 * of the table.
 */
#include "foundation/db/schema.h"

#include <array>

namespace karvon::db {
namespace {

// One table that is filled through a single column: each value becomes a row, in the order of the
// list. The other columns, the id among them, are left to the database.
struct CodeList {
    const char* table;
    const char* column;
    QStringList values;
};

struct LicenceGroup {
    const char* code;
    const char* description;
};

// The array takes its size from its entries, so a group is added without a count to keep. The
// texts bypass `lng` because they are inserted in Czech only.
constexpr std::array CzechLicenceGroups{
    LicenceGroup{"AM", "Motorová vozidla s konstrukční rychlostí do 45 km/h (dvoukolová do 50 ccm nebo 4 kW, tříkolová "
                       "a čtyřkolová do 350 kg s výkonem do 4 kW nebo zážehovým motorem do 50 ccm)."},
    LicenceGroup{"A1", "Lehké motocykly do 125 ccm s výkonem do 11 kW a poměrem výkon/hmotnost do 0,1 kW/kg; tříkolová "
                       "motorová vozidla do 15 kW."},
    LicenceGroup{"A2", "Motocykly s výkonem do 35 kW a poměrem výkon/hmotnost do 0,2 kW/kg, neupravené z motocyklu s "
                       "více než dvojnásobným výkonem."},
    LicenceGroup{"A", "Motocykly bez omezení výkonu a tříkolová motorová vozidla s výkonem nad 15 kW."},
    LicenceGroup{"B1", "Čtyřkolová motorová vozidla (mimo AM) s výkonem do 15 kW a hmotností v nenaloženém stavu do "
                       "400 kg (do 550 kg pro přepravu zboží)."},
    LicenceGroup{"B", "Motorová vozidla (mimo AM, A1, A2, A) do největší povolené hmotnosti 3 500 kg pro nejvýše 8 "
                      "osob kromě řidiče; přívěs do 750 kg nebo souprava do 3 500 kg (s B96 do 4 250 kg)."},
    LicenceGroup{
        "BE",
        "Jízdní soupravy složené z vozidla skupiny B a přípojného vozidla o největší povolené hmotnosti do 3 500 kg."},
    LicenceGroup{"C1", "Motorová vozidla (mimo traktory) o největší povolené hmotnosti nad 3 500 kg do 7 500 kg pro "
                       "nejvýše 8 osob kromě řidiče; smí být připojen přívěs do 750 kg."},
    LicenceGroup{"C1E", "Jízdní soupravy do 12 000 kg složené z vozidla C1 a přívěsu nad 750 kg, nebo z vozidla B a "
                        "přívěsu nad 3 500 kg."},
    LicenceGroup{"C", "Motorová vozidla (mimo traktory a C1) o největší povolené hmotnosti nad 3 500 kg pro nejvýše 8 "
                      "osob kromě řidiče; smí být připojen přívěs do 750 kg."},
    LicenceGroup{
        "CE",
        "Jízdní soupravy složené z vozidla skupiny C a přípojného vozidla o největší povolené hmotnosti nad 750 kg."},
    LicenceGroup{"D1", "Motorová vozidla o délce do 8 m pro více než 8, nejvýše však 16 osob kromě řidiče; smí být "
                       "připojen přívěs do 750 kg."},
    LicenceGroup{
        "D1E",
        "Jízdní soupravy složené z vozidla skupiny D1 a přípojného vozidla o největší povolené hmotnosti nad 750 kg."},
    LicenceGroup{"D",
                 "Motorová vozidla (mimo D1) pro více než 8 osob kromě řidiče; smí být připojen přívěs do 750 kg."},
    LicenceGroup{
        "DE",
        "Jízdní soupravy složené z vozidla skupiny D a přípojného vozidla o největší povolené hmotnosti nad 750 kg."},
    LicenceGroup{"T", "Traktory a samojízdné pracovní stroje, ke kterým smí být připojeno přípojné vozidlo."},
};

// The two lists differ in length and order, fourteen names against eight: "Diesel" stands fourth
// in Czech and third otherwise. A place in the list therefore means nothing without the language
// in which the database was filled.
QStringList FuelNames() {
    if (LanguageIsCzech())
        return {"Special",   "Natural 95", "Natural 98", "Diesel",   "LPG",      "CNG",       "LNG",
                "Benzín E5", "Benzín E10", "Benzín E85", "Nafta B5", "Nafta B7", "Nafta B10", "Nafta XTL"};
    return {"Special", "Normal", "Diesel", "Super (Special 95)", "Super Plus", "LPG", "CNG", "LNG"};
}

// The unknown station comes first in both lists, so its place does not depend on the language;
// many of the names after it do.
QStringList PetrolStations() {
    const QString unknown = lng::Other("UnknownPetrolStation");
    if (LanguageIsCzech())
        return {unknown,     "Shell",    "Aral",      "OMV",     "Benzina", "Agip",    "Mol",
                "Jet",       "Esso",     "ETK",       "Kontakt", "Pap Oil", "Luk Oil", "Euro Oil",
                "Robin Oil", "Slovnaft", "Hypernova", "Makro",   "Globus",  "Tesco"};
    return {unknown, "Shell",     "Aral",       "OMV",          "Texaco",  "Agip",  "Jet",
            "Esso",  "Exxon",     "Hess",       "Citgo",        "Chevron", "Mobil", "Sinclair",
            "BP",    "Petrobras", "XTR Energy", "Petro-Canada", "Pemex",   "Tesco"};
}

/// The order of the values gives them their ids, and the program knows vehicle types and fuel kinds by id.
std::vector<CodeList> CodeLists() {
    // Shared by five of the lists, and not the last entry in each: among the nine vehicle types it
    // is the fourth, with the motorcycle behind it. A new value belongs at the end of its list,
    // since one put in earlier would shift the ids of those that follow.
    const QString other = lng::Other("Other");
    return {
        {"majitele", "majitel", {lng::Other("Private"), lng::Other("Company"), lng::Other("LeasingCompany"), other}},
        {"typy_vozidel",
         "typ_vozidla",
         {lng::Other("PrivateCar"), lng::Other("Commercial"), lng::Other("Lorry"), other, lng::Other("Motorcycle"),
          lng::Other("Bus"), lng::Other("Tractor"), lng::Other("Trailer"), lng::Other("Construction")}},
        {"paliva",
         "palivo",
         {lng::Other("Petrol"), lng::Other("Diesel"), lng::Other("Gas"), lng::Other("Hybrid"), other}},
        {"nazvy_paliv", "nazev", FuelNames()},
        {"pumpy", "nazev", PetrolStations()},
        {"typy_plateb", "typ_platby", {lng::Other("Cash"), lng::Other("CreditCard")}},
        {"typy_vydaju", "popis", {other}},
        {"typy_prijmu", "popis", {other}},
    };
}

// The first value that the database refuses ends the list. Nothing is committed here, so the rows
// inserted before it stand or fall with the caller's transaction.
void InsertLookupRows(Transaction& transaction, const CodeList& list) {
    try {
        for (const QString& value : list.values)
            transaction.insert(list.table, {{list.column, value}});
    } catch (const DatabaseError& error) {
        throw SchemaError(lng::Dialogs("CantFillTable"), list.table, error);
    }
}

} // namespace

// Does not look for groups that are already there, and leaves the commit to the caller, so that it
// can be one step of a larger transaction, as in `NaplnTabulky`.
void InsertDrivingLicenceGroups(Transaction& transaction) {
    if (!LanguageIsCzech())
        return;
    for (const LicenceGroup& group : CzechLicenceGroups)
        transaction.insert("ridicaky", {{"skupina", group.code}, {"popis", group.description}});
}

void NaplnTabulky(Connection& connection) {
    Transaction transaction(connection);
    transaction.insert("verinfo", {{"verze_db_1", CurrentSchema.major}, {"verze_db_2", CurrentSchema.minor}});
    for (const CodeList& list : CodeLists())
        InsertLookupRows(transaction, list);
    InsertDrivingLicenceGroups(transaction);
    transaction.commit();
}

} // namespace karvon::db
