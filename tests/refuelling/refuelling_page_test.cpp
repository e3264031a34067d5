/*
 * Drives the refuelling page and its editor, filter and deletion through real widgets, and
 * compares what the grid, the status line and the database then hold. A test writes rows straight
 * into the database, shows the page, queues answers or dialog callbacks on user_, and only then
 * calls the page method that opens the dialog. The fixture's selection_ carries the vehicle, the
 * period and the notices of changed data to the page. Checks made inside a callback see the editor
 * while it is open; those after the call see what was saved.
 */
#include "foundation/common/files.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/refuelling.h"
#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "refuelling/suggestions.h"
#include "refuelling/ui/editor_dialog.h"
#include "refuelling/ui/filter_dialog.h"
#include "refuelling/ui/refuelling_page.h"
#include "support/database_test.h"
#include "support/widgets.h"
#include "ui/fields/date_fields.h"

#include <QTest>

#include <set>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

class RefuellingPage : public DatabaseTest {
protected:
    // Runs after all members are built, so the page already exists when it is given its vehicle.
    RefuellingPage() {
        selection_.setVehicle({car_, "Octavia"});
        page_.resize(1000, 300);
    }

    /// One column of the only refuelling.
    QString stored(const QString& column) { return scalar<QString>("SELECT " + column + " FROM tankovani"); }

    // Follows the order of grid_.rows(), so the expected markers are listed row by row.
    std::vector<RefuelMarker> markers() const {
        std::vector<RefuelMarker> markers;
        std::ranges::transform(grid_.rows(), std::back_inserter(markers), &TTankovani::marker);
        return markers;
    }

    /// The titles of the columns in which some cell is bold.
    std::set<QString> boldColumns() const {
        // A set, so a title counts once however many of its cells are bold, and a test can name
        // the exact columns.
        std::set<QString> titles;
        const QAbstractItemModel& model = *grid_.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                // A cell without a font of its own yields a default QFont, which does not count as
                // bold.
                if (model.data(model.index(row, column), Qt::FontRole).value<QFont>().bold())
                    titles.insert(model.headerData(column, Qt::Horizontal).toString());
            }
        }
        return titles;
    }

    // Opens the first row in the editor and runs operate on it. The callback must be queued before
    // editRecord(), because that call opens the dialog. The page is shown and the row selected
    // anew each time, so a test can call this repeatedly.
    void editFirst(const std::function<void(TfmTankovani&)>& operate) {
        Show(page_);
        grid_.selectRow(0);
        user_.willUse<TfmTankovani>(operate);
        page_.editRecord();
    }

    // Members are built in the order declared, and each needs the ones before it: the page takes
    // selection_, and grid_ is looked up inside the finished page. Reordering them would use
    // objects not yet built.
    const int car_ = addVehicle();
    Selection selection_;
    TfraTankovani page_{db_, selection_};
    RecordGrid<TTankovani>& grid_ = Find<RecordGrid<TTankovani>>(page_, "VSTS");
};

// The previous refuelling lies outside the chosen June, yet it still supplies the distance: 10600
// - 10000 = 600 km, and 39 l over 600 km is 6,50. The total is worked out from the unit price: 39
// x 38.9 = 1517,10.
TEST_F(RefuellingPage, NewRefuellingShowsItsConsumption) {
    addRefuelling(car_, {2025, 12, 28}, 10'000);
    addTrip(car_, Today(), 10'000, 10'600);
    WriteFile(path("receipt.pdf"), "%PDF");
    selection_.setPeriod({2026, 6});
    Show(page_);

    user_.willChoose(path("receipt.pdf"));
    user_.willUse<TfmTankovani>([](TfmTankovani& editor) {
        // The city is already filled in before anything is typed.
        EXPECT_EQ(TextOf(editor, "cboMesto"), "Brno");
        Type(editor, "ledTachometr", "10600");
        Type(editor, "ledLitru", "39");
        Type(editor, "moPoznamky", "Shell & spol.");
        Click(editor, "cbPlna");
        Click(editor, "btVybrat2");
        // Enter in the last field still works out the total.
        auto& unitPrice = Find(editor, "ledCenaZaLitr");
        // The keys go to the field directly, because the closing Enter is part of what is tested.
        unitPrice.setFocus();
        QTest::keyClicks(&unitPrice, "38.9\r");
    });
    page_.createRecord();

    EXPECT_THAT(ColumnTexts(grid_, 5), ElementsAre("6,50"));
    EXPECT_EQ(page_.status().summary,
              "Average consumption: 6,50 | Refuelled: 39,00\u00a0l | Average price/l: 38,90\u00a0Kč | "
              "Distance: 600\u00a0km | Total: 1\u00a0517,10\u00a0Kč");
    // The file chosen with the second button goes to the second document slot with its content and
    // name, and the first slot stays NULL.
    EXPECT_EQ(count("tankovani WHERE dokument2 = '%PDF' AND dokument2_popis = 'receipt.pdf' AND dokument1 IS NULL"), 1);
    EXPECT_THAT(RememberedNotes(), ElementsAre("Shell & spol."));
    Snapshot(page_, "refuelling page");
}

// A fuel-card file without an odometer column stores its rows with the reading 0.
TEST_F(RefuellingPage, RefuellingWithoutReadingLiesByItsDateAndBendsNoFigure) {
    // The row without a reading has no distance, but its 20 l are not lost: they join the 10 l of
    // the next refuelling by date, so 30 l over 450 km gives 6,67. Without them the last row would
    // show 2,22. The average takes 60 l over 900 km, leaving out the first 40 l, which have no
    // distance before them, while the refuelled total counts all 100 l.
    addRefuelling(car_, {2026, 1, 5}, 898'200, 40);
    addRefuelling(car_, {2026, 2, 5}, 898'650, 30);
    addRefuelling(car_, {2026, 2, 20}, 0, 20);
    addRefuelling(car_, {2026, 3, 5}, 899'100, 10);
    selection_.setPeriod({2026});
    Show(page_);

    const auto column = [&](int index) {
        return ColumnTexts(grid_, index).replaceInStrings(QString(QChar::Nbsp), " ");
    };
    // By the odometer, as the list is sorted.
    EXPECT_THAT(column(0), ElementsAre("", "898 200", "898 650", "899 100"));
    EXPECT_THAT(column(6), ElementsAre("---", "---", "450", "450"));
    EXPECT_THAT(column(5), ElementsAre("---", "---", "6,67", "6,67"));
    const QString summary = QString(page_.status().summary).replace(QChar::Nbsp, ' ');
    EXPECT_TRUE(summary.startsWith("Average consumption: 6,67 | Refuelled: 100,00 l")) << qPrintable(summary);
    EXPECT_TRUE(summary.contains("| Distance: 900 km |")) << qPrintable(summary);

    // Opened, it shows no reading rather than 0, and keeps having none until one is typed, which then counts.
    const auto edit = [&](const QString& reading) {
        // Found by its volume, since its place in the list changes once it has a reading.
        grid_.select(&TTankovani::litres, 20.0);
        user_.willUse<TfmTankovani>([&](TfmTankovani& editor) {
            EXPECT_EQ(TextOf(editor, "ledTachometr"), "");
            Type(editor, "ledTachometr", reading);
            Click(editor, "btUlozit");
            EXPECT_EQ(editor.result(), QDialog::Accepted);
        });
        page_.editRecord();
    };
    // Saving with the field left empty is accepted for this existing record and keeps the stored
    // 0.
    edit("");
    EXPECT_EQ(scalar("SELECT tachometr FROM tankovani WHERE litru = 20"), 0);
    EXPECT_THAT(column(6), ElementsAre("---", "---", "450", "450"));
    // The reading splits the last 450 km: 898900 - 898650 = 250, and 899100 - 898900 = 200.
    edit("898900");
    EXPECT_THAT(column(6), ElementsAre("---", "450", "250", "200"));

    // A new refuelling needs its reading.
    user_.willUse<TfmTankovani>([&](TfmTankovani& editor) {
        Type(editor, "ledTachometr", "");
        Click(editor, "btUlozit");
        EXPECT_EQ(user_.takeMessages(), QStringList{lng::Dialogs("dlgRefNoOdometer").text()});
    });
    page_.createRecord();
}

// Years of saves keep the newest notes in their order of first use, not every note ever written.
TEST_F(RefuellingPage, RemembersOnlyTheNewestNotes) {
    Refuelling refuelling;
    // Runs one past the limit on purpose: notes 0 to 100 are saved, and with room for 100 the
    // oldest, number 0, falls out.
    for (int i = 0; i <= settings::RememberedNotesLimit; ++i) {
        refuelling.note = QString("Poznámka %1").arg(i);
        RememberLastUsed(refuelling);
    }
    // Differs from a remembered note only in case, so it takes that note's place, index 4, with
    // the new spelling. It neither adds an entry nor moves to the end.
    refuelling.note = "POZNÁMKA 5";
    RememberLastUsed(refuelling);

    const QStringList notes = RememberedNotes();
    ASSERT_EQ(notes.size(), settings::RememberedNotesLimit);
    EXPECT_EQ(notes.front(), "Poznámka 1");
    EXPECT_EQ(notes[4], "POZNÁMKA 5");
    EXPECT_EQ(notes.back(), "Poznámka 100");
}

// The stored "Brno " with its trailing space and the trip's "Brno" must merge into one entry, and
// the blank destination must give none. The van's Zlín and Žatec stay out because the lookup is
// asked for car_ only.
TEST_F(RefuellingPage, CitiesOfferedAreTheVehiclesOwnEachOnce) {
    const int van = addVehicle("Transit");
    addRefuelling(car_, Today(), 100, 40, {{"mesto", "Brno "}});
    addRefuelling(car_, Today(), 200, 40, {{"mesto", "Aš"}});
    addRefuelling(van, Today(), 100, 40, {{"mesto", "Zlín"}});
    addTrip(car_, Today(), 0, 10, {{"kam", "Cheb"}});
    addTrip(car_, Today(), 10, 20, {{"kam", "Brno"}});
    addTrip(car_, Today(), 20, 30, {{"kam", " "}});
    addTrip(van, Today(), 0, 10, {{"kam", "Žatec"}});
    const auto cities = [&](CitySource source) {
        return db::Read(db_, LoadRefuellingLookups, car_, source).cities.join(' ');
    };
    EXPECT_EQ(cities(CitySource::RefuellingsAndTrips), "Aš Brno Cheb");
    EXPECT_EQ(cities(CitySource::Refuellings), "Aš Brno");
}

// Follows the amounts through a chain of entries, each compared with all four fields at once. The
// order of typing matters, since each step starts from what the previous one left in the fields.
TEST_F(RefuellingPage, PricesAndVatCompleteEachOther) {
    settings::VatPayer.set(true);
    user_.willUse<TfmTankovani>([](TfmTankovani& editor) {
        const auto shown = [&] {
            return QStringList{TextOf(editor, "ledCena"), TextOf(editor, "ledLitru"), TextOf(editor, "ledCenaZaLitr"),
                               TextOf(editor, "ledCenaBezDph")}
                .join(' ');
        };
        // The net price comes with no total yet, so the total follows at 21 %: 100 x 1.21 = 121,
        // and 121 / 4 = 30,25 per litre.
        Type(editor, "ledLitru", "4");
        Type(editor, "ledCenaBezDph", "100");
        EXPECT_EQ(shown(), "121,00 4 30,25 100");
        // A typed total changes the unit price, 242 / 4 = 60,50, but leaves the net price that was
        // typed before.
        Type(editor, "ledCena", "242");
        EXPECT_EQ(shown(), "242 4 60,50 100");
        // After the rate and the unit price are entered, the total still stands at 242 and the
        // others fit it: 242 / 1.21 = 200 net, and 242 / 40 = 6,05 l.
        Choose(editor, "cboSazbaDph", "21");
        Type(editor, "ledCenaZaLitr", "40");
        EXPECT_EQ(shown(), "242 6,05 40 200,00");

        Type(editor, "ledTachometr", "500");
        // From here the total is in the foreign currency: 40 x 25.3 = 1012 for the books.
        Click(editor, "cbCiziMena");
        Type(editor, "ledKurz", "25,3");
        Type(editor, "ledLitru", "30");
        Type(editor, "ledCena", "40");
        EXPECT_EQ(TextOf(editor, "lbPrepocteno"), "Amount for the books: 1012,00\u00a0Kč");
        Snapshot(editor, "refuelling abroad");
        Click(editor, "btUlozit");
    });
    page_.createRecord();
    // All stored amounts are in the home currency: 1012 / 30 = 33.733 per litre. The rate of 21
    // chosen earlier does not survive the switch: the net price equals the total and the rate is
    // 0.
    EXPECT_EQ(stored("celkova_cena || ' ' || cena_bez_dph || ' ' || sazba_dph || ' ' || cena_za_l || ' ' || cena_mena"),
              "1012.00 1012.00 0 33.733 EUR");
}

// The net price is in the home currency and the total in the foreign one, so choosing 21 % gives
// 100 x 1.21 / 25 = 4,84. The total was cleared before the litres were typed, so no unit price
// existed, and filling in the total must not create one.
TEST_F(RefuellingPage, ARateChosenForAForeignReceiptLeavesItsUnitPrice) {
    settings::VatPayer.set(true);
    user_.willUse<TfmTankovani>([](TfmTankovani& editor) {
        Click(editor, "cbCiziMena");
        Type(editor, "ledKurz", "25");
        Type(editor, "ledCenaBezDph", "100");
        Type(editor, "ledCena", "");
        Type(editor, "ledLitru", "4");
        Choose(editor, "cboSazbaDph", "21");
        EXPECT_EQ(TextOf(editor, "ledCena"), "4,84");
        EXPECT_EQ(TextOf(editor, "ledCenaZaLitr"), "");
        EXPECT_EQ(TextOf(editor, "cboCiziMena"), "EUR");
    });
    page_.createRecord();
}

// A VAT payer is set up because the net price and the VAT rate are among the expected stops.
TEST_F(RefuellingPage, KeyboardWalksTheEditorAsItIsLaidOut) {
    settings::VatPayer.set(true);
    user_.willUse<TfmTankovani>([](TfmTankovani& editor) {
        QStringList stops;
        for (int i = 0; i < 7; ++i) {
            // The key goes to whichever widget has the focus now, so each Tab continues from the
            // stop reached by the previous one.
            QTest::keyClick(editor.focusWidget(), Qt::Key_Tab);
            stops << editor.focusWidget()->objectName();
        }
        EXPECT_EQ(stops.join(' '), "cbPlna ledCena ledLitru ledCenaZaLitr ledCenaBezDph cboSazbaDph cbCiziMena");

        // The note is a single line: Enter is swallowed and the text around it joins up.
        QTest::keyClicks(&Find(editor, "moPoznamky"), "one\rline");
        EXPECT_EQ(TextOf(editor, "moPoznamky"), "oneline");
    });
    page_.createRecord();
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
}

// No editor is queued, since pressing Enter on the row must not open one.
TEST_F(RefuellingPage, RecordsOfATrailerDoNotOpen) {
    addRefuelling(car_, {2026, 3, 1}, 500);
    selection_.setVehicle({.id = car_, .name = "Octavia", .type = TypeId(VehicleType::Trailer)});
    Show(page_);
    grid_.selectRow(0);
    // Without a current row the key press would do nothing anyway and the test would prove
    // nothing.
    ASSERT_TRUE(grid_.current());
    QTest::keyClick(&grid_, Qt::Key_Return);
}

// The figures are picked so that any recalculation would show. 15 l appears as 3,96 gallons, which
// converts back to 14.99 l, and 600 at 15 % would give 521.74 net instead of the stored 499.50.
// The price per gallon is 600 / 3.9626 = 151,42, so it too comes from the exact volume and not
// from the rounded one.
TEST_F(RefuellingPage, SavingUntouchedChangesNoFigure) {
    settings::VatPayer.set(true);
    UseConsumptionUnit(ConsumptionUnit::MpgUs);
    addRefuelling(car_, {2026, 3, 1}, 500, 15, {{"celkova_cena", 600}, {"cena_bez_dph", 499.5}, {"sazba_dph", 15}});
    editFirst([](TfmTankovani& editor) {
        EXPECT_EQ(TextOf(editor, "ledLitru"), "3,96");
        Click(editor, "btUlozit");
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    });
    EXPECT_EQ(stored("litru || ' ' || celkova_cena || ' ' || cena_bez_dph || ' ' || sazba_dph"),
              "15.00 600.00 499.50 15");
    EXPECT_THAT(ColumnTexts(grid_, 3), ElementsAre("151,42"));
}

// Once someone who is not a VAT payer changes an amount, the stored split is dropped: the net
// price becomes the total and the rate 0.
TEST_F(RefuellingPage, ANonPayersChangedAmountsTakeNoVat) {
    addRefuelling(car_, {2026, 3, 1}, 500, 15, {{"celkova_cena", 600}, {"cena_bez_dph", 495.87}, {"sazba_dph", 21}});
    const auto edit = [&](const char* field, const char* value) {
        editFirst([&](TfmTankovani& editor) {
            Type(editor, field, value);
            Click(editor, "btUlozit");
        });
        return stored("litru || ' ' || celkova_cena || ' ' || cena_bez_dph || ' ' || sazba_dph");
    };
    EXPECT_EQ(edit("ledCena", "660"), "15.00 660.00 660.00 0");
    // Puts a split back, 660 / 1.21 = 545.45, to show that a change of the litres alone drops it
    // too, although the total stays the same.
    execute("UPDATE tankovani SET cena_bez_dph = 545.45, sazba_dph = 21");
    EXPECT_EQ(edit("ledLitru", "16"), "16.00 660.00 660.00 0");
}

// The total is 45.123 x 24.987 = 1127.49 and its net price at 19 % is 947.47. The third decimal
// matters: worked out again from 45.12 the total would come to 1127.41, so an untouched save must
// keep the stored values.
TEST_F(RefuellingPage, ANonPayersUnchangedForeignRefuellingKeepsItsSplitUntilItsAmountChanges) {
    addRefuelling(car_, {2026, 3, 1}, 500, 15,
                  {{"celkova_cena", 1127.49},
                   {"cena_bez_dph", 947.47},
                   {"sazba_dph", 19},
                   {"cena_cizi", 45.123},
                   {"cena_mena", "EUR"},
                   {"kurz", 24.987}});
    const auto edit = [&](const std::function<void(TfmTankovani&)>& change) {
        editFirst([&](TfmTankovani& editor) {
            change(editor);
            Click(editor, "btUlozit");
        });
        return stored("celkova_cena || ' ' || cena_bez_dph || ' ' || sazba_dph || ' ' || cena_mena");
    };
    EXPECT_EQ(edit([](TfmTankovani&) {}), "1127.49 947.47 19 EUR");
    // Changing just the currency counts as a change of the amount: the split goes, while the total
    // in the books stays.
    EXPECT_EQ(edit([](TfmTankovani& editor) { Type(editor, "cboCiziMena", "CHF"); }), "1127.49 1127.49 0 CHF");
}

TEST_F(RefuellingPage, DeclinedWarningKeepsTheInputAndUndoesTheVehiclesNewStart) {
    // Puts the vehicle's start above its refuellings, so the reading 1500 typed below falls under
    // it.
    execute("UPDATE auta SET tachometr = 5000");
    addRefuelling(car_, {2026, 3, 1}, 1000);
    // Two answers for the first save, used in this order: option 0, then a No that stops it.
    user_.willAnswer(0);
    user_.willAnswerNo();
    user_.willUse<TfmTankovani>([&](TfmTankovani& editor) {
        Type(editor, "ledTachometr", "1500");
        Type(editor, "ledLitru", "10");
        Type(editor, "ledCena", "4000");
        Click(editor, "btUlozit");
        // The refused save leaves the editor open with its input, and the vehicle's start in the
        // database is 5000, not a new value.
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(scalar("SELECT tachometr FROM auta"), 5000);

        // With Shift held the second save goes through, although no further answers are queued.
        user_.heldKeys = Qt::ShiftModifier;
        Click(editor, "btUlozit");
    });
    page_.createRecord();
    EXPECT_EQ(count("tankovani"), 2);
}

// The two records differ in note and in plna, so a bulk save that wrote untouched fields would
// make them alike.
TEST_F(RefuellingPage, BulkEditWritesOnlyWhatWasChangedAndAllOrNothing) {
    const int driver = addDriver();
    addRefuelling(car_, {2026, 3, 1}, 500, 40, {{"rid", driver}, {"mesto", "Kolín"}, {"poznamky", "one"}});
    const int second =
        addRefuelling(car_, {2026, 4, 1}, 900, 40, {{"rid", driver}, {"plna", "n"}, {"poznamky", "two"}});
    // Makes the database refuse any city for the second record. The first save can therefore write
    // one record and fail on the other, which is the case a rollback has to cover.
    execute("ALTER TABLE tankovani ADD CONSTRAINT sabotage CHECK (id <> " + QString::number(second) +
            " OR mesto IS NULL)");
    Show(page_);
    grid_.selectAll();
    user_.willUse<TfmTankovani>([&](TfmTankovani& editor) {
        Choose(editor, "cboTypSpotreby", "Motorway");
        Click(editor, "ledRidicSmazat");
        Type(editor, "cboMesto", "Cheb");
        Click(editor, "btUlozit");
        EXPECT_EQ(user_.takeMessages().size(), 1);
        // Clearing the driver was part of the failed save, so no record may have lost its driver,
        // not even the one the constraint accepts.
        EXPECT_EQ(count("tankovani WHERE rid IS NULL"), 0);

        // An emptied city is stored as NULL, which the constraint allows, so the same open editor
        // can now save.
        Type(editor, "cboMesto", "");
        Click(editor, "btUlozit");
    });
    page_.editRecord();
    EXPECT_EQ(count("tankovani WHERE rid IS NULL AND mesto IS NULL AND misto_jizdy = 2"), 2);
    // The notes and plna are as they were before the bulk edit.
    EXPECT_EQ(scalar<QString>("SELECT LIST(poznamky || plna) FROM tankovani"), "onep,twon");
}

TEST_F(RefuellingPage, ClosedPeriodProtectsItsRecords) {
    addRefuelling(car_, {2026, 1, 10}, 500);
    addRefuelling(car_, {2026, 3, 10}, 900);
    // Closes January, so the first record is protected and the March one is not.
    execute("UPDATE auta SET datum_uzaverky = '2026-01-31'");
    Show(page_);
    // Each of the three attempts ends in one message: editing the closed record, deleting it, and
    // editing a selection that contains it. No editor and no answer is queued for them.
    grid_.selectRow(0);
    page_.editRecord();
    page_.deleteRecords();
    grid_.selectAll();
    page_.editRecord();
    EXPECT_EQ(user_.takeMessages().size(), 3);

    grid_.selectRow(1);
    user_.willAnswerYes();
    page_.deleteRecords();
    EXPECT_THAT(ColumnTexts(grid_, 0), ElementsAre("500"));
}

// Covers two ways in which a deletion of several records can fail part way, one found beforehand
// and one raised by the database. In both, all three records must remain.
TEST_F(RefuellingPage, SeveralChosenGoTogetherOrNotAtAll) {
    addRefuelling(car_, {2026, 1, 10}, 500);
    const int february = addRefuelling(car_, {2026, 2, 10}, 700);
    addRefuelling(car_, {2026, 3, 10}, 900);
    execute("UPDATE auta SET datum_uzaverky = '2026-01-31'");
    Show(page_);
    // The closed one comes last, after two that could go.
    grid_.setSort({1, Qt::DescendingOrder});
    grid_.selectAll();
    page_.deleteRecords();
    EXPECT_EQ(user_.takeMessages().size(), 1) << "the closed period is told, and nothing is asked";
    EXPECT_EQ(count("tankovani"), 3);

    execute("UPDATE auta SET datum_uzaverky = NULL");
    execute("CREATE EXCEPTION kept 'kept'");
    // The rows are still sorted by descending date, so February stands between two records that
    // could be deleted.
    execute("CREATE TRIGGER keep_february FOR tankovani BEFORE DELETE AS BEGIN IF (OLD.id = " +
            QString::number(february) + ") THEN EXCEPTION kept; END");
    grid_.selectAll();
    user_.willAnswerYes();
    page_.deleteRecords();
    EXPECT_THAT(user_.takeMessages(), ElementsAre(lng::Dialogs("DeleteRecordsQuestion").format(3), testing::_))
        << "the question, then the failure";
    EXPECT_EQ(count("tankovani"), 3);

    execute("DROP TRIGGER keep_february");
    // With the confirmation switched off no question is asked, so no answer is queued.
    settings::ConfirmDeletion.set(false);
    grid_.selectAll();
    page_.deleteRecords();
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
    EXPECT_EQ(count("tankovani"), 0);
}

// Each of the last two rows misses one condition: the third costs too little with its 10 l, and
// the fourth has no matching note. The first matches although its text is in capitals and has
// letters around it.
TEST_F(RefuellingPage, FilterRangeAndPeriodReplaceEachOther) {
    addRefuelling(car_, {2025, 3, 1}, 100, 40, {{"poznamky", "xŽLUTÝx"}});
    addRefuelling(car_, {2026, 3, 1}, 200, 40, {{"poznamky", "žlutý"}});
    addRefuelling(car_, {2026, 4, 1}, 300, 10, {{"poznamky", "žlutý"}});
    addRefuelling(car_, {2026, 5, 1}, 400, 40);
    selection_.setPeriod({2026});
    Show(page_);
    user_.willUse<TfmFiltrHlavni>([](TfmFiltrHlavni& dialog) {
        Click(dialog, "cbDatum");
        Find<DateField>(dialog, "dtpDatumOd").setValue({2025, 1, 1});
        Type(dialog, "ledText", "žlutý");
        Choose(dialog, "cboPorovnani", ">=");
        Type(dialog, "edCena", "1600");
        Click(dialog, "btOk");
    });
    page_.chooseFilter();
    // The filter's own date range takes over, so the period of the selection opens up to
    // everything and the 2025 record appears.
    EXPECT_TRUE(selection_.period().isAll());
    EXPECT_THAT(ColumnTexts(grid_, 0), ElementsAre("100", "200"));

    // The reverse direction: a newly chosen period replaces the filter's dates, while the page
    // still counts as filtered.
    selection_.setPeriod({2025});
    Settle();
    EXPECT_THAT(ColumnTexts(grid_, 0), ElementsAre("100"));
    EXPECT_TRUE(page_.state().filtered);
}

TEST_F(RefuellingPage, ChecksMarkRowsUntilTheSelectionChanges) {
    using enum RefuelMarker;
    execute("UPDATE auta SET zimni_priplatek = 10");
    settings::MarkAboveAverage.set(true);
    // Consumption by row: none for the first, 50 l over 2000 km = 2,50, then twice 25 l over 500
    // km = 5,00. The first two volumes lie just above and exactly on the limit of 50 l.
    addRefuelling(car_, {2025, 9, 1}, 1000, 51);
    addRefuelling(car_, {2025, 9, 15}, 3000, 50);
    addRefuelling(car_, {2025, 10, 15}, 3500, 25);
    addRefuelling(car_, {2025, 11, 15}, 4000, 25);
    settings::SuspiciousDeviation.set(45);
    settings::AverageConsumption.set(4);
    Show(page_);

    // 51 l is marked and 50 l is not, so the limit itself still passes. The last two rows are
    // above the set average of 4, but a check replaces that marking with its own.
    page_.checkVolumes();
    EXPECT_THAT(markers(), ElementsAre(Suspect, None, None, None));
    EXPECT_THAT(boldColumns(), ElementsAre(lng::Other("ColVolume") + " (" + VolumeUnit() + ')'));
    // 100 l over 3000 km averages 3,33, and 5,00 is 50 % above that, more than the 45 allowed. The
    // November row has the same 5,00 but passes thanks to the winter surcharge. The marks of the
    // volume check are gone.
    page_.checkConsumption();
    EXPECT_THAT(markers(), ElementsAre(None, None, Suspect, None));
    EXPECT_THAT(boldColumns(), ElementsAre(lng::Other("ColAverage").text()));
    // This period contains the same four rows, so only the marks change: the check's go and those
    // above the average of 4 return.
    selection_.setPeriod({2025});
    Settle();
    EXPECT_THAT(markers(), ElementsAre(None, None, AboveLimit, AboveLimit));
}

// After each change the page must show the same rows and summary as a list read afresh from the
// database. The changes build on one another, so their order is part of the test, and a mistake
// left by one step can also surface in a later one.
TEST_F(RefuellingPage, TakesUpEachKindOfChangeAsAFullReloadWould) {
    const int other = addVehicle("Fabia");
    std::vector<int> ids;
    for (int month = 1; month <= 5; ++month)
        ids.push_back(addRefuelling(car_, {2025, month, 10}, 1000 * month, 30 + month));
    Show(page_);
    // The functions run in the loop below, not while the list is built. Each one alters the
    // database first and then returns the notice that describes the change.
    const std::vector<std::pair<const char*, std::function<DataChange()>>> changes{
        {"new refuelling between two, which splits their distance",
         [&] {
             return DataChange::refuellings(car_, {addRefuelling(car_, {2025, 2, 20}, 2500, 20)});
         }},
        {"edited reading, which moves the neighbours' consumption",
         [&] {
             execute("UPDATE tankovani SET tachometr = 3300, plna = 'N' WHERE id = :id", {{"id", ids[2]}});
             return DataChange::refuellings(car_, {ids[2]});
         }},
        {"date moved before the first, with a reading that keeps it last by the odometer",
         [&] {
             // By date the record now comes first, but its reading of 5000 is still the highest,
             // so the two orders disagree.
             execute("UPDATE tankovani SET datum = :den WHERE id = :id", {{"den", QDate(2024, 12, 1)}, {"id", ids[4]}});
             return DataChange::refuellings(car_, {ids[4]});
         }},
        {"refuelling moved to another vehicle",
         [&] {
             // The notice names the vehicle the record has left, whose list has to lose it.
             execute("UPDATE tankovani SET aid = :aid WHERE id = :id", {{"aid", other}, {"id", ids[1]}});
             return DataChange::refuellings(car_, {ids[1]});
         }},
        {"deleted refuelling",
         [&] {
             execute("DELETE FROM tankovani WHERE id = :id", {{"id", ids[0]}});
             return DataChange::refuellings(car_, {ids[0]});
         }},
        {"bulk edit, which leaves the VAT unstated",
         [&] {
             execute("UPDATE tankovani SET poznamky = 'Dálnice', cena_bez_dph = NULL, sazba_dph = NULL "
                     "WHERE id IN (:a, :b)",
                     {{"a", ids[3]}, {"b", ids[4]}});
             return DataChange::refuellings(car_, {ids[3], ids[4]});
         }},
        {"the VAT stated again",
         [&] {
             execute("UPDATE tankovani SET cena_bez_dph = 1000, sazba_dph = 21 WHERE id = :id", {{"id", ids[4]}});
             return DataChange::refuellings(car_, {ids[4]});
         }},
        {"another vehicle's refuelling",
         [&] {
             return DataChange::refuellings(other, {addRefuelling(other, {2025, 3, 1}, 500)});
         }},
        {"fuel-card import, which names no records",
         [&] {
             addRefuelling(car_, {2025, 6, 1}, 6000);
             addRefuelling(other, {2025, 6, 1}, 900);
             // A notice without a vehicle or records gives the page nothing to narrow the change
             // down by.
             return DataChange();
         }},
        {"a change of the settings",
         [&] {
             settings::MarkAboveAverage.set(true);
             settings::AverageConsumption.set(3);
             return DataChange();
         }},
    };
    for (const auto& [name, change] : changes) {
        selection_.notifyDataChanged(change());
        page_.ensureLoaded();
        // Uses the page's vehicle and the current period, so both lists answer the same question.
        const RefuellingList full = db::Read(db_, AktualizujSeznamVST, RefuellingQuery{car_, selection_.period()});
        EXPECT_EQ(grid_.rows(), full.rows) << name;
        EXPECT_EQ(page_.status().summary, RefuelSummaryText(full)) << name;
    }
}

} // namespace
} // namespace karvon
