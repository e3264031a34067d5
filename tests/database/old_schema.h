#pragma once

namespace karvon::test {

/// A database of schema 1.0 with a few rows.
inline constexpr auto Schema10 = R"(
    CREATE TABLE verinfo (id INTEGER PRIMARY KEY, verze_db_1 SMALLINT NOT NULL, verze_db_2 SMALLINT NOT NULL);
    CREATE TABLE typy_vozidel (id INTEGER PRIMARY KEY, typ_vozidla VARCHAR(50));
    CREATE TABLE majitele (id INTEGER PRIMARY KEY, majitel VARCHAR(20));
    CREATE TABLE paliva (id INTEGER PRIMARY KEY, palivo VARCHAR(50));
    CREATE TABLE motorizace (id INTEGER PRIMARY KEY, objem_motoru INTEGER);
    CREATE TABLE auta (id INTEGER PRIMARY KEY, nazev VARCHAR(50) NOT NULL, spz VARCHAR(10), vyrobeno SMALLINT,
        koupeno DATE, cena INTEGER, nadrz SMALLINT, rezerva DECIMAL(4,2), tachometr INTEGER, typ_vozidla INTEGER,
        motorizace INTEGER, palivo INTEGER, majitel INTEGER);
    CREATE TABLE typy_plateb (id INTEGER PRIMARY KEY, typ_platby VARCHAR(20));
    CREATE TABLE nazvy_paliv (id INTEGER PRIMARY KEY, nazev VARCHAR(20));
    CREATE TABLE pumpy (id INTEGER PRIMARY KEY, nazev VARCHAR(50), poznamky VARCHAR(100));
    CREATE TABLE tankovani (id INTEGER PRIMARY KEY, aid INTEGER, datum DATE NOT NULL, tachometr INTEGER NOT NULL,
        celkova_cena DOUBLE PRECISION NOT NULL, litru DECIMAL(5,2) NOT NULL, cena_za_l DECIMAL(9,2), plna CHAR(1),
        zpusob_platby INTEGER, phm INTEGER, pumpa INTEGER, misto_jizdy SMALLINT, poznamky VARCHAR(100));
    CREATE TABLE udrzba (id INTEGER PRIMARY KEY, aid INTEGER, tachometr INTEGER NOT NULL, datum DATE, hlidat SMALLINT,
        opakovat SMALLINT, opakovat_km INTEGER, opakovat_mesice SMALLINT, popis VARCHAR(500));
    CREATE TABLE prohlidky (id INTEGER PRIMARY KEY, aid INTEGER, tachometr INTEGER, datum DATE,
        opakovat_mesice SMALLINT, popis VARCHAR(200));
    CREATE TABLE typy_vydaju (id INTEGER PRIMARY KEY, popis VARCHAR(50));
    CREATE TABLE vydaje (id INTEGER PRIMARY KEY, aid INTEGER, popis VARCHAR(200), cena DECIMAL(8,2), datum DATE,
        typ INTEGER, zivotnost INTEGER, zivotnost_jednotky SMALLINT);
    CREATE TABLE opravy (id INTEGER PRIMARY KEY, aid INTEGER, vid INTEGER, datum DATE, popis VARCHAR(200));
    CREATE TABLE lekarnicky (id INTEGER PRIMARY KEY, aid INTEGER, datum DATE, popis VARCHAR(200));
    CREATE TABLE typy_prijmu (id INTEGER PRIMARY KEY, popis VARCHAR(50));
    CREATE TABLE prijmy (id INTEGER PRIMARY KEY, aid INTEGER, popis VARCHAR(200), cena DECIMAL(8,2), datum DATE, typ INTEGER);
    CREATE TABLE poznamky (id INTEGER PRIMARY KEY, aid INTEGER, datum DATE, poznamka VARCHAR(500));
    CREATE TABLE jizdy (id INTEGER PRIMARY KEY, aid INTEGER, datum DATE, tachometr_start INTEGER,
        tachometr_cil INTEGER, ucel_jizdy VARCHAR(200), poznamka VARCHAR(200));
    CREATE TABLE body (id INTEGER PRIMARY KEY, datum DATE, body INTEGER NOT NULL);

    SET TERM ^;
    EXECUTE BLOCK AS DECLARE name VARCHAR(31); BEGIN
        FOR SELECT TRIM(rdb$relation_name) FROM rdb$relations
            WHERE rdb$system_flag = 0 AND rdb$relation_name <> 'MOTORIZACE' INTO :name DO
            EXECUTE STATEMENT 'CREATE GENERATOR gid_' || name;
    END^
    SET TERM ;^
    COMMIT;

    INSERT INTO verinfo VALUES (1, 1, 0);
    INSERT INTO typy_vozidel VALUES (gen_id(gid_typy_vozidel, 1), 'Osobní');
    INSERT INTO nazvy_paliv VALUES (gen_id(gid_nazvy_paliv, 1), 'Plyn');
    INSERT INTO motorizace VALUES (7, 1896);
    INSERT INTO auta (id, nazev, motorizace) VALUES (gen_id(gid_auta, 1), 'Felicia', 7);
    INSERT INTO tankovani (id, aid, datum, tachometr, celkova_cena, litru, cena_za_l, plna)
        VALUES (gen_id(gid_tankovani, 1), 1, '2005-04-01', 1000, 1234.567, 41.15, 29.9, 'r');
    INSERT INTO vydaje (id, aid, datum, cena) VALUES (gen_id(gid_vydaje, 1), 1, '2005-04-02', 99.95);
    INSERT INTO jizdy (id, aid, datum, tachometr_start, tachometr_cil) VALUES (gen_id(gid_jizdy, 1), 1, '2005-04-03', 1000, 1050);
)";

} // namespace karvon::test
