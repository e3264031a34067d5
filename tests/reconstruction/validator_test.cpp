/*
 * Tests the check of a logbook for contradictions and missing data, and the dialog that shows its
 * findings. The fixture writes a logbook without findings into the database; a test then spoils it
 * with SQL, runs the validator over the spring of 2026 and compares the texts it returns. The
 * dialog tests first queue what the user will do in each window and then call
 * ShowLogbookValidation, so handlers must be registered before the window opens. Row ids follow
 * the order of insertion in the fixture, and the SQL throughout relies on them.
 */
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "reconstruction/validation/ui/validation_dialog.h"
#include "refuelling/ui/editor_dialog.h"
#include "support/database_test.h"
#include "support/printing.h"
#include "support/readers.h"
#include "support/widgets.h"
#include "ui/fields/date_fields.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace karvon {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Both ends belong to the period. The fixture's records all lie in March, well inside it.
const DateRange Spring{{2026, 3, 1}, {2026, 5, 31}};

/// A clean logbook: Praha to Brno and back on two Mondays, with a full tank at home after each, at 7 l/100 km.
class Validator : public DatabaseTest {
protected:
    // Refuellings 1 to 3 stand at 1000, 1400 and 1800 km on 2, 10 and 17 March. Trips 1 and 2
    // cover 1000 to 1400 on the 9th, trips 3 and 4 cover 1400 to 1800 on the 16th. Each 400 km at
    // 7 l/100 km uses the 28 l of the next fill. Changing the order or the numbers here breaks the
    // statements and expected texts of the tests below.
    Validator() {
        execute("UPDATE auta SET spotreba = '7', majitel = 1");
        addRefuelling(car_, {2026, 3, 2}, 1000, 28);
        int odometer = 1000;
        for (const QDate day : {QDate(2026, 3, 9), QDate(2026, 3, 16)}) {
            for (const bool back : {false, true}) {
                const QDateTime departure = WallTime(day, {back ? 14 : 8, 0});
                addTrip(car_, departure, odometer, odometer + 200,
                        {{"datum_prijezdu", departure.addSecs(2 * 3600)},
                         {"odkud", back ? "Brno" : "Praha"},
                         {"kam", back ? "Praha 4" : "Brno"},
                         {"ucel_jizdy", "Meeting"}});
                odometer += 200;
            }
            addRefuelling(car_, day.addDays(1), odometer, 28, {{"mesto", "Praha"}});
        }
        // Trip 3 now departs from exactly the place where trip 2 ended. The refuellings stay in
        // plain "Praha", so the clean logbook also shows that a district matches its town.
        execute("UPDATE jizdy SET odkud = 'Praha 4' WHERE id = 3");
    }

    /// Each finding as "E text" or "W text".
    QString findings() { return findings(ValidationSettings::current(car_)); }

    // Keeps the validator's order and joins the findings with line breaks, without one at the end.
    // An empty string therefore means no finding, and a pattern can tell the first finding from
    // later ones.
    QString findings(const ValidationSettings& settings) {
        QStringList lines;
        for (const auto& finding : db::Read(db_, TLogbookValidator::validate, car_, Spring, settings).items)
            lines << (finding.isError() ? "E " : "W ") + finding.text;
        return lines.join('\n');
    }

    // Initialised before the constructor's body, which already needs the id.
    const int car_ = addVehicle();
};

TEST_F(Validator, FindsNothingInACleanLogbook) {
    EXPECT_EQ(findings(), "");
    // A company vehicle is judged more strictly, as the planted faults show, so the same logbook
    // has to pass under that ownership too.
    execute("UPDATE auta SET majitel = 2");
    EXPECT_EQ(findings(), "");
}

// A fuel-card row whose file had no odometer column is stored with 0: it has no distance of its own, ends no span
// and bounds no range, and its context names no reading.
TEST_F(Validator, ARefuellingWithoutAReadingIsNoFinding) {
    addRefuelling(car_, {2026, 3, 12}, 0, 5, {{"mesto", "Praha"}});
    addRefuelling(car_, {2026, 3, 20}, 0, 3, {{"mesto", "Praha"}, {"plna", "n"}});
    EXPECT_EQ(findings(), "");
    execute("UPDATE auta SET nadrz = 40");
    EXPECT_EQ(findings(), "");
    // Moves both rows without a reading to a Saturday. The expected text goes straight from the
    // town to the litres, with no kilometres between, and its closing line break requires the
    // finding of the second row to follow.
    execute("UPDATE tankovani SET datum = '2026-03-14' WHERE tachometr = 0");
    EXPECT_THAT(findings().toStdString(), testing::ContainsRegex("W Refuelled at a weekend[^\n]*.Praha, 5,00 l.\n"));
}

// Between two readings the tank was filled once more without one: the distance across that fill is the reach of two
// fills, not of one tank.
TEST_F(Validator, AFillWithoutAReadingAddsToTheReachOfTheDistanceAcrossIt) {
    // At 7 l/100 km a tank of 28 l lasts 400 km, which is the distance between two neighbouring
    // fills. Without the middle reading 800 km lie between readings but two fills cover them; once
    // that row is deleted, a single tank would have to.
    execute("UPDATE auta SET nadrz = 28");
    EXPECT_EQ(findings(), "");
    execute("UPDATE tankovani SET tachometr = 0 WHERE id = 2");
    EXPECT_EQ(findings(), "");
    execute("DELETE FROM tankovani WHERE id = 2");
    EXPECT_THAT(findings().toStdString(), HasSubstr("800\u00a0km were driven without refuelling"));
}

// One way to spoil the clean logbook: a name for the test, one or more statements separated by
// semicolons, and a regular expression that the findings must contain.
struct PlantedFault {
    const char* name;
    QString sql;
    const char* expected;
};

// Each parameter is a test of its own and starts from a newly built clean logbook, so faults
// cannot add up.
class PlantedFaults : public Validator, public testing::WithParamInterface<PlantedFault> {};

TEST_P(PlantedFaults, AreFound) {
    settings::VatPayer.set(true);
    // Cuts at every semicolon and keeps empty parts. A text value must therefore not contain one,
    // and a list of statements must not end with one.
    for (const QString& statement : GetParam().sql.split(';'))
        execute(statement);
    EXPECT_THAT(findings().toStdString(), testing::ContainsRegex(GetParam().expected));
}

// Goes in front of another statement, hence the semicolon at its end. It has to be defined above
// the table, which copies it while the globals are initialised in their order in the source.
const QString Company = "UPDATE auta SET majitel = 2;";

// In the patterns ^ and $ mean the start and end of all findings together, so "^E [^\n]*...$"
// allows exactly one finding. A dot often stands for a bracket, which would need escaping. Some
// sums: 200 km within one hour give the 200 km/h of Speed; 7 l against a rated 5 l is 40 % too
// much, above the limit of 30; a winter surcharge of 7.5 % lifts 4 l only to 4.3 l; and Balance
// sets all three fills, 84 l, against 800 km.
const PlantedFault Faults[]{
    {"Gap", "UPDATE jizdy SET tachometr_start = 1210 WHERE id = 2", "^W [^\n]*1210–1400 km. . previous: Praha -> Brno"},
    {"CompanyGap", Company + "UPDATE jizdy SET tachometr_start = 1210 WHERE id = 2", "^E [^\n]*1210–1400"},
    {"OverlapOnce", "UPDATE jizdy SET tachometr_start = 1190 WHERE id = 2", "^E [^\n]*1190–1400[^\n]*$"},
    {"Speed", "UPDATE jizdy SET datum_prijezdu = '2026-03-09 09:00' WHERE id = 1",
     "W An average speed of 200\u00a0km\u2060/\u2060h"},
    {"NoDuration", "UPDATE jizdy SET datum_prijezdu = datum_odjezdu WHERE id = 1",
     "W A trip of 200\u00a0km takes no time"},
    {"BeforePurchase", "UPDATE auta SET koupeno = '2026-03-10'", "E The date 09.03.2026 is before"},
    {"Decommissioned", "UPDATE auta SET vyrazeno = 1, datum_vyrazeni = '2026-03-16'", "E The date 17.03.2026 is after"},
    {"Future", "UPDATE jizdy SET datum_prijezdu = '2026-07-01 10:00' WHERE id = 4", "W The date 01.07.2026"},
    {"NoPlace", "UPDATE jizdy SET kam = ' ' WHERE id = 1", "W A business trip lacks its origin"},
    {"NoPurpose", "UPDATE jizdy SET ucel_jizdy = NULL WHERE id = 1", "W A business trip lacks its purpose"},
    {"Amortisation", Company + "UPDATE jizdy SET sazba_amortizace = 5.6 WHERE id = 1", "E The per-kilometre"},
    {"PrivateAllowance", "UPDATE jizdy SET typ_jizdy = 0, stravne = 100 WHERE id = 1", "E A travel allowance"},
    {"MealsUntimed", "UPDATE jizdy SET datum_odjezdu = '2026-03-09', stravne = 100 WHERE id = 1",
     "E A business trip with a meal"},
    {"Elsewhere", "UPDATE jizdy SET odkud = 'Brnov' WHERE id = 2", "W [^\n]*Brnov[^\n]*previous"},
    {"NoVolume", "UPDATE tankovani SET litru = 0 WHERE id = 2", "E The volume of 0,00\u00a0l is not valid"},
    {"OverTank", "UPDATE auta SET nadrz = 27", "E The volume of 28,00\u00a0l is larger than the tank .27\u00a0l."},
    {"Total", "UPDATE tankovani SET celkova_cena = 1143 WHERE id = 2", "W The total of 1143,00\u00a0Kč"},
    {"ForeignVat", "UPDATE tankovani SET cena_cizi = 45, sazba_dph = NULL WHERE id = 2", "E [^\n]*rate of 21\u00a0%"},
    {"Weekend", "UPDATE tankovani SET datum = '2026-03-14' WHERE id = 2", "W Refuelled at a weekend"},
    {"OffRoute", "UPDATE tankovani SET mesto = 'Cheb' WHERE id = 2", "W [^\n]*.Cheb.. .1400 km, 28,00 l."},
    {"Free", Company + "UPDATE tankovani SET celkova_cena = 0 WHERE id = 2", "W The refuelling has no price"},
    {"Price", "UPDATE tankovani SET cena_za_l = 50, celkova_cena = 1400 WHERE id = 2",
     "^W The price 50,00[^\n]*.25,0\u00a0%[^\n]*$"},
    {"Duplicate", "UPDATE tankovani SET datum = '2026-03-10', tachometr = 1400 WHERE id = 3", "W The same fuel"},
    {"Thirsty", "UPDATE auta SET spotreba = '5'",
     "W The consumption of 7,00\u00a0[^\n]* 5,00\u00a0l\u2060/\u2060100\u00a0km by more than 30\u00a0%"},
    {"ThirstyInWinter", "UPDATE auta SET spotreba = '4', zimni_priplatek = 7.5", "winter surcharge 7,5\u00a0%"},
    {"Range",
     "UPDATE auta SET nadrz = 28; UPDATE tankovani SET tachometr = 900 WHERE id = 1; UPDATE tankovani SET litru = 15 "
     "WHERE id = 2",
     "W 500\u00a0km were driven[^\n]*at most 400\u00a0km"},
    {"RangeAtEnd", "UPDATE auta SET nadrz = 40; DELETE FROM tankovani WHERE id > 1",
     "W 800\u00a0km were driven[^\n]*at most 672\u00a0km"},
    {"NoTrips", Company + "DELETE FROM jizdy", "E The company vehicle has refuellings in this period .3."},
    {"Uncovered", Company + "DELETE FROM jizdy WHERE id = 4", "E Kilometres not covered by trips: 200 "},
    {"Balance", "UPDATE auta SET spotreba = '3'",
     "W 84,00\u00a0l were refuelled for 800\u00a0km, but at most 81,2\u00a0l"},
    {"ReadingFalls", "UPDATE tankovani SET tachometr = 900 WHERE id = 3", "^E "},
};
// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Validator, PlantedFaults, testing::ValuesIn(Faults),
                         [](const auto& info) { return info.param.name; });

TEST_F(Validator, ReadsEachTripOnce) {
    // Counts the rows fetched from the trips table during one run. The fixture has four trips, so
    // a second pass over the table would show up as eight.
    EXPECT_EQ(recordsRead([&] { findings(); }, {"jizdy"}), (std::map<QString, qint64>{{"jizdy", 4}}));
}

TEST_F(Validator, SlovakRulesAllowAFifthAboveTheRatedConsumption) {
    // 7 l is about 23 % above 5.7 l: within the default limit of 30 %, beyond the Slovak one of 20
    // %. The decimal comma is part of the test, since the column holds text.
    execute("UPDATE auta SET spotreba = '5,7'");
    EXPECT_EQ(findings(), "");
    settings::TaxJurisdiction.set("SK");
    EXPECT_THAT(findings().toStdString(), HasSubstr("by more than 20\u00a0%"));
}

TEST_F(Validator, JudgesByTheDayAndRulesItIsGiven) {
    execute("UPDATE auta SET spotreba = '5,7'");
    ValidationSettings settings = ValidationSettings::current(car_);
    // The day and the jurisdiction are changed in the passed settings alone, while the stored ones
    // stay as they were. With 15 March as today, the trips of 16 March lie in the future.
    settings.today = {2026, 3, 15};
    settings.jurisdiction = Jurisdiction::SK;
    const std::string found = findings(settings).toStdString();
    EXPECT_THAT(found, HasSubstr("W The date 16.03.2026"));
    EXPECT_THAT(found, HasSubstr("by more than 20\u00a0%"));
}

TEST_F(Validator, VolumesStayInLitresWhateverUnitIsChosen) {
    settings::VolumeUnit.set("gal");
    UseConsumptionUnit(ConsumptionUnit::MpgUk);
    // The consumption unit is a global of the process, so it is put back on leaving the test, also
    // after a failure, or later tests would calculate in miles.
    const auto metric = qScopeGuard([] { UseConsumptionUnit(ConsumptionUnit::Metric); });
    execute("UPDATE auta SET nadrz = 27");
    EXPECT_THAT(findings().toStdString(),
                HasSubstr("E The volume of 28,00\u00a0l is larger than the tank (27\u00a0l)."));
}

TEST_F(Validator, ExaminesTheTripsThatTouchThePeriod) {
    // A trip belongs to the period if it departs by the last day and its departure or arrival is
    // not before the first. Thus one that spans the whole spring counts, midnight of 1 March is
    // inside and midnight of 1 June is outside. An arrival before the departure does not exclude a
    // trip, but a missing arrival does.
    const std::pair<const char*, bool> cases[]{
        {"datum_odjezdu = '2026-02-27 08:00', datum_prijezdu = '2026-02-28 23:59'", false},
        {"datum_odjezdu = '2026-02-27 08:00', datum_prijezdu = '2026-03-01 00:00'", true},
        {"datum_odjezdu = '2026-02-27 08:00', datum_prijezdu = '2026-06-02 10:00'", true},
        {"datum_odjezdu = '2026-05-31 23:59', datum_prijezdu = '2026-02-27 10:00'", true},
        {"datum_odjezdu = '2026-06-01 00:00', datum_prijezdu = '2026-02-27 10:00'", false},
        {"datum_odjezdu = '2026-03-09 08:00', datum_prijezdu = NULL", false},
    };
    for (const auto& [days, examined] : cases) {
        // The allowance on a private trip serves as a probe: its error appears exactly when trip 1
        // was examined.
        execute(QString("UPDATE jizdy SET typ_jizdy = 0, stravne = 100, %1 WHERE id = 1").arg(days));
        EXPECT_EQ(findings().contains("claimed for a private trip"), examined) << days;
    }
}

TEST_F(Validator, HtmlAndPrintoutFollowTheFilterButSumUpEverything) {
    execute("UPDATE jizdy SET ucel_jizdy = NULL");
    // Trip 1 becomes private and needs no purpose, so one error and three warnings remain. The
    // filter hides the error from the list, yet the summary has to count it.
    execute("UPDATE jizdy SET typ_jizdy = 0, stravne = 100 WHERE id = 1");
    const QTemporaryDir folder;
    const QString printout = folder.filePath("printout.pdf");
    user_.willUse<TfmLogbookValidation>([](TfmLogbookValidation& dialog) {
        Click(dialog, "rbPouzeVarovani");
        Click(dialog, "btnExportHTML");
        Click(dialog, "btnTisk");
    });
    // The print dialog opens from within the validation dialog, so its answer is queued second.
    WillPrintTo(user_, printout);
    // Exporting and printing change no record, so the result is false.
    EXPECT_FALSE(ShowLogbookValidation(nullptr, db_, car_, Spring));

    // If nothing was opened, value(0) gives an empty address and the ASSERT below reports it,
    // where an index would go out of range.
    QFile html(user_.opened.value(0).toLocalFile());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    for (const QString& report : {QString::fromUtf8(html.readAll()), PdfText(printout)}) {
        EXPECT_EQ(report.count("lacks its purpose"), 3);
        EXPECT_THAT(report.toStdString(),
                    testing::AllOf(HasSubstr("Warnings only"), HasSubstr("Errors: 1, warnings: 3"),
                                   testing::Not(HasSubstr("private trip"))));
    }
}

TEST_F(Validator, TheListKeepsItsPlaceWhenAFindingIsMended) {
    // Spoils all three refuellings, so the list has three findings and row 1 belongs to record 2.
    execute("UPDATE tankovani SET celkova_cena = 1143");
    user_.willUse<TfmLogbookValidation>([](TfmLogbookValidation& dialog) {
        auto& grid = Find<RecordGrid<TLogbookValidationItem>>(dialog, "vstNalezy");
        grid.selectRow(1);
        // Opens the refuelling editor and returns after it is saved. The mended finding drops out,
        // and the selection stays on row 1, where record 3 has moved up.
        Click(dialog, "btnUpravit");
        ASSERT_TRUE(grid.current());
        EXPECT_EQ(grid.current()->recordId, 3);
    });
    // Saving without typing anything is enough to put the total right.
    user_.willUse<TfmTankovani>([](TfmTankovani& editor) { Click(editor, "btUlozit"); });
    ShowLogbookValidation(nullptr, db_, car_, Spring);
}

TEST_F(Validator, EditIsOfferedOnlyWhileAFindingIsChosen) {
    execute("UPDATE jizdy SET ucel_jizdy = NULL");
    user_.willUse<TfmLogbookValidation>([](TfmLogbookValidation& dialog) {
        auto& grid = Find<RecordGrid<TLogbookValidationItem>>(dialog, "vstNalezy");
        ASSERT_TRUE(grid.current());
        EXPECT_TRUE(Find(dialog, "btnUpravit").isEnabled());
        const QPoint cell = grid.visualRect(grid.model()->index(0, 1)).center();
        // A click with Ctrl on the selected row takes the selection away. Printing concerns the
        // whole list and stays enabled, whereas editing needs a chosen finding.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell);
        ASSERT_FALSE(grid.current());
        EXPECT_FALSE(Find(dialog, "btnUpravit").isEnabled());
        EXPECT_TRUE(Find(dialog, "btnTisk").isEnabled());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        EXPECT_TRUE(Find(dialog, "btnUpravit").isEnabled());
    });
    ShowLogbookValidation(nullptr, db_, car_, Spring);
}

TEST_F(Validator, AFailedRunShowsNoFindingsAndNoSummary) {
    execute("UPDATE jizdy SET ucel_jizdy = NULL");
    user_.willUse<TfmLogbookValidation>([&](TfmLogbookValidation& dialog) {
        ASSERT_EQ(TextOf(dialog, "lblSouhrn"), "Errors: 0, warnings: 4");
        // The first run has already succeeded when the dialog opens. Renaming a column makes the
        // next query fail, and the old warnings must not stay on display as if they were its
        // result.
        execute("ALTER TABLE jizdy ALTER COLUMN stravne TO stravne_jinde");
        Click(dialog, "btnSpustit");
        EXPECT_EQ(TextOf(dialog, "lblSouhrn"), "");
        EXPECT_THAT(ColumnTexts(Find<QAbstractItemView>(dialog, "vstNalezy"), 0), IsEmpty());
        EXPECT_FALSE(Find(dialog, "btnTisk").isEnabled());
    });
    ShowLogbookValidation(nullptr, db_, car_, Spring);
    // The failure is reported to the user once.
    EXPECT_EQ(user_.takeMessages().size(), 1);
}

TEST_F(Validator, WithoutAPeriodChecksThisYearSoFar) {
    user_.willUse<TfmLogbookValidation>([](TfmLogbookValidation& dialog) {
        EXPECT_EQ(Find<DateField>(dialog, "dtpDatumOd").value(), QDate(Today().year(), 1, 1));
        EXPECT_EQ(Find<DateField>(dialog, "dtpDatumDo").value(), Today());
        EXPECT_EQ(TextOf(dialog, "lblSouhrn"), "No problems were found.");
    });
    // An empty range makes the dialog choose its own period, from 1 January to today, which takes
    // in the fixture's March.
    ShowLogbookValidation(nullptr, db_, car_, {});
}

TEST_F(Validator, FindingsStandOnlyUnderTheirVehicleAndPeriodAndOpenTheirRecord) {
    addVehicle("Other car");
    // The characters have a meaning in HTML, so the title of the report shows whether the name was
    // escaped.
    execute("UPDATE auta SET nazev = 'A <&> B' WHERE id = 1");
    execute("UPDATE tankovani SET celkova_cena = 1143 WHERE id = 2");
    execute("UPDATE jizdy SET typ_jizdy = 0, stravne = 100 WHERE id = 1");

    user_.willUse<TfmLogbookValidation>([&](TfmLogbookValidation& dialog) {
        const auto findings = [&] { return ColumnTexts(Find<QAbstractItemView>(dialog, "vstNalezy"), 0); };
        // Findings hold for the vehicle and period they were made with. After either changes, the
        // list and the summary must be empty and the commands that use findings disabled, until
        // the check is run again.
        const auto checkedOut = [&](const char* what) {
            SCOPED_TRACE(what);
            EXPECT_THAT(findings(), IsEmpty());
            EXPECT_EQ(TextOf(dialog, "lblSouhrn"), "");
            for (const char* command : {"btnUpravit", "btnExportHTML", "btnExportPDF", "btnTisk"})
                EXPECT_FALSE(Find<QPushButton>(dialog, command).isEnabled()) << command;
        };
        EXPECT_EQ(TextOf(dialog, "lblSouhrn"), "Errors: 1, warnings: 1");
        Choose(dialog, "cboVozidlo", "Other car");
        checkedOut("another vehicle");
        Choose(dialog, "cboVozidlo", "A <&> B");
        checkedOut("back to the checked vehicle, not checked again");

        Click(dialog, "btnSpustit");
        EXPECT_THAT(findings(), SizeIs(2));
        auto& from = Find<DateField>(dialog, "dtpDatumOd");
        from.setFocus();
        // Changes the date by keyboard, as a user would, so that the field's own change signal is
        // tested.
        QTest::keyClick(&from, Qt::Key_Up);
        checkedOut("another period");

        from.setValue(Spring.from);
        Click(dialog, "btnSpustit");
        // Exported before the filter is set, so the report still contains the error about the
        // allowance that is looked for at the end.
        Click(dialog, "btnExportPDF");
        // Leaves the refuelling as the one finding shown, so Edit opens the refuelling editor.
        // After that is saved the total is right, the error of the trip stays hidden, and the list
        // is empty.
        Click(dialog, "rbPouzeVarovani");
        Click(dialog, "btnUpravit");
        EXPECT_THAT(findings(), IsEmpty());
    });
    user_.willUse<TfmTankovani>([](TfmTankovani& editor) { Click(editor, "btUlozit"); });
    // True because a record was saved from within the dialog.
    EXPECT_TRUE(ShowLogbookValidation(nullptr, db_, car_, Spring));

    const std::string report = PdfText(user_.opened.value(0).toLocalFile()).toStdString();
    EXPECT_THAT(report, HasSubstr("Logbook check - A <&> B"));
    EXPECT_THAT(report, HasSubstr("A travel allowance is claimed for a private trip."));
}

} // namespace
} // namespace karvon
