/*
 * Takes fuel-card statements and plain lists from a file on disk to stored refuellings, partly
 * through the importer alone and partly by operating its dialog. Loading a file detects columns,
 * matches rows to vehicles and gives each row a status; ticked rows are then stored together or
 * not at all. The importer tests read statuses and database columns, while the dialog tests queue
 * a file choice and a callback before the window opens, because it runs modally. The later tests
 * turn to refused files, memory use and cancelling.
 */
#include "foundation/common/files.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "refuelling/ui/fuel_card_import_dialog.h"
#include "support/database_test.h"
#include "support/heap.h"
#include "support/widgets.h"
#include "ui/prompts.h"

#include <QPushButton>
#include <QStringEncoder>
#include <QTest>

namespace karvon {
namespace {

using namespace test;
using Status = ImportStatus;

// Fabia can be found by card or plate, Octavia by its plate alone until a test assigns it a card,
// and Octavia's records are closed to the end of 2025. The importer is declared after both, so it
// is created when they are already stored.
class FuelCardImport : public DatabaseTest {
protected:
    // The name is the same for every call, so a new content replaces the previous file. The accent
    // in it also takes the path through non-ASCII handling.
    QString file(const QByteArray& content) {
        WriteFile(path("výpis.csv"), content);
        return path("výpis.csv");
    }

    // loadFile returns a text when it refuses a file and nothing when it succeeds. A failed ASSERT
    // leaves this helper only; the calling test goes on.
    void load(const QByteArray& content) { ASSERT_EQ(importer_.loadFile(file(content)), std::nullopt); }

    std::vector<Status> statuses() const {
        std::vector<Status> result;
        for (const TFuelImportRow& row : importer_.rows())
            result.push_back(row.status);
        return result;
    }

    /// Columns of the stored refuellings, a text for each row.
    std::vector<QString> stored(QStringList columns) {
        // Without the COALESCE a single null column would turn the whole joined text into null.
        // The cast lets numbers and dates be joined too, and a subquery in brackets works as a
        // column.
        for (QString& column : columns)
            column = "COALESCE(CAST(" + column + " AS VARCHAR(100)), 'null')";
        return db::Transaction(db_).column<QString>("SELECT " + columns.join(" || '|' || ") +
                                                    " FROM tankovani ORDER BY id");
    }

    /// Opens the dialog, chooses a file with this content and goes on with `operate`.
    bool useDialog(FuelImportSource source, int preset, const QByteArray& content,
                   const std::function<void(TfmFuelCardImport&, RecordGrid<int>&)>& operate) {
        // The file choice and the callback must both be queued before RunModal, which does not
        // return until the dialog closes.
        user_.willChoose(file(content));
        user_.willUse<TfmFuelCardImport>([&](TfmFuelCardImport& dialog) {
            Click(dialog, "btnVybratSoubor");
            operate(dialog, Find<RecordGrid<int>>(dialog, "vstRadky"));
        });
        TfmFuelCardImport dialog(nullptr, db_, source, preset);
        // True means that the dialog was accepted and stored something. Closing it after a failed
        // or cancelled import gives false.
        return RunModal(dialog) && dialog.importedAny();
    }

    const int fabia_ = addVehicle("Fabia", {{"spz", "1AB 2345"}, {"palivova_karta", "7000-11"}});
    const int octavia_ = addVehicle("Octavia", {{"spz", "2CD 6789"}, {"datum_uzaverky", QDate(2025, 12, 31)}});
    TFuelCardImporter importer_{db_};
};

TEST_F(FuelCardImport, RecognisesColumnsByTheirHeaders) {
    using enum FuelCardField;
    // Headers are tried one at a time, so no other column competes for the field. The last four
    // must stay unmapped: a price per litre or an amount of VAT taken for the total or the rate
    // would spoil the prices without any error.
    const std::pair<const char*, std::optional<FuelCardField>> cases[] = {
        {"Datum transakce", Date},
        {"Čas", Time},
        {"Číslo karty", Card},
        {"RZ", Plate},
        {"Množství", Quantity},
        {"CENA_BEZ_DPH", Net},
        {"DPH", VatRate},
        {"VAT rate", VatRate},
        {"Cena s DPH", Total},
        {"Celková částka", Total},
        {"Měna transakce", Currency},
        {"Kurz", ExchangeRate},
        {"Kurz měny", ExchangeRate},
        {"Částka v cizí měně", ForeignAmount},
        {"Čerpací stanice", Station},
        {"Zboží", Product},
        {"km", Odometer},
        {"Cena za litr", {}},
        {"Jednotková cena bez DPH", {}},
        {"Částka DPH", {}},
        {"Místo", {}},
    };
    for (const auto& [header, field] : cases) {
        const auto columns = DetectFuelCardColumns({header}).columns;
        // -1 stands for no column on both sides, so an unrecognised header can be compared like
        // the others.
        EXPECT_EQ(columns.empty() ? -1 : columns.begin()->first.id, field ? ImportField(*field).id : -1) << header;
    }
    // Both headers mention a card. The first takes that field, and the second goes to the product
    // instead of replacing it.
    EXPECT_EQ(DetectFuelCardColumns({"Karta", "Palivová karta"}).columns,
              (std::map<ImportField, int>{{Card, 0}, {Product, 1}}));
}

TEST_F(FuelCardImport, GivesEachRowItsStatus) {
    addVehicle("Vozík", {{"spz", "9ZZ 9999"}, {"typ_vozidla", 8}});
    // The first three rows of the statement are measured against this refuelling of 40 l for 1600.
    addRefuelling(fabia_, {2026, 1, 5}, 1000, 40, {{"celkova_cena", 1600}});
    // Blank lines give no row, so the statuses count from the first line after the header. 40,05 l
    // for 1600,50 is still the stored purchase; 0,06 l or 0,51 in price makes it another one.
    // "Olej pro diesel" is not fuel although it names one, and 31.12.2025 is the last closed day
    // of Octavia.
    load("\nDatum;Karta;SPZ;Zboží;Litry;Celkem\n"
         "5.1.2026;7000 11;2CD6789;Natural 95;40,05;1600,50\n"
         "5.1.2026;700011;;Natural 95;40,06;1600\n"
         "5.1.2026;700011;;;-40;-1600,51\n\n"
         "5.1.2026;;1ab-2345;Olej pro diesel;1;200\n"
         "31.12.2025;;2CD6789;Diesel;30;1000\n"
         "5.1.2026;;9ZZ9999;Diesel;30;1000\n"
         "5.13.2026;700011;;Diesel;30;1000\n"
         "5.1.2026;700011\n"
         "5.1.2026;700011;\"cut\"");
    EXPECT_EQ(statuses(), std::vector({Status::Duplicate, Status::Ok, Status::Ok, Status::NonFuel, Status::Locked,
                                       Status::Unmatched, Status::Error, Status::Error, Status::Error}));
    // The row names Fabia's card and Octavia's plate, and the card decides.
    EXPECT_EQ(importer_.getRow(0).vehicleId, fabia_);
    // Only the two Ok rows start ticked. Ticking all nine brings the count to 4, so two more
    // accept a tick by hand and the remaining five refuse it.
    EXPECT_EQ(importer_.checkedCount(), 2);
    for (int row = 0; row < importer_.rowCount(); ++row)
        importer_.setChecked(row, true);
    EXPECT_EQ(importer_.checkedCount(), 4);
}

TEST_F(FuelCardImport, ConvertsForeignPrices) {
    settings::VatPayer.set(true);
    // Row 1 converts 50 EUR at 25,125 to 1256,25. Row 2 has no rate, but 1250 for 50 EUR gives 25.
    // Row 3 has neither a rate nor a second amount to derive it from, so it is an error.
    const QByteArray statement = "Datum;Karta;Litry;Celkem;Bez DPH;Cizí částka;Měna;Kurz\n"
                                 "1.2.2026;700011;10;1210;;;CZK;\n"
                                 "2.2.2026;700011;10;50;41,67;;eur;25,125\n"
                                 "3.2.2026;700011;10;1250;;50;EUR;\n"
                                 "4.2.2026;700011;10;50;;;EUR;\n";
    load(statement);
    EXPECT_EQ(importer_.getRow(2).exchangeRate, 25);
    EXPECT_EQ(importer_.getRow(3).status, Status::Error);
    importer_.importChecked(true, FuelImportSource::FuelCard);
    // The home purchase is split at 21 %, 1210 into 1000 and VAT. The foreign ones are stored with
    // a rate of 0 and a net price equal to the total, so the 41,67 of the statement is not used.
    EXPECT_THAT(
        stored({"celkova_cena", "cena_bez_dph", "sazba_dph", "cena_mena", "CAST(cena_cizi AS INTEGER)"}),
        testing::ElementsAre("1210.00|1000.00|21|null|null", "1256.25|1256.25|0|EUR|50", "1250.00|1250.00|0|EUR|50"));

    // The same statement under a Slovak locale, where the euro is the home currency: the koruna
    // row turns foreign, and the last row no longer needs a rate.
    SetFormatLocale(QLocale(QLocale::Slovak));
    load(statement);
    EXPECT_TRUE(importer_.getRow(0).isForeign);
    EXPECT_FALSE(importer_.getRow(3).isForeign);
}

TEST_F(FuelCardImport, FillsTheListsOfARefuelling) {
    // The lists are emptied so that the names added below are the only candidates for a match, in
    // a known order.
    execute("DELETE FROM nazvy_paliv");
    execute("DELETE FROM pumpy");
    for (const char* name : {"Natural", "Diesel", "Diesel Premium"})
        addRow("nazvy_paliv", {{"nazev", name}});
    for (const char* name : {"U", "Pumpař"})
        addRow("pumpy", {{"nazev", name}});
    // "diesel premium" finds the longer name and not just Diesel, and "PUMPAR Brno" finds Pumpař
    // despite case and accent. An unknown fuel or an empty station falls back to the first name in
    // its list. The reading 12 344,5 loses its fraction, and -5 becomes 0, which means no reading.
    load("Datum;Karta;Zboží;Litry;Celkem;Stanice;Tachometr\n"
         "1.2.2026;700011;diesel premium;30;1000;PUMPAR Brno;12 344,5\n"
         "2.2.2026;700011;Diesel B7;30;1000;;-5\n"
         "3.2.2026;700011;LPG;30;1000;" +
         QByteArray(60, 'u') + ";\n");
    importer_.importChecked(false, FuelImportSource::FuelCard);
    // Without a town column the station's text goes to the town, cut to 50 characters: "PUMPAR
    // Brno" has 11, the sixty letters keep 50. The unit price is derived, 1000 / 30 = 33,333.
    EXPECT_THAT(
        stored({"(SELECT nazev FROM nazvy_paliv n WHERE n.id = phm)", "(SELECT nazev FROM pumpy p WHERE p.id = pumpa)",
                "zpusob_platby", "tachometr", "cena_za_l", "plna", "CHAR_LENGTH(mesto)", "poznamky"}),
        testing::ElementsAre("Diesel Premium|Pumpař|2|12344|33.333|n|11|Import CCS (diesel premium) [700011]",
                             "Diesel|U|2|0|33.333|n|null|Import CCS (Diesel B7) [700011]",
                             "Natural|U|2|0|33.333|n|50|Import CCS (LPG) [700011]"));
}

TEST_F(FuelCardImport, StoresAllRowsOrNone) {
    const QByteArray statement = "Datum;SPZ;Litry;Celkem\n1.2.2026;1AB2345;30;1000\n2.2.2026;2CD6789;30;1000\n";
    // False is expected because nothing was stored and the dialog was not accepted. The first row,
    // whose vehicle still exists, must be taken back with the second.
    EXPECT_FALSE(useDialog(FuelImportSource::FuelCard, 0, statement, [&](QDialog& dialog, auto&) {
        // The second row's vehicle goes while the rows are shown, so that its insert fails.
        execute("DELETE FROM auta WHERE id = " + QString::number(octavia_));
        Click(dialog, "btnImportovat");
        EXPECT_TRUE(user_.takeMessages().value(0).startsWith(lng::Dialogs("CantSaveData").text()));
        EXPECT_TRUE(dialog.isVisible());
    }));
    EXPECT_EQ(count("tankovani"), 0);
}

// Each row gets the refuelling editor's checks: no future day, figures that round to something and fit their
// columns, and no more than the tank holds while that is checked. Purchases listed as debits stay positive.
TEST_F(FuelCardImport, MarksRowsThatTheEditorWouldRefuseAsInvalid) {
    // The tests' today is 15.6.2026, so the first row is just in time and the second a day late.
    // 0,002 l rounds to 0,00. 0,01 l for 99 999 has acceptable figures, but its unit price would
    // be 9 999 900. The last two rows fail on the reading and on the VAT rate.
    load("Datum;Karta;Litry;Celkem;Tachometr;DPH\n"
         "15.6.2026;700011;30;-1000;9999999;\n"
         "16.6.2026;700011;30;1000;;\n"
         "1.1.99;700011;30;1000;;\n"
         "1.2.2026;700011;51;1000;;\n"
         "1.2.2026;700011;0,002;1600;;\n"
         "1.2.2026;700011;30;1e308;;\n"
         "1.2.2026;700011;30;1e12;;\n"
         "1.2.2026;700011;0,01;99999;;\n"
         "1.2.2026;700011;30;1000;1e12;\n"
         "1.2.2026;700011;30;1000;;40000\n");
    EXPECT_EQ(statuses(), std::vector({Status::Ok, Status::Error, Status::Error, Status::Error, Status::Error,
                                       Status::Error, Status::Error, Status::Error, Status::Error, Status::Error}));
    EXPECT_EQ(importer_.getRow(0).totalPrice, 1000);
    // Ticking the rows by hand must not get the invalid ones in: one refuelling is imported out of
    // ten.
    for (int row = 0; row < importer_.rowCount(); ++row)
        importer_.setChecked(row, true);
    EXPECT_EQ(importer_.importChecked(true, FuelImportSource::FuelCard).imported, 1);
    EXPECT_THAT(stored({"datum", "tachometr", "celkova_cena"}), testing::ElementsAre("2026-06-15|9999999|1000.00"));

    settings::CheckTankVolume.set(false);
    // Assigning a vehicle judges the row again, now without the tank check, and its 51 l pass. The
    // assignment has to follow the change of the setting.
    importer_.assignVehicle(3, octavia_);
    EXPECT_EQ(importer_.getRow(3).status, Status::Ok);
}

// A quote that never closes would swallow the rest of the statement into one note; the file is refused instead.
TEST_F(FuelCardImport, RefusesAFileWhoseQuoteNeverCloses) {
    QByteArray statement = "Datum;Karta;Litry;Celkem;Poznámka\n1.2.2026;700011;30;1000;ok\n"
                           "2.2.2026;700011;30;1000;Shell \"Praha 5\n";
    for (int i = 0; i < 998; ++i)
        statement += "3.2.2026;700011;30;1000;\n";
    EXPECT_EQ(importer_.loadFile(file(statement)), lng::Dialogs("dlgFCIOpenQuote").format(3));
    EXPECT_EQ(importer_.rowCount(), 0);

    // The dialog passes on the importer's message once and leaves nothing to import.
    useDialog(FuelImportSource::FuelCard, 0, statement, [&](QDialog& dialog, auto& grid) {
        EXPECT_EQ(user_.takeMessages(), QStringList{lng::Dialogs("dlgFCIOpenQuote").format(3)});
        EXPECT_TRUE(grid.isEmpty());
        EXPECT_FALSE(Find(dialog, "btnImportovat").isEnabled());
    });
    EXPECT_EQ(count("tankovani"), 0);

    // A second stray quote further down would close the first and leave the rows between in one note.
    statement.replace(statement.lastIndexOf("3.2.2026;700011;30;1000;"), 24, "4.2.2026;700011;30;1000;5\" rim");
    EXPECT_EQ(importer_.loadFile(file(statement)), lng::Dialogs("dlgFCIStrayQuote").format(3));
    EXPECT_EQ(importer_.rowCount(), 0);
}

TEST_F(FuelCardImport, AssignsACardTicksRowsAndImports) {
    settings::VatPayer.set(true);
    QStringEncoder encode("windows-1250");
    const QByteArray statement = encode(u"Datum;Číslo karty;Zboží;Množství;Cena s DPH;Město;Stanice;Měna;Kurz\n"
                                        "1.2.2026;8000 22;Natural 95;30,5;1210;Plzeň;Na Borech;;\n"
                                        "2.2.2026;8000 22;Myčka;1;242;Plzeň;;;\n"
                                        "3.2.2026;9000 33;Diesel;40;1500;Žďár;;;\n"
                                        "4.2.2026;7000 11;Diesel;20;32;Linz;;EUR;25,125\n"
                                        "?;7000 11;Diesel;20;32;;;;\n");
    // The watch has to exist before the dialog opens, so that it hears the notices of reading as
    // well as of storing.
    const NoticeWatch watch;
    EXPECT_TRUE(useDialog(FuelImportSource::FuelCard, 0, statement, [&](QDialog& dialog, auto& grid) {
        EXPECT_EQ(TextOf(dialog, "lblSouborInfo"), "výpis.csv  [Windows-1250, \";\"]");
        EXPECT_FALSE(grid.isColumnHidden(9));
        // Just one row is selected, but assigning the vehicle reaches the second row too, which
        // has the same card. The third has another card and stays without a vehicle.
        grid.selectRow(0);
        Choose(dialog, "cboVozidlo", "[2CD 6789] Octavia");
        Click(dialog, "btnPriradit");
        EXPECT_EQ(ColumnTexts(grid, 3), QStringList({"Octavia", "Octavia", "---", "Fabia", "Fabia"}));

        // The file has no odometer column: its rows have no reading, which the user may type.
        EXPECT_EQ(ColumnTexts(grid, 8), QStringList({"", "", "", "", ""}));
        // The answer to the prompt is queued before the click that opens it, since the click
        // returns after the prompt has closed.
        user_.willUse<QDialog>([](QDialog& prompt) {
            EXPECT_EQ(TextOf(prompt, "edTachometr"), "");
            Type(prompt, "edTachometr", "54321");
            Click(prompt, "btOk");
        });
        Click(dialog, "btnUpravitTacho");
        Click(dialog, "btnMapovani");
        Snapshot(dialog, "fuel card rows");
        // The space key flips a tick. Row 1, a car wash, is ticked by hand; row 2 has no vehicle
        // and refuses; row 3 was ticked and is now left out.
        for (const int row : {1, 2, 3}) {
            grid.selectRow(row);
            QTest::keyClick(&grid, Qt::Key_Space);
        }
        // Rows 0 and 1 remain: 30,5 + 1 = 31,50 l and 1210 + 242 = 1452, or 1000 + 200 = 1200
        // without VAT. simplified() turns the non-breaking spaces into plain ones.
        EXPECT_EQ(TextOf(dialog, "lblSouhrn").simplified(),
                  "Selected 2 of 5 | 31,50 l | 1 452,00 Kč (1 200,00 Kč excl. VAT)");
        Click(dialog, "btnImportovat");
    }));
    EXPECT_EQ(user_.takeMessages(), QStringList{lng::Dialogs("dlgFCIImportDone").format(2, 3)});
    // Reading and storing the rows each show how far they have come.
    EXPECT_THAT(watch.texts(),
                testing::IsSupersetOf({lng::Dialogs("ReadingData").text(), lng::Dialogs("ImportingRecords").text()}));
    EXPECT_EQ(watch.highestProgress(), 1000);
    EXPECT_THAT(watch.texts(), testing::Contains(lng::Dialogs("ImportingRecords").text() + '\n' +
                                                 lng::Dialogs("dlgFCIStoredRows").format(2, 2)));
    EXPECT_THAT(stored({"tachometr", "plna", "mesto"}), testing::ElementsAre("54321|p|Plzeň", "0|p|Plzeň"));
    // The import also stores the new card number with the vehicle, so that the next statement
    // finds it without help.
    EXPECT_EQ(scalar("SELECT id FROM auta WHERE palivova_karta = '8000 22'"), octavia_);
}

TEST_F(FuelCardImport, MapsAPlainListByHandToThePresetVehicle) {
    // The unit changes what the grid shows and not what is stored: 37,85 l appear as 10,00 US
    // gallons, and the row below still keeps 37.85.
    UseConsumptionUnit(ConsumptionUnit::MpgUs);
    EXPECT_TRUE(
        useDialog(FuelImportSource::PlainCsv, octavia_, "1.2.2026\t37,85\t1000\n", [&](QDialog& dialog, auto& grid) {
            // No header names the columns, so importing is impossible until they are mapped and
            // applied.
            EXPECT_FALSE(Find(dialog, "btnImportovat").isEnabled());
            Choose(dialog, "cboMapDatum", "1: 1.2.2026");
            Choose(dialog, "cboMapLitry", "2: 37,85");
            Choose(dialog, "cboMapCenaSDph", "3: 1000");
            // Unticking the header makes the file's one line a row. Treated as a header, it would
            // leave nothing to import.
            Click(dialog, "cbMaHlavicku");
            Click(dialog, "btnAplikovatMapovani");
            EXPECT_EQ(ColumnTexts(grid, 5), QStringList{"10,00"});
            Click(dialog, "btnImportovat");
        }));
    // A plain list differs from a card statement in the stored way of payment, 1 instead of 2, and
    // has no import note.
    EXPECT_THAT(stored({"aid", "litru", "zpusob_platby", "poznamky"}),
                testing::ElementsAre(QString::number(octavia_) + "|37.85|1|"));
}

TEST_F(FuelCardImport, ABadSecondFileLeavesNothingToImport) {
    const QByteArray statement = "Datum;Karta;Litry;Celkem\n1.2.2026;700011;30;1000\n";
    useDialog(FuelImportSource::FuelCard, 0, statement, [&](QDialog& dialog, auto& grid) {
        // Choosing another encoding takes effect at once, as the label shows, without choosing the
        // file again.
        Choose(dialog, "cboMapKodovani", "ISO-8859-2");
        EXPECT_TRUE(TextOf(dialog, "lblSouborInfo").contains("ISO-8859-2"));
        // Blank lines, a file that does not exist and a directory: each gives a single message and
        // clears the rows of the good file, which could otherwise be imported by mistake.
        for (const QString& bad : {file(" \r\n\n"), path("missing.csv"), path("")}) {
            user_.willChoose(bad);
            Click(dialog, "btnVybratSoubor");
            EXPECT_EQ(user_.takeMessages().size(), 1) << bad;
            EXPECT_TRUE(grid.isEmpty());
        }
        // Binary bytes hold a quote that nothing closes.
        user_.willChoose(file(QByteArray::fromHex("504b0304ff000a81003b220d9800fe")));
        Click(dialog, "btnVybratSoubor");
        EXPECT_EQ(user_.takeMessages(), QStringList{lng::Dialogs("dlgFCIOpenQuote").format(2)});
        EXPECT_FALSE(Find(dialog, "btnImportovat").isEnabled());
    });
}

/// A statement of the fleet's cards, each line about as long as a provider's.
QByteArray LongStatement(int rows) {
    // Row 29, for example, is 02.02.2026 with card 7000-09, plate 1AB 2345 and 30,29 l. Days stop
    // at 28 so that every month has them. Many dates lie after the tests' today, which does not
    // matter to tests that count rows and bytes.
    QByteArray text = "Datum;Číslo karty;SPZ;Zboží;Množství;Cena bez DPH;Cena s DPH;Město;Čerpací stanice\r\n";
    for (int i = 0; i < rows; ++i) {
        text +=
            FormatText("%02d.%02d.2026;7000-%02d;%s;Natural 95;%d,%02d;%d,%02d;%d,%02d;Žďár nad Sázavou;Benzina %d\r\n",
                       1 + i % 28, 1 + i / 28 % 12, i % 20, i % 2 ? "1AB 2345" : "2CD 6789", 1 + i % 60, i % 100,
                       1000 + i % 900, i % 100, 1210 + i % 900, i % 100, i % 500)
                .toUtf8();
    }
    return text;
}

// A statement of millions of rows has to fit in memory: its text is kept once, only while it is parsed, and the
// window shows the importer's rows without a copy of them.
TEST_F(FuelCardImport, AReadTakesAtMostFiveTimesTheFilesSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count";
#else
    constexpr int Rows = 40'000;
    const QByteArray content = LongStatement(Rows);
    const auto allocated = HeapInUse;
    const size_t bound = 5 * size_t(content.size());
    size_t peak = 0;
    // Taken after the statement is built, so the test's own copy of the text is not charged to the
    // importer.
    size_t before = allocated();
    // The heap is sampled during the read, because the text is released before load() returns and
    // a look at the end would miss the peak.
    importer_.setProgress([&](qsizetype done, qsizetype) {
        if (done % 1000 == 0)
            peak = std::max(peak, allocated());
    });
    load(content);
    EXPECT_EQ(importer_.rowCount(), Rows);
    EXPECT_LT(std::max(peak, allocated()) - before, bound);

    // The fixture's importer still holds its rows while the dialog reads the file again, hence
    // twice the bound against the same starting point.
    useDialog(FuelImportSource::FuelCard, 0, content, [&](TfmFuelCardImport&, RecordGrid<int>& grid) {
        EXPECT_EQ(grid.rows().size(), size_t(Rows));
        EXPECT_LT(allocated() - before, bound + bound);
    });
#endif
}

// Cancelled while it stores, the import takes back the rows stored so far, says so, and keeps the rows for another try.
TEST_F(FuelCardImport, AStoreCanBeCancelledAndStoresNothing) {
    const QByteArray statement = "Datum;SPZ;Litry;Celkem\n1.2.2026;1AB2345;30;1000\n2.2.2026;1AB2345;30;1000\n";
    EXPECT_TRUE(useDialog(FuelImportSource::FuelCard, 0, statement, [&](QDialog& dialog, auto& grid) {
        // The notice to cancel is picked by its text, "1 of 2" stored, so the cancel arrives when
        // there is already a row to take back.
        CancelTheNextWaitNotice(lng::Dialogs("dlgFCIStoredRows").format(1, 2));
        Click(dialog, "btnImportovat");
        EXPECT_EQ(user_.takeMessages(), QStringList{lng::Dialogs("dlgFCIImportCancelled").text()});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(count("tankovani"), 0);
        EXPECT_EQ(grid.rows().size(), 2U);
        // The cancel was used up by the first attempt, so this one runs through, and the dialog
        // returns true.
        Click(dialog, "btnImportovat");
    }));
    EXPECT_EQ(count("tankovani"), 2);
}

// Cancelled while it reads, the window holds nothing of the file, nor of the one it read before, and says nothing.
TEST_F(FuelCardImport, AReadCanBeCancelledAndKeepsNothing) {
    const QString statement = file(LongStatement(20'000));
    // The file is queued twice, once for each click on the button below.
    user_.willChoose(statement);
    user_.willChoose(statement);
    user_.willUse<TfmFuelCardImport>([&](TfmFuelCardImport& dialog) {
        auto& grid = Find<RecordGrid<int>>(dialog, "vstRadky");
        Click(dialog, "btnVybratSoubor");
        EXPECT_EQ(grid.rows().size(), 20'000U);
        // Set after the first read has finished, so that it stops the second one. Rows from the
        // first read are then in the window and have to disappear.
        CancelTheNextWaitNotice();
        Click(dialog, "btnVybratSoubor");
        EXPECT_TRUE(grid.rows().empty());
        EXPECT_FALSE(Find<QPushButton>(dialog, "btnImportovat").isEnabled());
        EXPECT_EQ(TextOf(dialog, "lblSouborInfo"), lng::Dialogs("dlgFCINoFileSelected").text());
        EXPECT_EQ(TextOf(dialog, "lblSouhrn"), "");
    });
    TfmFuelCardImport dialog(nullptr, db_, FuelImportSource::FuelCard, 0);
    // The modal result alone would not do: an accepted dialog counts as an import when it has
    // stored something.
    EXPECT_FALSE(RunModal(dialog) && dialog.importedAny());
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
    EXPECT_TRUE(stored({"id"}).empty());
}

} // namespace
} // namespace karvon
