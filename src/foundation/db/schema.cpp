/*
 * Builds the database schema from constant arrays of SQL text. A new database gets its tables,
 * generators and first indexes in one transaction; after that commit come the views and then the
 * reading indexes, which need the tables to be there. The views are written with CREATE OR ALTER
 * and the reading indexes are looked up by name first, so both of these steps can also be run on a
 * database that has them already. The timeline's selects serve twice, joined in a view and singly
 * through TimelineEventsOf, so their order in the array matters to callers.
 */
#include "foundation/db/schema.h"

#include "foundation/db/metadata.h"

#include <QSet>
#include <QStringList>

#include <array>

namespace karvon::db {
namespace {

/// Where a table's primary key comes from: its own generator `gid_<table>`, or its data.
enum class Key { Generated, Natural };

// One entry gives a CREATE TABLE statement and, for a generated key, a CREATE GENERATOR statement.
// VytvorTabulky runs them in the order of the array, so a new entry must follow the tables that
// its REFERENCES clauses name.
struct Table {
    const char* name;
    // Everything between the brackets of CREATE TABLE. Constraints on the whole table go here too,
    // as the two-column primary key of trasy_cache does.
    const char* columns;
    // An entry that leaves this out gets a generator. Only trasy_cache is marked Natural, since
    // its key is the pair odkud and kam.
    Key key = Key::Generated;
};

// A generator or index with the statement that makes it. The name is written twice, here and
// inside the statement, and the two must agree: AddReadingIndexes looks for the name in the
// catalog, and with a different one it would try to create the same index again on the next run.
struct OtherObject {
    // For a reading index this must be in upper case. IndexExists would raise it by itself, but
    // MeasureIndexesOfTables compares it with the catalog as it stands.
    const char* name;
    const char* statement;
};

// Every table stands after the tables it references.
constexpr std::array Tables{
    Table{"verinfo", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        verze_db_1 SMALLINT NOT NULL,
        verze_db_2 SMALLINT NOT NULL)"},
    Table{"typy_vozidel", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        typ_vozidla VARCHAR(50))"},
    Table{"majitele", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        majitel VARCHAR(20))"},
    Table{"paliva", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        palivo VARCHAR(50))"},
    Table{"auta", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        nazev VARCHAR(50) NOT NULL,
        spz VARCHAR(10),
        vyrobeno SMALLINT,
        koupeno DATE,
        cena INTEGER,
        nadrz SMALLINT,
        rezerva DECIMAL(4,2),
        tachometr INTEGER,
        typ_vozidla INTEGER REFERENCES typy_vozidel(id) ON DELETE SET NULL,
        motorizace INTEGER,
        palivo INTEGER REFERENCES paliva(id) ON DELETE SET NULL,
        majitel INTEGER REFERENCES majitele(id) ON DELETE SET NULL,
        spotreba VARCHAR(20),
        vin CHAR(17),
        vyrazeno SMALLINT DEFAULT 0,
        datum_vyrazeni DATE,
        zimni_priplatek NUMERIC(5,2) DEFAULT 0,
        palivova_karta VARCHAR(32),
        datum_uzaverky DATE,
        dokument1 BLOB SUB_TYPE 0, dokument1_nazev VARCHAR(255), dokument1_popis VARCHAR(50),
        dokument2 BLOB SUB_TYPE 0, dokument2_nazev VARCHAR(255), dokument2_popis VARCHAR(50),
        dokument3 BLOB SUB_TYPE 0, dokument3_nazev VARCHAR(255), dokument3_popis VARCHAR(50))"},
    Table{"pozice", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        nazev VARCHAR(50) NOT NULL,
        poznamka VARCHAR(50))"},
    Table{"kategorie_firem", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        nazev VARCHAR(50) NOT NULL,
        poznamka VARCHAR(50))"},
    Table{"firmy", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        nazev VARCHAR(50) NOT NULL,
        ktgid INTEGER REFERENCES kategorie_firem(id) ON DELETE SET NULL,
        telefon VARCHAR(20),
        fax VARCHAR(20),
        email VARCHAR(50),
        web VARCHAR(50),
        adresa_ulice VARCHAR(30),
        adresa_mesto VARCHAR(30),
        adresa_psc VARCHAR(10),
        adresa_stat VARCHAR(30),
        poznamka VARCHAR(100),
        pridana_dne TIMESTAMP)"},
    Table{"ridici", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        jmeno VARCHAR(20) NOT NULL,
        prijmeni VARCHAR(20) NOT NULL,
        pozice INTEGER REFERENCES pozice(id) ON DELETE SET NULL,
        narozen DATE,
        poznamka VARCHAR(100))"},
    Table{"kontakty", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        jmeno VARCHAR(50) NOT NULL,
        prijmeni VARCHAR(50) NOT NULL,
        firma INTEGER REFERENCES firmy(id) ON DELETE SET NULL,
        titul VARCHAR(5),
        pozice INTEGER REFERENCES pozice(id) ON DELETE SET NULL,
        telefon_mobilni VARCHAR(20),
        telefon_domu VARCHAR(20),
        telefon_prace VARCHAR(20),
        fax VARCHAR(20),
        email_domu VARCHAR(50),
        email_prace VARCHAR(50),
        web VARCHAR(50),
        adresa_ulice VARCHAR(30),
        adresa_mesto VARCHAR(30),
        adresa_psc VARCHAR(10),
        adresa_stat VARCHAR(30),
        poznamka VARCHAR(100),
        pridan_dne TIMESTAMP)"},
    Table{"typy_plateb", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        typ_platby VARCHAR(20))"},
    Table{"nazvy_paliv", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        nazev VARCHAR(50))"},
    Table{"pumpy", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        nazev VARCHAR(50),
        poznamky VARCHAR(100))"},
    Table{"tankovani", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        rid INTEGER REFERENCES ridici(id),
        datum DATE NOT NULL,
        tachometr INTEGER NOT NULL,
        celkova_cena NUMERIC(12,2) NOT NULL,
        cena_bez_dph NUMERIC(12,2),
        sazba_dph SMALLINT DEFAULT 21,
        litru NUMERIC(9,2) NOT NULL,
        cena_za_l NUMERIC(9,3) NOT NULL,
        cena_mena VARCHAR(3),
        cena_cizi DOUBLE PRECISION,
        kurz DOUBLE PRECISION,
        plna CHAR(1),
        zpusob_platby INTEGER REFERENCES typy_plateb(id),
        phm INTEGER REFERENCES nazvy_paliv(id),
        pumpa INTEGER REFERENCES pumpy(id),
        mesto VARCHAR(50),
        misto_jizdy SMALLINT,
        dokument1 BLOB SUB_TYPE 0, dokument1_nazev VARCHAR(255), dokument1_popis VARCHAR(50),
        dokument2 BLOB SUB_TYPE 0, dokument2_nazev VARCHAR(255), dokument2_popis VARCHAR(50),
        dokument3 BLOB SUB_TYPE 0, dokument3_nazev VARCHAR(255), dokument3_popis VARCHAR(50),
        poznamky VARCHAR(100))"},
    Table{"udrzba", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        tachometr INTEGER NOT NULL,
        datum DATE,
        hlidat SMALLINT,
        opakovat SMALLINT,
        opakovat_km INTEGER,
        opakovat_mesice SMALLINT,
        popis VARCHAR(500))"},
    Table{"prohlidky", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        tachometr INTEGER,
        datum DATE,
        opakovat_mesice SMALLINT,
        popis VARCHAR(200),
        statistiky SMALLINT)"},
    Table{"typy_vydaju", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        popis VARCHAR(50))"},
    Table{"vydaje", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        popis VARCHAR(200),
        cena DECIMAL(8,2),
        cena_bez_dph NUMERIC(12,2),
        sazba_dph SMALLINT DEFAULT 21,
        datum DATE,
        typ INTEGER REFERENCES typy_vydaju(id) ON DELETE SET NULL,
        zivotnost INTEGER,
        zivotnost_jednotky SMALLINT,
        oid INTEGER,
        dokument1 BLOB SUB_TYPE 0, dokument1_nazev VARCHAR(255), dokument1_popis VARCHAR(50))"},
    Table{"opravy", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        vid INTEGER REFERENCES vydaje(id) ON DELETE SET NULL,
        vid2 INTEGER REFERENCES vydaje(id) ON DELETE SET NULL,
        vid3 INTEGER REFERENCES vydaje(id) ON DELETE SET NULL,
        vid4 INTEGER REFERENCES vydaje(id) ON DELETE SET NULL,
        vid5 INTEGER REFERENCES vydaje(id) ON DELETE SET NULL,
        datum DATE,
        popis VARCHAR(200))"},
    Table{"lekarnicky", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        datum DATE,
        popis VARCHAR(200))"},
    Table{"historie_servis", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        typ SMALLINT NOT NULL,
        datum DATE NOT NULL,
        tachometr INTEGER,
        popis VARCHAR(500),
        poznamka VARCHAR(1000))"},
    Table{"typy_prijmu", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        popis VARCHAR(50))"},
    Table{"prijmy", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        popis VARCHAR(200),
        cena DECIMAL(8,2),
        datum DATE,
        typ INTEGER REFERENCES typy_prijmu(id) ON DELETE SET NULL)"},
    Table{"poznamky", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        datum DATE,
        poznamka VARCHAR(500),
        termin DATE,
        vyrizeno SMALLINT DEFAULT 0,
        datum_vyrizeni DATE,
        priorita SMALLINT DEFAULT 0,
        pro_ucetni SMALLINT DEFAULT 0)"},
    Table{"jizdy", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        kid INTEGER REFERENCES kontakty(id) ON DELETE SET NULL,
        rid INTEGER REFERENCES ridici(id) ON DELETE SET NULL,
        datum_odjezdu TIMESTAMP,
        datum_prijezdu TIMESTAMP,
        tachometr_start INTEGER,
        tachometr_cil INTEGER,
        odkud VARCHAR(50),
        kam VARCHAR(50),
        pres VARCHAR(50),
        ucel_jizdy VARCHAR(200),
        typ_jizdy SMALLINT,
        poznamka VARCHAR(200),
        id_cp VARCHAR(30),
        typ_nahrady SMALLINT,
        bezplatna_jidla SMALLINT,
        zdroj_ceny_phm SMALLINT,
        sazba_amortizace NUMERIC(9,3),
        cena_phm NUMERIC(9,3),
        spotreba_phm DECIMAL(5,2),
        stravne DECIMAL(8,2),
        vedlejsi_vydaje DECIMAL(8,2),
        celkova_nahrada DECIMAL(10,2),
        davka_id INTEGER)"},
    Table{"jizdy_vydaje", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        jid INTEGER REFERENCES jizdy(id) ON DELETE CASCADE,
        popis VARCHAR(200),
        castka DECIMAL(8,2))"},
    Table{"trasy_cache", R"(
        odkud VARCHAR(100) NOT NULL,
        kam VARCHAR(100) NOT NULL,
        km DOUBLE PRECISION,
        minuty INTEGER,
        aktualizovano TIMESTAMP,
        PRIMARY KEY (odkud, kam))",
          Key::Natural},
    Table{"doklady_jizdy", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        kid INTEGER REFERENCES kontakty(id) ON DELETE SET NULL,
        rid INTEGER REFERENCES ridici(id) ON DELETE SET NULL,
        datum_vydeje TIMESTAMP,
        cislo_dokladu INTEGER,
        tachometr_start INTEGER,
        tachometr_cil INTEGER,
        odkud VARCHAR(50),
        kam VARCHAR(50),
        pres VARCHAR(50),
        ucel_jizdy VARCHAR(200),
        typ_jizdy SMALLINT,
        poznamka VARCHAR(200))"},
    Table{"body", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        datum DATE,
        body INTEGER NOT NULL,
        nazev VARCHAR(20))"},
    Table{"pneu", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        datum DATE,
        tachometr INTEGER NOT NULL,
        typ_pneu SMALLINT NOT NULL,
        poznamka VARCHAR(50))"},
    Table{"ridicaky", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        skupina VARCHAR(3) NOT NULL,
        popis VARCHAR(200))"},
    Table{"ridici_ridicaky", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        ridic_id INTEGER REFERENCES ridici(id) ON DELETE CASCADE,
        ridicak_id INTEGER REFERENCES ridicaky(id) ON DELETE CASCADE)"},
    Table{"vymena_tacho", R"(
        id INTEGER NOT NULL PRIMARY KEY,
        aid INTEGER REFERENCES auta(id) ON DELETE CASCADE,
        datum DATE,
        tacho_stare INTEGER NOT NULL,
        tacho_nove INTEGER NOT NULL)"},
};

// Made in the same transaction as the tables and after all of them, because the two indexes are on
// poznamky and jizdy. The generator gid_jizdy_davka is named like one that belongs to a table, but
// no table is called jizdy_davka, so the loop over the tables would not make it. AddReadingIndexes
// does not look at this array.
constexpr std::array OtherObjects{
    OtherObject{"goid_vydaje", "CREATE GENERATOR goid_vydaje"},
    OtherObject{"gid_jizdy_davka", "CREATE GENERATOR gid_jizdy_davka"},
    OtherObject{"IDX_POZNAMKY_AID_VYR", "CREATE INDEX IDX_POZNAMKY_AID_VYR ON poznamky (aid, vyrizeno, termin)"},
    OtherObject{"IDX_JIZDY_DAVKA_ID", "CREATE INDEX IDX_JIZDY_DAVKA_ID ON jizdy (davka_id)"},
};

/// Let a vehicle's latest readings, and the rows of an expense's series, be found without reading all its records. The
/// statements that use them sort by every column of the index, the vehicle first, so that the engine walks the index
/// instead of sorting.
constexpr std::array ReadingIndexes{
    OtherObject{"IDX_JIZDY_AID_ODJEZD", "CREATE DESCENDING INDEX IDX_JIZDY_AID_ODJEZD ON jizdy "
                                        "(aid, datum_odjezdu, tachometr_cil)"},
    OtherObject{"IDX_JIZDY_AID_PRIJEZD", "CREATE DESCENDING INDEX IDX_JIZDY_AID_PRIJEZD ON jizdy "
                                         "(aid, datum_prijezdu, tachometr_cil)"},
    OtherObject{"IDX_JIZDY_AID_ODJEZD_VZESTUPNE", "CREATE INDEX IDX_JIZDY_AID_ODJEZD_VZESTUPNE ON jizdy "
                                                  "(aid, datum_odjezdu, tachometr_start)"},
    OtherObject{"IDX_JIZDY_AID_TACHOMETR", "CREATE INDEX IDX_JIZDY_AID_TACHOMETR ON jizdy (aid, tachometr_cil)"},
    // The trips of a driver that a new one might overlap, by when they end.
    OtherObject{"IDX_JIZDY_RID_PRIJEZD", "CREATE INDEX IDX_JIZDY_RID_PRIJEZD ON jizdy (rid, datum_prijezdu)"},
    // The places offered while a trip or a refuelling is entered (`DistinctValues`).
    OtherObject{"IDX_JIZDY_ODKUD", "CREATE INDEX IDX_JIZDY_ODKUD ON jizdy (odkud)"},
    OtherObject{"IDX_JIZDY_PRES", "CREATE INDEX IDX_JIZDY_PRES ON jizdy (pres)"},
    OtherObject{"IDX_JIZDY_KAM", "CREATE INDEX IDX_JIZDY_KAM ON jizdy (kam)"},
    OtherObject{"IDX_JIZDY_AID_KAM", "CREATE INDEX IDX_JIZDY_AID_KAM ON jizdy (aid, kam)"},
    OtherObject{"IDX_TANKOVANI_AID_MESTO", "CREATE INDEX IDX_TANKOVANI_AID_MESTO ON tankovani (aid, mesto)"},
    OtherObject{"IDX_TANKOVANI_AID_DATUM", "CREATE DESCENDING INDEX IDX_TANKOVANI_AID_DATUM ON tankovani "
                                           "(aid, datum, tachometr)"},
    // What a refuelling or a trip is checked against: the refuellings of the vehicle above or below a reading.
    OtherObject{"IDX_TANKOVANI_AID_TACHOMETR",
                "CREATE INDEX IDX_TANKOVANI_AID_TACHOMETR ON tankovani (aid, tachometr)"},
    OtherObject{"IDX_VYDAJE_OID", "CREATE INDEX IDX_VYDAJE_OID ON vydaje (oid)"},
    OtherObject{"IDX_VYDAJE_AID_DATUM", "CREATE DESCENDING INDEX IDX_VYDAJE_AID_DATUM ON vydaje (aid, datum)"},
    OtherObject{"IDX_HISTORIE_SERVIS_AID_DATUM", "CREATE DESCENDING INDEX IDX_HISTORIE_SERVIS_AID_DATUM ON "
                                                 "historie_servis (aid, datum, tachometr)"},
};

/// The events of each kind, in the order of the timeline; `V_TIMELINE` joins them.
constexpr std::array TimelineSelects{
    R"(SELECT CAST('TANKOVANI' AS VARCHAR(10)), id, aid, datum, tachometr,
           CAST(litru AS VARCHAR(20)), CAST(celkova_cena AS NUMERIC(12,2))
    FROM tankovani)",
    R"(SELECT 'JIZDA', id, aid, CAST(datum_prijezdu AS DATE), tachometr_cil,
           CAST(COALESCE(tachometr_cil - tachometr_start, 0) AS VARCHAR(15)) || '|'
               || COALESCE(odkud, '') || ' -> ' || COALESCE(kam, ''),
           NULL
    FROM jizdy)",
    R"(SELECT 'VYDAJ', id, aid, datum, NULL, popis, CAST(cena AS NUMERIC(12,2))
    FROM vydaje)",
    R"(SELECT 'PRIJEM', id, aid, datum, NULL, popis, CAST(cena AS NUMERIC(12,2))
    FROM prijmy)",
    R"(SELECT 'OPRAVA', o.id, o.aid, o.datum, NULL, o.popis,
           CAST((SELECT SUM(v.cena) FROM vydaje v
                 WHERE v.id IN (o.vid, o.vid2, o.vid3, o.vid4, o.vid5)) AS NUMERIC(12,2))
    FROM opravy o)",
    R"(SELECT 'SERVIS', id, aid, datum, tachometr,
           CAST(typ AS VARCHAR(5)) || '|' || COALESCE(popis, ''), NULL
    FROM historie_servis)",
    R"(SELECT 'PNEU', id, aid, datum, tachometr,
           CAST(typ_pneu AS VARCHAR(5)) || '|' || COALESCE(poznamka, ''), NULL
    FROM pneu)",
    R"(SELECT 'TACHO', id, aid, datum, tacho_nove,
           CAST(tacho_stare AS VARCHAR(15)) || '|' || CAST(tacho_nove AS VARCHAR(15)), NULL
    FROM vymena_tacho)",
};

// Each select above must yield seven values in this order, NULL where a kind has no reading or no
// amount. POPIS may pack several values, parted by a bar: a trip from Brno to Praha with
// tachometr_start 1000 and tachometr_cil 1050 gives "50|Brno -> Praha", and a change of odometer
// gives the old and the new reading. The names are given apart from the selects because most of
// the values are expressions or literals without a usable name of their own.
constexpr char TimelineColumns[] = "TYP_UDALOSTI, ZAZNAM_ID, VOZIDLO_ID, DATUM, TACHOMETR, POPIS, CASTKA";

// The cast to VARCHAR in the first select sets the type of the event word for the whole union.
// Bare literals are CHAR, and a union of those alone would pad the shorter words with spaces to
// the length of the longest.
QString TimelineView() {
    QStringList selects;
    for (const char* select : TimelineSelects)
        selects << select;
    // UNION ALL keeps every row and spares the engine the sorting that a plain UNION needs to drop
    // duplicates. The view itself promises no order, so whoever reads it has to sort.
    return QString("CREATE OR ALTER VIEW V_TIMELINE (%1) AS\n    %2")
        .arg(TimelineColumns, selects.join("\n    UNION ALL\n    "));
}

// Gathers what falls due by date or by odometer reading; it compares nothing with today, so the
// reader decides what is near. For udrzba, hlidat chooses the limits: with a tachometr of 90000,
// the value 0 shows 90000 and no date, 1 shows the date and NULL for the reading, and 2 shows
// both. Rows with another value, or with NULL, are left out. The cast of NULL gives the reading
// column a type where lekarnicky has nothing to put in it.
constexpr auto DeadlineView = R"(
    CREATE OR ALTER VIEW V_SEMAFOR
        (TYP_UPOZORNENI, ZAZNAM_ID, VOZIDLO_ID, TERMIN_DATUM, TERMIN_KM, POPIS) AS
    SELECT CAST('LEKARNICKA' AS VARCHAR(10)), id, aid, datum, CAST(NULL AS INTEGER), popis
    FROM lekarnicky
    UNION ALL
    SELECT 'PROHLIDKA', id, aid, datum, tachometr, popis
    FROM prohlidky
    UNION ALL
    SELECT 'UDRZBA', id, aid,
           CASE WHEN hlidat IN (1, 2) THEN datum END,
           CASE WHEN hlidat IN (0, 2) THEN tachometr END,
           popis
    FROM udrzba
    WHERE hlidat IN (0, 1, 2))";

// Runs in the caller's transaction and commits nothing, so a failure can still undo the objects
// made before it. The name serves only the message and is not checked against the statement.
void CreateSchemaObject(Transaction& transaction, const QString& name, const QString& statement) {
    try {
        transaction.execute(statement);
    } catch (const DatabaseError& error) {
        // Only errors of the database are wrapped, to say which object was being made; other
        // exceptions pass through unchanged.
        throw SchemaError(lng::Dialogs("CantCreateTable"), name, error);
    }
}

/// An index built over the rows already there knows how selective it is, while one built with its empty table, as
/// most are, knows nothing. Beside one that knows, the engine would take the new index even where walking an older one
/// in its order reads a few rows instead of all, so every index of the tables that the named ones are on is measured.
void MeasureIndexesOfTables(Connection& connection, const QStringList& indexes) {
    // The statements are only collected during the read and are run after it has ended, in a
    // transaction of their own.
    QStringList statements;
    Read(connection, [&](Transaction& tx) {
        // A set, so that a table with several new indexes is measured once. When all fifteen
        // reading indexes are new, they lead to just four tables: jizdy, tankovani, vydaje and
        // historie_servis.
        QSet<QString> tables;
        for (const QString& index : indexes) {
            // The catalog pads names with spaces, hence the trimming. An index that is not found
            // adds an empty name, to which the query below finds no indexes.
            tables.insert(tx.scalar<QString>("SELECT rdb$relation_name FROM rdb$indices WHERE rdb$index_name = :n",
                                             {{"n", index}})
                              .value_or(QString())
                              .trimmed());
        }
        for (const QString& table : tables) {
            // This also lists the indexes that the engine made for primary and foreign keys. Each
            // name is put in quotes, with any quote inside doubled, so that the engine takes it
            // exactly as the catalog spells it.
            for (const QString& index : tx.column<QString>(
                     "SELECT rdb$index_name FROM rdb$indices WHERE rdb$relation_name = :t", {{"t", table}}))
                statements << QString("SET STATISTICS INDEX \"%1\"").arg(index.trimmed().replace('"', "\"\""));
        }
    });
    ExecuteAndCommit(connection, statements);
}

} // namespace

// The text has the failed object first, then the notice that the program will end, and after an
// empty line the kind and message of the cause. The text passed as `what` needs a placeholder for
// the object's name.
SchemaError::SchemaError(TextKey what, const QString& object, const std::exception& reason)
    : Error(what.format(object) + '\n' + lng::Dialogs("ProgWillBeTerminated") + "\n\n" + ErrorKind(reason) + ": " +
            ErrorMessage(reason)) {}

// Meant for a database that has none of these objects, since a plain CREATE fails on a name
// already taken. A failure among the tables, generators and first indexes leaves before the
// commit. One in the views or the reading indexes comes later, when the tables are already
// committed.
void VytvorTabulky(Connection& connection) {
    Transaction transaction(connection);
    for (const Table& table : Tables) {
        // Both texts go in with a single call of arg, so a percent sign followed by a digit in the
        // columns would not be taken for another placeholder.
        CreateSchemaObject(transaction, table.name, QString("CREATE TABLE %1 (%2)").arg(table.name, table.columns));
        // The table auta, for example, gets gid_auta. The generator is reported under the table's
        // name if it cannot be made.
        if (table.key == Key::Generated)
            CreateSchemaObject(transaction, table.name, QString("CREATE GENERATOR gid_%1").arg(table.name));
    }
    for (const OtherObject& object : OtherObjects)
        CreateSchemaObject(transaction, object.name, object.statement);
    // CreateViews and AddReadingIndexes open transactions of their own, which see the new tables
    // only once this one is committed.
    transaction.commit();
    CreateViews(connection);
    AddReadingIndexes(connection);
}

// Adds the reading indexes that the database lacks, then measures the tables they are on. Each
// index is committed by itself, so a run that is broken off keeps those it finished and the next
// one makes only the rest.
void AddReadingIndexes(Connection& connection, const StepProgress& progress) {
    // The pointers lead into a constant array that lives as long as the program, so they stay
    // valid.
    std::vector<const OtherObject*> missing;
    for (const OtherObject& index : ReadingIndexes) {
        if (!Read(connection, IndexExists, index.name))
            missing.push_back(&index);
    }
    // A database that has every index costs only the lookups, and no progress is told at all.
    if (missing.empty())
        return;
    // The last step measures the indexes of the tables anew.
    const qsizetype total = std::ssize(missing) + 1;
    // Told before the first index is begun, so that the listener knows the total while that one is
    // built. With three indexes missing the steps are 0 to 3 of 4, and 4 of 4 follows the
    // measuring.
    TellProgress(progress, 0, total);
    for (qsizetype done = 0; done < std::ssize(missing); ++done) {
        // A build that fails throws from here, so the remaining indexes and the measuring are
        // skipped.
        ExecuteAndCommit(connection, {missing[done]->statement});
        TellProgress(progress, done + 1, total);
    }
    QStringList names;
    for (const OtherObject* index : missing)
        names << index->name;
    // Must come after the loop: the new indexes are found through the catalog, which lists them
    // once they are committed.
    MeasureIndexesOfTables(connection, names);
    TellProgress(progress, total, total);
}

// Gives one kind of event as a derived table for a FROM clause, under the alias e and with the
// same column names as the view, so a query can read one kind without the others. The kind is the
// position in TimelineSelects, counted from 0: 0 stands for TANKOVANI, 1 for JIZDA and 7 for
// TACHO. Any number outside 0 to 7 makes `at` throw std::out_of_range. Putting a new select
// anywhere but at the end would shift the numbers of those after it.
QString TimelineEventsOf(int kind) {
    return QString("(%1) AS e (%2)").arg(TimelineSelects.at(kind), TimelineColumns);
}

// Writes both views anew in one transaction, so they change together or not at all. Their tables
// must be committed beforehand; neither view reads the other, so their order is free. An error
// comes out as the database reports it, without the SchemaError that CreateSchemaObject would make
// of it.
void CreateViews(Connection& connection) {
    Transaction transaction(connection);
    transaction.execute(TimelineView());
    transaction.execute(DeadlineView);
    transaction.commit();
}

} // namespace karvon::db
