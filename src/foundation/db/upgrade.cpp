/*
 * Carries an existing database from one schema version to the next, through a table of steps that
 * name the version they start from and the one they lead to. UpgradeSchema walks the table once,
 * runs a step when the stored version matches its start, and stores the new version after the
 * change has returned. A step may commit in several pieces and, after a failure, runs again from
 * its top, so the helpers look for a table, column, index or generator before creating it.
 */
#include "foundation/db/upgrade.h"

#include "foundation/db/metadata.h"

#include <algorithm>
#include <array>

// The steps are history: they spell out each table as it was then, and must not follow later changes of schema.cpp.
namespace karvon::db {
namespace {

struct NewColumn {
    QString name;
    QString type;
};

void AddColumns(Connection& db, const QString& table, std::initializer_list<NewColumn> columns) {
    for (const NewColumn& column : columns)
        AddColumnIfMissing(db, table, column.name, column.type);
}

// Numbers start at 1: a count of 3 gives dokument1 to dokument3, each with its _nazev and _popis,
// nine columns in all.
void AddDocumentSlots(Connection& db, const QString& table, int count) {
    for (int number = 1; number <= count; ++number) {
        const QString slot = "dokument" + QString::number(number);
        AddColumns(db, table,
                   {{slot, "BLOB SUB_TYPE 0"}, {slot + "_nazev", "VARCHAR(255)"}, {slot + "_popis", "VARCHAR(50)"}});
    }
}

void AddGenerator(Connection& db, const QString& name) {
    if (!Read(db, GeneratorExists, name))
        ExecuteAndCommit(db, {"CREATE GENERATOR " + name});
}

void AddIndex(Connection& db, const QString& name, const QString& definition) {
    if (!Read(db, IndexExists, name))
        ExecuteAndCommit(db, {"CREATE INDEX " + name + " ON " + definition});
}

// An existing table is left as it is, even when its columns differ from the list given here.
// Changes to them need a statement of their own, as UpgradeTo16 has for kontakty.
void AddTable(Connection& db, const QString& name, const QString& columns) {
    if (!Read(db, RelationExists, name))
        ExecuteAndCommit(db, {QString("CREATE TABLE %1 (%2)").arg(name, columns)});
}

void AddTableWithId(Connection& db, const QString& name, const QString& columns) {
    AddTable(db, name, "id INTEGER NOT NULL PRIMARY KEY, " + columns);
    // The generator has its own check, so a run that stopped right after creating the table still
    // creates it the next time.
    AddGenerator(db, "gid_" + name);
}

// The value goes into the statement as SQL text, so it may be a literal such as 0 or another
// column of the same row, such as datum_odjezdu. Rows that already hold a value keep it, which
// lets a repeated step pass over them.
void FillNulls(Connection& db, const QString& table, const QStringList& columns, const QString& value) {
    for (const QString& column : columns)
        ExecuteAndCommit(db, {QString("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL").arg(table, column, value)});
}

void AddAddressBook(Connection& db) {
    const QString codeList = "nazev VARCHAR(50) NOT NULL, poznamka VARCHAR(50)";
    const QString address = "adresa_ulice VARCHAR(30), adresa_mesto VARCHAR(30), adresa_psc VARCHAR(10), "
                            "adresa_stat VARCHAR(30), poznamka VARCHAR(100)";
    // Tables that others refer to come first: kontakty, firmy and ridici hold foreign keys to
    // pozice or kategorie_firem and could not be created before them.
    AddTableWithId(db, "pozice", codeList);
    AddTableWithId(db, "kategorie_firem", codeList);
    AddTableWithId(db, "kontakty",
                   "jmeno VARCHAR(50) NOT NULL, prijmeni VARCHAR(50) NOT NULL, firma INTEGER, titul VARCHAR(5), "
                   "pozice INTEGER REFERENCES pozice(id) ON DELETE SET NULL, telefon_mobilni VARCHAR(20), "
                   "telefon_domu VARCHAR(20), telefon_prace VARCHAR(20), fax VARCHAR(20), email_domu VARCHAR(50), "
                   "email_prace VARCHAR(50), web VARCHAR(50), " +
                       address + ", pridan_dne TIMESTAMP");
    AddTableWithId(db, "firmy",
                   "nazev VARCHAR(50) NOT NULL, ktgid INTEGER REFERENCES kategorie_firem(id) ON DELETE SET NULL, "
                   "telefon VARCHAR(20), fax VARCHAR(20), email VARCHAR(50), web VARCHAR(50), " +
                       address + ", pridana_dne TIMESTAMP");
    AddTableWithId(db, "ridici",
                   "jmeno VARCHAR(20) NOT NULL, prijmeni VARCHAR(20) NOT NULL, "
                   "pozice INTEGER REFERENCES pozice(id) ON DELETE SET NULL, narozen DATE, poznamka VARCHAR(100)");
    AddTableWithId(db, "ridicaky", "skupina VARCHAR(3) NOT NULL, popis VARCHAR(200)");
    AddTableWithId(db, "ridici_ridicaky", "ridic_id INTEGER NOT NULL, ridicak_id INTEGER NOT NULL");
    Write(db, [](Transaction& transaction) {
        // The groups go in only while the table is empty, so a repeated step does not double them.
        if (!transaction.exists("SELECT 1 FROM ridicaky"))
            InsertDrivingLicenceGroups(transaction);
    });
}

void AddTripRoutesAndTimes(Connection& db) {
    AddColumns(db, "jizdy",
               {{"kid", "INTEGER"},
                {"odkud", "VARCHAR(50)"},
                {"kam", "VARCHAR(50)"},
                {"pres", "VARCHAR(50)"},
                {"rid", "INTEGER"}});
    // The new name tells whether the rename has been done; a second attempt would fail because
    // datum is gone by then.
    if (!Read(db, ColumnExists, "jizdy", "datum_odjezdu"))
        ExecuteAndCommit(db, {"ALTER TABLE jizdy ALTER datum TO datum_odjezdu"});
    // Follows the rename because it uses the new name. It needs no check, as setting the same type
    // again changes nothing.
    ExecuteAndCommit(db, {"ALTER TABLE jizdy ALTER datum_odjezdu TYPE TIMESTAMP"});
    AddColumnIfMissing(db, "jizdy", "datum_prijezdu", "TIMESTAMP");
    // Trips recorded so far have no arrival, so they get their departure time; both columns must
    // be in place by now.
    FillNulls(db, "jizdy", {"datum_prijezdu"}, "datum_odjezdu");
}

void UpgradeTo14(Connection& db) {
    AddTableWithId(db, "pneu",
                   "aid INTEGER NOT NULL, datum DATE, tachometr INTEGER NOT NULL, "
                   "typ_pneu SMALLINT NOT NULL, poznamka VARCHAR(50)");
    AddAddressBook(db);
    AddColumnIfMissing(db, "prohlidky", "statistiky", "SMALLINT");
    FillNulls(db, "prohlidky", {"statistiky"}, "0");
    AddTripRoutesAndTimes(db);
    AddColumnIfMissing(db, "tankovani", "rid", "INTEGER");
}

void UpgradeTo15(Connection& db) {
    AddColumnIfMissing(db, "jizdy", "typ_jizdy", "SMALLINT");
    FillNulls(db, "jizdy", {"typ_jizdy"}, "0");
    AddDocumentSlots(db, "tankovani", 3);
    AddColumns(db, "auta", {{"spotreba", "VARCHAR(20)"}, {"vin", "CHAR(17)"}});
    AddDocumentSlots(db, "auta", 3);
}

void UpgradeTo16(Connection& db) {
    AddTableWithId(db, "vymena_tacho",
                   "aid INTEGER NOT NULL, datum DATE, tacho_stare INTEGER NOT NULL, tacho_nove INTEGER NOT NULL");
    AddColumnIfMissing(db, "vydaje", "oid", "INTEGER");
    AddGenerator(db, "goid_vydaje");
    ExecuteAndCommit(db, {"ALTER TABLE kontakty ALTER jmeno TYPE VARCHAR(50), ALTER prijmeni TYPE VARCHAR(50)",
                          "ALTER TABLE pozice ALTER nazev TYPE VARCHAR(50)",
                          "ALTER TABLE kategorie_firem ALTER nazev TYPE VARCHAR(50)"});
}

void UpgradeTo17(Connection& db) {
    Write(db, [](Transaction& transaction) {
        transaction.execute("UPDATE nazvy_paliv SET nazev = 'LPG' WHERE nazev = 'Plyn'");
        for (const char* name : {"OMV Premium Diesel", "OMV Alpine Diesel"}) {
            if (!transaction.exists("SELECT 1 FROM nazvy_paliv WHERE nazev = :nazev", {{"nazev", name}}))
                transaction.insert("nazvy_paliv", {{"nazev", name}});
        }
    });
    AddDocumentSlots(db, "vydaje", 1);
    AddTableWithId(db, "doklady_jizdy",
                   "aid INTEGER NOT NULL, kid INTEGER, rid INTEGER, datum_vydeje TIMESTAMP, cislo_dokladu INTEGER, "
                   "tachometr_start INTEGER, tachometr_cil INTEGER, odkud VARCHAR(50), kam VARCHAR(50), "
                   "pres VARCHAR(50), ucel_jizdy VARCHAR(200), typ_jizdy SMALLINT, poznamka VARCHAR(200)");
}

void UpgradeTo18(Connection& db) {
    ExecuteAndCommit(db, {"ALTER TABLE nazvy_paliv ALTER nazev TYPE VARCHAR(50)"});
    ExecuteAndCommit(db, {"UPDATE tankovani SET plna = 'p' WHERE plna IN ('r', 'd', 'a')"});
}

// The motorizace table doubles as the marker of work to do. A car with motorizace 3 takes the
// objem_motoru of row 3, say 1600, and a car whose number matches no row gets NULL. Dropping the
// table keeps a later run, such as the one from UpgradeTo21, away from the converted values.
void UpgradeTo20(Connection& db) {
    // One transaction: converting the references to capacities a second time would wipe them.
    if (Read(db, RelationExists, "motorizace"))
        ExecuteAndCommit(
            db, {"UPDATE auta SET motorizace = (SELECT objem_motoru FROM motorizace WHERE id = auta.motorizace)",
                 "DROP TABLE motorizace"});
    AddColumns(db, "opravy", {{"vid2", "INTEGER"}, {"vid3", "INTEGER"}, {"vid4", "INTEGER"}, {"vid5", "INTEGER"}});
}

void UpgradeTo21(Connection& db) {
    UpgradeTo20(db); // Not every database that says 2.0 has been through that step.
    AddColumnIfMissing(db, "body", "nazev", "VARCHAR(20)");
}

void UpdateVehicleTypes(Transaction& transaction) {
    constexpr int FirstNewId = 5;
    constexpr auto Store = "UPDATE OR INSERT INTO typy_vozidel (id, typ_vozidla) VALUES (:id, :nazev) MATCHING (id)";
    transaction.execute("UPDATE typy_vozidel SET typ_vozidla = :nazev WHERE id = 1",
                        {{"nazev", lng::Other("PrivateCar").text()}});
    // Id 5 stands for the whole set: when it is there, neither the new types nor the generator are
    // touched.
    if (transaction.exists("SELECT id FROM typy_vozidel WHERE id = :id", {{"id", FirstNewId}}))
        return;
    int id = FirstNewId;
    for (const TextKey name : {lng::Other("Motorcycle"), lng::Other("Bus"), lng::Other("Tractor"),
                               lng::Other("Trailer"), lng::Other("Construction")})
        transaction.execute(Store, {{"id", id++}, {"nazev", name.text()}});
    // The loop hands out ids 5 to 9 and leaves id at 10, so the generator is set to 9 and the next
    // value drawn with an increment of 1 is 10.
    transaction.execute(QString("SET GENERATOR gid_typy_vozidel TO %1").arg(id - 1));
}

void AddTravelAllowances(Connection& db) {
    AddColumns(db, "jizdy",
               {{"id_cp", "VARCHAR(30)"},
                {"typ_nahrady", "SMALLINT"},
                {"bezplatna_jidla", "SMALLINT"},
                {"zdroj_ceny_phm", "SMALLINT"},
                {"sazba_amortizace", "NUMERIC(9,3)"},
                {"cena_phm", "NUMERIC(9,3)"},
                {"spotreba_phm", "DECIMAL(5,2)"},
                {"stravne", "DECIMAL(8,2)"},
                {"vedlejsi_vydaje", "DECIMAL(8,2)"},
                {"celkova_nahrada", "DECIMAL(10,2)"},
                {"davka_id", "INTEGER"}});
    AddGenerator(db, "gid_jizdy_davka");
    AddIndex(db, "IDX_JIZDY_DAVKA_ID", "jizdy (davka_id)");
    AddTableWithId(db, "jizdy_vydaje",
                   "jid INTEGER REFERENCES jizdy(id) ON DELETE CASCADE, popis VARCHAR(200), castka DECIMAL(8,2)");
    // This table has no id and no generator: odkud and kam together are the key, so a route and
    // its way back take two rows.
    AddTable(db, "trasy_cache",
             "odkud VARCHAR(100) NOT NULL, kam VARCHAR(100) NOT NULL, km DOUBLE PRECISION, "
             "minuty INTEGER, aktualizovano TIMESTAMP, PRIMARY KEY (odkud, kam)");
}

void AddVatAndExactMoney(Connection& db) {
    for (const char* table : {"tankovani", "vydaje"}) {
        AddColumns(db, table, {{"cena_bez_dph", "NUMERIC(12,2)"}, {"sazba_dph", "SMALLINT DEFAULT 21"}});
        // The default of 21 serves rows inserted later without a rate; rows already there hold
        // NULL and are filled here.
        FillNulls(db, table, {"sazba_dph"}, "21");
    }
    // The view holds on to the columns that change here.
    if (Read(db, ViewExists, "V_TIMELINE"))
        ExecuteAndCommit(db, {"DROP VIEW V_TIMELINE"});
    // These changes have to stay between the dropping of the view above and the call of
    // CreateViews at the end of UpgradeTo22.
    MigrateNumeric(db, "vydaje", "cena", 12, 2);
    MigrateNumeric(db, "prijmy", "cena", 12, 2);
    MigrateNumeric(db, "tankovani", "celkova_cena", 12, 2);
    MigrateNumeric(db, "tankovani", "litru", 9, 2);
    MigrateNumeric(db, "tankovani", "cena_za_l", 9, 3);
}

void UpgradeTo22(Connection& db) {
    AddTableWithId(db, "historie_servis",
                   "aid INTEGER REFERENCES auta(id) ON DELETE CASCADE, typ SMALLINT NOT NULL, datum DATE NOT NULL, "
                   "tachometr INTEGER, popis VARCHAR(500), poznamka VARCHAR(1000)");
    AddColumns(db, "tankovani",
               {{"cena_mena", "VARCHAR(3)"},
                {"cena_cizi", "DOUBLE PRECISION"},
                {"kurz", "DOUBLE PRECISION"},
                {"mesto", "VARCHAR(50)"}});
    Write(db, UpdateVehicleTypes);
    AddTravelAllowances(db);
    AddVatAndExactMoney(db);

    AddColumns(db, "auta",
               {{"vyrazeno", "SMALLINT DEFAULT 0"},
                {"datum_vyrazeni", "DATE"},
                {"zimni_priplatek", "NUMERIC(5,2) DEFAULT 0"},
                {"palivova_karta", "VARCHAR(32)"},
                {"datum_uzaverky", "DATE"}});
    FillNulls(db, "auta", {"vyrazeno", "zimni_priplatek"}, "0");

    AddColumns(db, "poznamky",
               {{"termin", "DATE"},
                {"vyrizeno", "SMALLINT DEFAULT 0"},
                {"datum_vyrizeni", "DATE"},
                {"priorita", "SMALLINT DEFAULT 0"},
                {"pro_ucetni", "SMALLINT DEFAULT 0"}});
    FillNulls(db, "poznamky", {"vyrizeno", "priorita", "pro_ucetni"}, "0");
    AddIndex(db, "IDX_POZNAMKY_AID_VYR", "poznamky (aid, vyrizeno, termin)");

    AddDocumentSlots(db, "vydaje", 1);
    // Comes last, once the columns have their final types. If the step stops before this line, the
    // stored version is still 2.1 and the next run gets here again.
    CreateViews(db);
}

struct Step {
    SchemaVersion from;
    SchemaVersion to;
    void (*change)(Connection&) = nullptr; ///< Some steps change only the version.
};

// The order matters: UpgradeSchema goes through the list once, so a step has to start at the
// version where the one before it ended. A gap would leave databases stuck at the version before
// it.
constexpr std::array Steps{
    Step{{1, 0}, {1, 1}},
    Step{{1, 1}, {1, 2}},
    Step{{1, 2}, {1, 3}},
    Step{{1, 3}, {1, 4}, UpgradeTo14},
    Step{{1, 4}, {1, 5}, UpgradeTo15},
    Step{{1, 5}, {1, 6}, UpgradeTo16},
    Step{{1, 6}, {1, 7}, UpgradeTo17},
    Step{{1, 7}, {1, 8}, UpgradeTo18},
    Step{{1, 8}, {1, 9}},
    Step{{1, 9}, {2, 0}, UpgradeTo20},
    Step{{2, 0}, {2, 1}, UpgradeTo21},
    Step{{2, 1}, {2, 2}, UpgradeTo22},
};
// Raising CurrentSchema without adding a step that reaches it, or the reverse, stops the build
// here.
static_assert(Steps.back().to == CurrentSchema);

} // namespace

std::optional<SchemaVersion> ReadSchemaVersion(Transaction& transaction) {
    if (!RelationExists(transaction, "verinfo"))
        return std::nullopt;
    return transaction.first("SELECT verze_db_1, verze_db_2 FROM verinfo", {}, [](const Row& row) {
        return SchemaVersion{row.integer(0), row.integer(1)};
    });
}

// Both lookups are needed: an empty database also lacks verinfo, but it has no auta either and
// gives false.
bool PredatesVersions(Transaction& transaction) {
    return !RelationExists(transaction, "verinfo") && RelationExists(transaction, "auta");
}

// Only starting versions count: 2.1 gives true, while 2.2 gives false because no step starts
// there.
bool NeedsUpgrade(SchemaVersion version) {
    return std::ranges::find(Steps, version, &Step::from) != Steps.end();
}

void UpgradeSchema(Connection& connection) {
    for (const Step& step : Steps) {
        // The version is read anew for each step, so it follows what the previous one stored: a
        // database at 1.9 skips nine entries, then runs UpgradeTo20, UpgradeTo21 and UpgradeTo22.
        // Without a stored version nothing matches and nothing runs.
        if (Read(connection, ReadSchemaVersion) != step.from)
            continue;
        if (step.change)
            step.change(connection);
        // Must stay after the change: if the version were stored first, a failure in the change
        // would leave a database that claims the new version, and the step would not be run again.
        Write(connection, &Transaction::execute, "UPDATE verinfo SET verze_db_1 = :major, verze_db_2 = :minor",
              Parameters{{"major", step.to.major}, {"minor", step.to.minor}});
    }
}

} // namespace karvon::db
