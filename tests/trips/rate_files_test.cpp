/*
 * Checks the way of a travel-rate set between its JSON file and the caller: which file is chosen
 * for a country and a day, how its gaps are filled, and what is refused. The fixture writes files
 * into the data folder, and the tests ask RateFolder, GetTravelRates or ParseRates about them. A
 * file may leave out almost everything, because the built-in set of its country supplies the rest.
 * Saving and importing write into the folder that is read later, so the tests also read back what
 * was written and compare it.
 */
#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/rates.h"
#include "foundation/lang/texts.h"
#include "support/app_test.h"
#include "trips/rates/rate_folder.h"
#include "trips/rates/rate_saving.h"
#include "trips/rates/travel_rates.h"

#include <QDir>

namespace karvon {
namespace {

using enum Jurisdiction;

struct RateFiles : test::AppTest {
    // The meta argument is raw JSON placed between the braces. With "sazby" empty, the files
    // differ only in what decides the choice: name, country and date.
    void write(const QString& name, const QByteArray& meta = "") {
        WriteFile(path(name), R"({"meta": {)" + meta + R"(}, "sazby": {}})");
    }

    // Gives the bare file name, or an empty string when no file suits. Each call builds a new
    // RateFolder, so files written since the last call are seen.
    QString chosen(Jurisdiction country, QDate day) {
        return QFileInfo(RateFolder(DataDir()).chooseRatesFile(country, day)).fileName();
    }
};

TEST_F(RateFiles, TheInstalledOnesAreTheBuiltInSetsAsTheyAreSaved) {
    // With the clock held still, a saved file cannot depend on the day of the test run, which the
    // byte-for-byte comparison below needs.
    FixClock(WallTime({2026, 12, 15}));
    for (const Jurisdiction country : {CZ, SK}) {
        // The folder does not exist yet, so saving has to create it.
        const SavedRates saved = SaveRatesFile(path("new/folder"), DefaultRates(country));
        ASSERT_TRUE(saved) << saved.error;
        const QByteArray content = ReadFile(saved.file);
        // Whoever changes a built-in set must change the installed file with it, down to the last
        // byte.
        EXPECT_EQ(content.toStdString(), ReadFile(AppPath("sazby") + QFileInfo(saved.file).fileName()).toStdString());
        EXPECT_EQ(ParseRates(content), DefaultRates(country));
    }
}

TEST_F(RateFiles, TheLatestDatedFileWinsThenThoseKnownByTheirContent) {
    // Neither the lower-case country nor the upper-case extension keeps a name from counting as
    // dated.
    write("cestovni_nahrady_cz_2026-01-01.JSON", R"("rok": 2026)");
    // This copy has the same date as the next file. Both are listed, but the one with the exact
    // name is chosen.
    write("cestovni_nahrady_CZ_2026-10-01 copy.json", R"("rok": 2026)");
    write("cestovni_nahrady_CZ_2026-10-01.json", R"("rok": 2026)");
    // The month and day lack their zeros, so the name is not a dated one. Its content says 2027,
    // yet for May 2027 the dated file of October 2026 goes first.
    write("cestovni_nahrady_CZ_2027-1-1.json", R"("rok": 2027)");
    write("cestovni_nahrady_2025.json", R"("platnost_od": "2025-03-01")");
    // The country is recognised despite the spaces and small letters. The files that name no
    // country are used for CZ.
    write("cestovni_nahrady.json", R"("zeme": " sk ")");
    write("old.json", R"("rok": 2020)");
    WriteFile(path("another.json"), "{}");

    EXPECT_EQ(chosen(CZ, {2027, 5, 1}), "cestovni_nahrady_CZ_2026-10-01.json");
    EXPECT_EQ(chosen(CZ, {2026, 10, 1}), "cestovni_nahrady_CZ_2026-10-01.json");
    EXPECT_EQ(chosen(CZ, {2026, 9, 30}), "cestovni_nahrady_cz_2026-01-01.JSON");
    EXPECT_EQ(chosen(CZ, {2025, 3, 1}), "cestovni_nahrady_2025.json");
    // One day before the start of cestovni_nahrady_2025.json, so the choice falls back to the file
    // known by its year 2020.
    EXPECT_EQ(chosen(CZ, {2025, 2, 28}), "old.json");
    EXPECT_EQ(chosen(CZ, {2019, 12, 31}), "");
    EXPECT_EQ(chosen(SK, {2025, 6, 1}), "cestovni_nahrady.json");
    EXPECT_THAT(RateFolder(DataDir()).listRateFileDates(CZ),
                testing::ElementsAre(QDate(2026, 10, 1), QDate(2026, 10, 1), QDate(2026, 1, 1)));

    // The override outranks the folder, the day and even the country: CZ is asked for, but the
    // file is for SK and so the currency is EUR.
    settings::RatesFileOverride.set("cestovni_nahrady.json");
    EXPECT_EQ(GetTravelRates({}, CZ, {2026, 10, 1}).currency, "EUR");
}

TEST_F(RateFiles, WhatAFileLacksComesFromTheBuiltInSetOfItsCountry) {
    // The price written as the text "2" is not a number and is passed over, so the built-in petrol
    // price stays.
    const auto rates = ParseRates("\xEF\xBB\xBF"
                                  R"({"meta": {"zeme": "sk", "rok": 2025}, "sazby": {
        "prumerna_cena_phm": {"nafta": 1.7, "benzin_95": "2"},
        "tuzemske_stravne": [7, {"od_hodin": 12, "do_hodin": null, "castka": 15}]}})");
    TSazbyNahrad expected = DefaultRatesSK();
    expected.year = 2025;
    // A year without a date means from the first of January.
    expected.validFrom = {2025, 1, 1};
    expected.dieselPrice = 1.7;
    // The 7 is no band, so the first built-in band keeps its place. In the second, the null end
    // becomes -1, meaning no upper limit, and the missing share becomes 0.
    expected.bands = {expected.bands[0], {12, -1, 15, 0}};
    EXPECT_EQ(rates, expected);
}

TEST_F(RateFiles, ADamagedFileLeavesTheBuiltInSetOfTheCountryAskedForUntilAGoodOneIsSaved) {
    WriteFile(path("cestovni_nahrady_SK_2026-01-01.json"), R"({"meta": {)");
    EXPECT_EQ(GetTravelRates(DataDir(), SK, {2026, 3, 15}), DefaultRatesSK());

    TSazbyNahrad rates = DefaultRatesSK();
    rates.carRate = 0.3;
    // Quotes, a line break and a placeholder must come back from the file unchanged.
    rates.source = "\"Opatrenie\"\r\n%1";
    // A set that was read knows its file, so the expected one needs the path too, or the
    // comparison fails.
    rates.filePath = SaveRatesFile(DataDir(), rates).file;
    EXPECT_EQ(GetTravelRates(DataDir(), SK, {2026, 3, 15}), rates);
}

// A file with a rate file's name that holds no sound set is neither listed as a period nor used.
TEST_F(RateFiles, OnlySoundFilesAreListedAndUsed) {
    TSazbyNahrad rates = DefaultRatesCZ();
    rates.validFrom = {2026, 1, 1};
    const QByteArray sound = SerializeRates(rates);
    WriteFile(path("cestovni_nahrady_CZ_2026-01-01.json"), sound);
    WriteFile(path("cestovni_nahrady_CZ_2026-03-01.json"), QByteArray::fromHex("89504e470d0a1a0a0000"));
    // A well-formed number, but far beyond what a rate may be.
    WriteFile(path("cestovni_nahrady_CZ_2026-04-01.json"), QByteArray(sound).replace("5.9", "1e308"));
    // The date in the name is real, the one in the content is not.
    WriteFile(path("cestovni_nahrady_CZ_2026-05-01.json"), QByteArray(sound).replace("2026-01-01", "2026-02-31"));
    EXPECT_THAT(RateFolder(DataDir()).listRateFileDates(CZ), testing::ElementsAre(QDate(2026, 1, 1)));
    // By its name the file of the first of April would win for this day, so its 1e308 would show
    // up as the car rate if it were used.
    EXPECT_EQ(GetTravelRates(DataDir(), CZ, {2026, 4, 15}).carRate, DefaultRatesCZ().carRate);
}

// A year that no day can be written with would be saved as a file that is never read again.
TEST_F(RateFiles, AnImportedFileCanAlwaysBeReadAgain) {
    // The last year of four digits, the first of five, and a number that fits no int. The import
    // must succeed for each and leave a readable file.
    for (const char* year : {"9999", "10000", "2e30"}) {
        const SavedRates saved =
            ImportRates(DataDir(), QByteArray(R"({"meta": {"rok": )") + year + R"(}, "sazby": {}})");
        ASSERT_TRUE(saved) << saved.error.toStdString();
        EXPECT_TRUE(ParseRates(ReadFile(saved.file))) << year << " was saved as " << saved.file.toStdString();
    }
}

TEST_F(RateFiles, ABadImportNeverReplacesAGoodFile) {
    const QString good = SaveRatesFile(DataDir(), DefaultRatesCZ()).file;
    const QByteArray before = ReadFile(good);
    // The first content is cut off in the middle and the second is valid JSON with a list where an
    // object belongs; both get the same message. The third names a country that has no rates.
    const std::pair<QByteArray, TextKey> cases[]{
        {before.left(200), lng::Dialogs("dlgRatesImportInvalidJSON")},
        {R"({"meta": {}, "sazby": []})", lng::Dialogs("dlgRatesImportInvalidJSON")},
        {QByteArray(before).replace("\"CZ\"", "\"DE\""), lng::Dialogs("dlgRatesImportInvalidContent")},
    };
    for (const auto& [content, error] : cases) {
        WriteFile(path("source.txt"), content);
        EXPECT_EQ(ImportRatesFile(DataDir(), path("source.txt")).error, error.text());
    }
    // A value that no set may hold is named.
    const QString car = lng::Dialogs("dlgRatesAmortCar").text().remove(':');
    // The labels end with a colon, which the messages leave out.
    const QString diesel = lng::Dialogs("dlgRatesFuelDiesel").text().remove(':');
    // Each fault replaces a piece of the good file's text, so the piece must occur there: if a
    // built-in 5.9 changed, nothing would be replaced and the import would succeed. The first band
    // runs from 5 to 12 hours, so a second one starting at 4 lies before it and one starting at 8
    // overlaps it; both break the order.
    const std::pair<QByteArray, QString> faults[]{
        {QByteArray(before).replace("5.9", "-5.9"),
         lng::Dialogs("dlgRatesErrBadValue").format(car, FormatTrimmed(-5.9, 4))},
        {QByteArray(before).replace("5.9", "1e308"), lng::Dialogs("dlgRatesErrBadValue").format(car, "1e+308")},
        {QByteArray(before).replace("44.5", "-44.5"),
         lng::Dialogs("dlgRatesErrBadValue").format(diesel, FormatTrimmed(-44.5, 4))},
        {QByteArray(before).replace(": 70", ": 700"), lng::Dialogs("dlgRatesErrInvalidBandRow").format(1)},
        {QByteArray(before).replace(": 155", ": -155"), lng::Dialogs("dlgRatesErrInvalidBandRow").format(1)},
        {QByteArray(before).replace("\"od_hodin\": 12", "\"od_hodin\": 4"),
         lng::Dialogs("dlgRatesErrBandOrder").format(2)},
        {QByteArray(before).replace("\"od_hodin\": 12", "\"od_hodin\": 8"),
         lng::Dialogs("dlgRatesErrBandOrder").format(2)},
        {QByteArray(before).replace("2026-10-01", "2026-02-31"),
         lng::Dialogs("dlgRatesErrBadDate").format("2026-02-31")},
    };
    for (const auto& [content, error] : faults) {
        WriteFile(path("source.txt"), content);
        EXPECT_EQ(ImportRatesFile(DataDir(), path("source.txt")).error, error);
    }
    EXPECT_EQ(ImportRatesFile(DataDir(), path("none")).error, lng::Dialogs("dlgRatesImportFileNotFound").text());
    // A path below a file cannot become a folder, so saving must report failure.
    EXPECT_FALSE(SaveRatesFile(good + "/below a file", DefaultRatesCZ()));
    // After all the refusals the good file is unchanged to the byte, and no other JSON file lies
    // beside it.
    EXPECT_EQ(ReadFile(good), before);
    EXPECT_EQ(QDir(DataDir()).entryList({"*.json"}).size(), 1);
}

} // namespace
} // namespace karvon
