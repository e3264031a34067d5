/*
 * Exercises the vehicles window, where a list and an edit form share one dialog, together with the
 * form check and the reserve calculation called directly. The fixture queues a script and opens
 * the window; edit() selects a row and loads it into the form, and btUlozit writes the form back.
 * Stored results are read from the tables after the window closes or between steps. Documents go
 * from a chosen file into the vehicle's row and come back as saved or opened files, so several
 * tests also check the disk.
 */
#include "foundation/common/files.h"
#include "foundation/common/units.h"
#include "registers/registers_test.h"
#include "registers/vehicles.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

class Vehicles : public DatabaseTest {
protected:
    void use(std::function<void(QDialog&)> operate) {
        user_.willUse<QDialog>(std::move(operate));
        ManageVehicles(nullptr, db_);
    }

    // Selecting a row does not load it; the button does, into the form of the same window, so no
    // further dialog needs a script.
    static void edit(QDialog& window, const QString& name) {
        SelectRow(window, "lvVozidla", name);
        Click(window, "btUpravit");
    }
};

TEST_F(Vehicles, ANewOneIsStoredWithItsDefaultsAndItsDocument) {
    QByteArray scan(20 * 1024 * 1024, 0);
    // Random bytes hardly compress, so the full 20 MB has to pass through the database. The fixed
    // seed keeps the content the same on each run.
    std::ranges::generate(scan, QRandomGenerator(1));
    const QString name = QString(60, 'x') + ".pdf";
    WriteFile(path(name), scan);

    use([&](QDialog& window) {
        Type(window, "ledNazev", " Škoda Octavia ");
        Type(window, "ledSPZ", "1AB 2345");
        Type(window, "ledNadrz", "30");
        Type(window, "ledZimniPriplatek", "0.5");
        user_.willChoose(path(name));
        Click(window, "btVybrat2");
        Press(window, "ledSPZ", Qt::Key_Return);
        EXPECT_THAT(Listed(window, "lvVozidla"), ElementsAre("Škoda Octavia"));
        // A save from the keyboard leaves an empty form, ready for the next vehicle.
        EXPECT_EQ(TextOf(window, "ledNazev"), "");

        // With the source file gone, the copy made below can come only from the database.
        QFile::remove(path(name));
        edit(window, "Škoda Octavia");
        Snapshot(window, "vehicle");
        // Saving without touching the document must keep it, although the form was filled from the
        // row and not from a file.
        Click(window, "btUlozit");
        edit(window, "Škoda Octavia");
        user_.willChoose(path("copy"));
        Click(window, "btUlozit2");
    });

    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 20 MB arrays on a mismatch.
    EXPECT_TRUE(ReadFile(path("copy")) == scan);
    // Fields left empty become NULL, not an empty text or 0, while the purchase date defaults to
    // the clock's day. Only the second document slot was used, so the first is NULL.
    EXPECT_EQ(count("auta WHERE rezerva = 4 AND zimni_priplatek = 0.5 AND vyrobeno IS NULL AND cena IS NULL AND "
                    "motorizace = 0 AND spotreba = '0' "
                    "AND koupeno = '2026-06-15' AND palivova_karta IS NULL AND datum_uzaverky IS NULL "
                    "AND typ_vozidla > 0 AND dokument1 IS NULL"),
              1);
    // The file name has 60 + 4 = 64 characters and the description keeps the first 50, here all x.
    EXPECT_EQ(scalar<QString>("SELECT dokument2_popis FROM auta"), name.left(50));
}

TEST_F(Vehicles, TheFirstBadFieldIsNamed) {
    // Each case sets one member and gives the field to be blamed: nullopt means the form is
    // accepted, and an empty name means a problem tied to no single field. The pairs mark the
    // limits: a surcharge of 30 passes and 30,01 does not; a model year equal to the purchase year
    // 2020 passes and 2021 does not.
    const std::tuple<QString VehicleForm::*, const char*, std::optional<QString>> cases[] = {
        {&VehicleForm::name, "", "ledNazev"},
        {&VehicleForm::plate, "", "ledSPZ"},
        {&VehicleForm::winterSurcharge, "30", std::nullopt},
        {&VehicleForm::winterSurcharge, "30,01", "ledZimniPriplatek"},
        {&VehicleForm::winterSurcharge, "nan", "ledZimniPriplatek"},
        {&VehicleForm::price, "12500.50", "ledCena"},
        {&VehicleForm::price, "9999999999", "ledCena"},
        {&VehicleForm::odometer, "-1", "ledTachometr"},
        {&VehicleForm::modelYear, "2020", std::nullopt},
        {&VehicleForm::modelYear, "2021", ""},
    };
    for (const auto& [member, text, field] : cases) {
        // Valid as it stands, so any problem found comes from the one member changed next.
        VehicleForm form{.name = "Fabia", .plate = "1A", .purchasedOn = QDate(2020, 1, 1)};
        form.*member = text;
        const auto problem = CheckVehicleForm(form);
        // Keeps "no problem" apart from "a problem without a field", which a plain string would
        // show alike as empty.
        EXPECT_EQ(problem ? std::optional(problem->field) : std::nullopt, field) << text;
    }
    // A tenth of the tank, written with a decimal comma: 50 gives 5 and 8 gives 0,8.
    EXPECT_EQ(ReserveForTank("50"), "5");
    EXPECT_EQ(ReserveForTank("8"), "0,8");
}

TEST_F(Vehicles, TankAndConsumptionAreLabelledInLitresWhateverTheUnits) {
    UseConsumptionUnit(ConsumptionUnit::MpgUk);
    use([](QDialog& window) {
        // Finds a caption through the label's buddy, the field it belongs to. Without such a label
        // the result is empty and the checks below fail.
        const auto captionOf = [&](const QString& field) {
            for (const QLabel* label : window.findChildren<QLabel*>()) {
                if (label->buddy() && label->buddy()->objectName() == field)
                    return label->text();
            }
            return QString();
        };
        EXPECT_TRUE(captionOf("ledSpotreba").contains("(l/100 km)"));
        EXPECT_TRUE(captionOf("ledNadrz").contains("(l)"));
        EXPECT_TRUE(captionOf("ledRezerva").contains("(l)"));
    });
}

TEST_F(Vehicles, OneWithoutAPurchaseDateCanBeDecommissioned) {
    // This date stands for no purchase date: after the save the column is NULL, and the
    // decommissioning date is accepted although it has no purchase date to follow.
    addVehicle("Fabia", {{"vyrobeno", 2010}, {"koupeno", QDate(1899, 12, 30)}});
    use([&](QDialog& window) {
        edit(window, "Fabia");
        Click(window, "cbVyrazeno");
        Click(window, "btUlozit");
        // The list starts with active vehicles only, so the vehicle drops out at once; switching
        // the filter off shows it again.
        EXPECT_THAT(Listed(window, "lvVozidla"), ElementsAre());
        Click(window, "cbJenAktivni");
        EXPECT_THAT(Listed(window, "lvVozidla"), ElementsAre("Fabia"));
    });
    EXPECT_EQ(count("auta WHERE koupeno IS NULL AND vyrazeno = 1 AND datum_vyrazeni = '2026-06-15'"), 1);
}

TEST_F(Vehicles, AFailedReadOrAVanishedFileWritesNothing) {
    addVehicle("Fabia", {{"dokument1", QByteArray("old")}, {"dokument1_nazev", "old.txt"}});
    const int gone = addVehicle("Gone");
    use([&](QDialog& window) {
        edit(window, "Fabia");
        // Removed behind the window's back, so the list still shows a row that can no longer be
        // loaded.
        execute("DELETE FROM auta WHERE id = :id", {{"id", gone}});
        edit(window, "Gone");
        EXPECT_EQ(user_.takeMessages().size(), 1);

        // The failed load must leave Fabia in the form: the last query expects this new name on
        // Fabia's row.
        Type(window, "ledNazev", "Fabia II");
        user_.willChoose(path("missing.pdf"));
        Click(window, "btVybrat1");
        Click(window, "btUlozit");
        // The file is read when saving, not when chosen. Its absence stops the whole save, so the
        // new name is not stored either.
        EXPECT_THAT(user_.takeMessages(), ElementsAre("File not found: " + path("missing.pdf")));
        EXPECT_EQ(count("auta WHERE nazev = 'Fabia' AND dokument1_nazev = 'old.txt'"), 1);

        // Clearing the slot drops the missing file as well as the stored document, so the next
        // save goes through and empties both columns.
        Click(window, "btSmazat1");
        Click(window, "btUlozit");
    });
    EXPECT_EQ(count("auta WHERE nazev = 'Fabia II' AND dokument1 IS NULL AND dokument1_nazev IS NULL"), 1);
}

TEST_F(Vehicles, AStoredDocumentNameNeverLeadsOutOfItsFolder) {
    const QByteArray content("x");
    addVehicle("Fabia", {{"dokument1", content},
                         {"dokument1_nazev", "../../x"},
                         {"dokument2", content},
                         {"dokument2_nazev", "C:\\scan\\a.pdf"},
                         {"dokument3", content},
                         {"dokument3_nazev", {}}});
    addVehicle("Other");
    use([&](QDialog& window) {
        edit(window, "Fabia");
        // Bytes stored without a name, as another program may leave them, are a document all the same.
        EXPECT_EQ(Find<QLineEdit>(window, "edDokument3").text(), "Document 3");
        // Another row is selected but not loaded. The buttons must still open the documents of the
        // vehicle in the form, which the names below confirm.
        SelectRow(window, "lvVozidla", "Other");
        for (const char* button : {"btZobrazit1", "btZobrazit2", "btZobrazit3"})
            Click(window, button);
    });

    QStringList names;
    for (const QUrl& url : std::as_const(user_.opened)) {
        const QFileInfo file(url.toLocalFile());
        // Both assertions come before removeRecursively: a file outside a folder of its own must
        // end the test before anything around it is deleted.
        ASSERT_FALSE(file.filePath().contains(".."));
        ASSERT_THAT(file.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), ElementsAre(file.fileName()));
        names << file.fileName();
        file.dir().removeRecursively();
    }
    // Only the last part of a stored name is kept, with either kind of slash: "../../x" gives x
    // and "C:\scan\a.pdf" gives a.pdf. The nameless text gets a made-up name and .txt.
    EXPECT_THAT(names, ElementsAre("x", "a.pdf", "Document 3.txt"));
}

TEST_F(Vehicles, DeletingOneLeavesNoneOfItsRowsEvenWithoutForeignKeys) {
    // Has the database's own catalogue compose one DROP statement per foreign key. The temporary
    // transaction ends with this statement, before the tables are altered.
    const auto keys = db::Transaction(db_).column<QString>(
        "SELECT 'ALTER TABLE ' || TRIM(rdb$relation_name) || ' DROP CONSTRAINT ' || TRIM(rdb$constraint_name) "
        "FROM rdb$relation_constraints WHERE rdb$constraint_type = 'FOREIGN KEY'");
    for (const QString& statement : keys)
        execute(statement);
    // Deleting a vehicle must also work where this table does not exist.
    execute("DROP TABLE doklady_jizdy");
    for (const int id : {addVehicle("Fabia"), addVehicle("Octavia")}) {
        // This row hangs on the trip through jid and is given no vehicle id, so it has to be found
        // by way of the vehicle's trips.
        addRow("jizdy_vydaje", {{"jid", addTrip(id, Today(), 0, 10)}});
        addRefuelling(id, Today(), 10);
        addExpense(id, Today(), 100);
        addExchange(id, Today(), 10, 0);
        addRow("poznamky", {{"aid", id}});
    }

    use([&](QDialog& window) {
        SelectRow(window, "lvVozidla", "Fabia");
        user_.willAnswerNo();
        Click(window, "btSmazat");
        EXPECT_EQ(count("auta"), 2);
        user_.willAnswerYes();
        // The row is still selected after the refusal, so the key asks about the same vehicle.
        Press(window, "lvVozidla", Qt::Key_Delete);
    });
    // Both vehicles were given the same set of rows, so one left in each table means that one set
    // went and the other stayed whole.
    for (const char* table : {"auta", "jizdy", "jizdy_vydaje", "tankovani", "vydaje", "vymena_tacho", "poznamky"})
        EXPECT_EQ(count(table), 1) << table;
}

} // namespace
} // namespace karvon
