/*
 * Drives the wizard that proposes trips for the unrecorded kilometres of a vehicle, from its first
 * step to the saved batch, and the deletion of such batches. The four steps are the period and
 * driver, the anchors, the routes and the proposal; the tests click through them and read the
 * widgets by object name. Dialogs that open on the way are answered by handlers queued beforehand.
 * The results are checked in the database, in the wizard's own flags, and finally against the
 * logbook validator, which must agree with the wizard's warnings.
 */
#include "foundation/common/settings/services.h"
#include "reconstruction/batches.h"
#include "reconstruction/home_base.h"
#include "reconstruction/ui/batch_manager_dialog.h"
#include "reconstruction/ui/wizard_dialog.h"
#include "reconstruction/validation/validator.h"
#include "support/database_test.h"
#include "support/web_server.h"
#include "support/widgets.h"
#include "trips/logbook.h"
#include "trips/ui/commands.h"
#include "trips/ui/editor_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <map>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

/// The wizard over one vehicle.
class WizardWindow : public DatabaseTest {
protected:
    // Builds a new wizard from the present state of the database, drops any earlier one, and
    // clicks Next until the given step, counted from 1. Changes made by SQL have to come before
    // this call to be seen at the start. If a step refuses to go on, the later clicks have no one
    // to report to, so a test should check where it stands.
    void open(int step) {
        wizard_ = std::make_unique<TfmLogbookReconstruction>(nullptr, db_, car_);
        Show(*wizard_);
        for (; step > 1; --step)
            Click(*wizard_, "btnDalsi");
    }

    // The row type must be the one the named grid was built with, because the widget is looked up
    // by type as well as by name.
    template <typename Row>
    RecordGrid<Row>& grid(const QString& name) {
        return Find<RecordGrid<Row>>(*wizard_, name);
    }

    // Queues the answer to the next dialog: type the texts, click the button if one is named, then
    // accept. It has to be called before the click that opens the dialog.
    void willEnter(std::initializer_list<std::pair<QString, QString>> fields, const QString& button = {}) {
        // The fields are copied into a vector because the array behind an initializer list ends
        // with the call, while the handler runs later.
        user_.willUse<Dialog>([button, entries = std::vector(fields)](Dialog& dialog) {
            for (const auto& [name, text] : entries)
                Type(dialog, name, text);
            if (!button.isEmpty())
                Click(dialog, button);
            dialog.accept();
        });
    }

    void willDeleteNewestBatch() {
        user_.willUse<Dialog>([](Dialog& manager) { Click(manager, "btnSmazatDavku"); });
    }

    bool isEnabled(const QString& name) { return Find(*wizard_, name).isEnabled(); }

    const int car_ = addVehicle();
    // Declared after the vehicle and owned by the fixture, so the window is destroyed before the
    // database of the base class.
    std::unique_ptr<TfmLogbookReconstruction> wizard_;
};

class WizardTest : public WizardWindow {
protected:
    // The last recorded trip ends at 10205. From there the anchors stand at 10900, 11300 (service)
    // and 11600 km, so three gaps are open before any end reading is added. The trips of December
    // belong to the time before the period but supply Brno as a destination. The stored route
    // spares the tests a question for Praha to Kolín.
    WizardTest() {
        addTrip(car_, QDate(2025, 12, 29), 9590, 9795);
        addTrip(car_, QDate(2025, 12, 30), 9795, 10000, {{"odkud", "Brno"}, {"kam", "Praha"}});
        addTrip(car_, QDate(2026, 1, 5), 10000, 10205);
        addRefuelling(car_, {2026, 1, 16}, 10900, 40, {{"mesto", "Kolín"}});
        addRow("historie_servis",
               {{"aid", car_}, {"typ", 1}, {"datum", QDate(2026, 1, 27)}, {"tachometr", 11300}, {"popis", "Olej"}});
        addRefuelling(car_, {2026, 2, 6}, 11600, 42, {{"mesto", "Beroun"}});
        db::Write(db_, WriteRouteCache, "praha", "kolín", Route{62.5, 55});
    }
};

TEST_F(WizardTest, LeadsFromTheAnchorsToASavedBatch) {
    const int driver = addDriver();
    addRow("firmy", {{"nazev", "Alfa"}, {"adresa_mesto", "Kolín"}});
    addRow("firmy", {{"nazev", "Beta"}, {"adresa_mesto", "Most"}});
    open(1);
    Choose(*wizard_, "cboRidic", "Jan Novák");
    Click(*wizard_, "rbRezimKombinovany");
    // Accepts the defaults of the dialog for blocked days with one added entry, which the button's
    // caption then counts.
    willEnter({}, "btnPridat");
    Click(*wizard_, "btnBlokovanaObdobi");
    EXPECT_EQ(TextOf(*wizard_, "btnBlokovanaObdobi"), "Days without trips (1)");
    Snapshot(*wizard_, "step1");

    Click(*wizard_, "btnDalsi");
    // Rows 0 to 2 are the start, the trip of 5 January and the first refuelling, so row 3 is the
    // service.
    grid<TReconAnchor>("vstKotvy").selectRow(3);
    willEnter({{"edKam", "Kolín"}}, "cbCestaDoServisu");
    Click(*wizard_, "btnUpravitKotvu");
    EXPECT_EQ(ColumnTexts(grid<TReconAnchor>("vstKotvy"), 6)[3], "Kolín (62 km × 2)");
    // With the end at 11700 the gaps are 695, 400, 300 and 100 km, together 1495. The same sum
    // must be in the database after saving.
    Type(*wizard_, "edKonecnyTacho", "11700");
    EXPECT_EQ(TextOf(*wizard_, "lblFooterInfo"), "Gaps to fill: 4, in total 1\u00a0495\u00a0km.");
    Snapshot(*wizard_, "step2");

    Click(*wizard_, "btnDalsi");
    // The filter leaves Alfa in Kolín and hides Beta in Most, so "add all" adds one route.
    willEnter({{"edFiltr", "kol"}}, "btnPridatVse");
    Click(*wizard_, "btnVybratFirmy");
    willEnter({{"edKam", "Kladno"}, {"edKm", "30"}});
    Click(*wizard_, "btnPridatTrasu");
    auto& routes = grid<TReconRouteTemplate>("vstTrasy");
    EXPECT_THAT(ColumnTexts(routes, 1), ElementsAre("Brno", "Kolín", "Beroun", "Kolín", "Kladno"));
    // The town of the second refuelling has neither a recorded trip from home nor a stored route,
    // so its distance is still open.
    EXPECT_TRUE(TextOf(*wizard_, "lblNeznamaMesta").endsWith(": Beroun"));
    Snapshot(*wizard_, "step3");
    // Stored from Beroun to Praha, although the route leads the other way: a distance serves both
    // directions.
    db::Write(db_, WriteRouteCache, "beroun", "praha", Route{33, 30});
    Click(*wizard_, "btnDopocitatKm");
    EXPECT_THAT(ColumnTexts(routes, 3), ElementsAre("205", "62", "33", "62", "30"));

    Click(*wizard_, "btnDalsi");
    auto& trips = grid<TReconTripPreview>("vstNavrh");
    trips.selectRow(0);
    EXPECT_FALSE(isEnabled("btnUpravitJizdu")) << "a recorded trip";
    // The first generated trip. Its new purpose is looked for again among the saved rows.
    trips.selectRow(1);
    willEnter({{"edUcel", "Návrat"}});
    Click(*wizard_, "btnUpravitJizdu");
    trips.selectRow(2);
    QMenu menu;
    trips.fillMenu(menu);
    Click(menu, "miUdelatSoukromou");
    EXPECT_FALSE(trips.current()->business);
    Snapshot(*wizard_, "step4");

    Click(*wizard_, "btnUlozit");
    EXPECT_TRUE(wizard_->dataChanged() && !wizard_->isVisible());
    EXPECT_EQ(SavedHomeBase(car_), "Praha");
    // Besides the batch and the driver, the condition requires that a generated trip has no travel
    // order and no reimbursement. A row that differs would be missing from the sum.
    const QString saved = QString("jizdy WHERE davka_id = 1 AND rid = %1 AND id_cp IS NULL AND typ_nahrady = 0 "
                                  "AND zdroj_ceny_phm = 0 AND celkova_nahrada = 0")
                              .arg(driver);
    EXPECT_EQ(scalar("SELECT SUM(tachometr_cil - tachometr_start) FROM " + saved), 1495);
    EXPECT_EQ(count(saved + " AND ucel_jizdy = 'Návrat'"), 1);
}

TEST_F(WizardTest, EnterLeadsFromStepToStepAndSavesOnTheLast) {
    open(1);
    // Key presses go to the focused widget, and the focus needs an active window.
    QApplication::setActiveWindow(wizard_.get());
    const auto pressEnter = [this] {
        QTest::keyClick(wizard_->focusWidget(), Qt::Key_Return);
        Settle();
    };
    pressEnter();
    EXPECT_TRUE(Find(*wizard_, "vstKotvy").isVisible());
    // The second step leaves the focus elsewhere, so it is moved to Next by hand. On the remaining
    // steps the test relies on the wizard to place it.
    Find(*wizard_, "btnDalsi").setFocus();
    pressEnter();
    EXPECT_TRUE(Find(*wizard_, "vstTrasy").isVisible());
    pressEnter();
    ASSERT_TRUE(Find(*wizard_, "vstNavrh").isVisible());
    EXPECT_EQ(wizard_->focusWidget()->objectName(), "btnUlozit");
    pressEnter();
    EXPECT_TRUE(wizard_->dataChanged() && !wizard_->isVisible());
}

TEST_F(WizardTest, StaysLockedWhileItWaitsForTheRoutingService) {
    WebServer server;
    settings::RoutingService.set(server.url());
    settings::RoutingToken.set("token");
    int asked = 0;
    // Runs while the wizard is waiting for the reply, which is the one moment when the lock can be
    // seen. Neither the buttons nor reject() may close the window then, since the pending step
    // would return into it.
    server.answerWith([&](const WebServer::Request&) {
        ++asked;
        EXPECT_FALSE(isEnabled("btnSpravaDavek"));
        EXPECT_FALSE(isEnabled("btnZavrit"));
        wizard_->reject();
        EXPECT_TRUE(wizard_->isVisible());
        return WebServer::Response{R"({"ok": true, "km": 33, "minutes": 30})"};
    });
    open(3);
    // One question is enough: Brno takes its 205 km from the recorded trips, Kolín is stored, and
    // just Beroun is unknown.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(isEnabled("btnSpravaDavek") && isEnabled("btnZavrit"));
    EXPECT_THAT(ColumnTexts(grid<TReconRouteTemplate>("vstTrasy"), 3), ElementsAre("205", "62", "33"));
}

TEST_F(WizardTest, ContradictionsBlockTheWayUntilTheyAreCorrected) {
    // Puts the service of 27 January 400 km below the refuelling of 16 January.
    execute("UPDATE historie_servis SET tachometr = 10500");
    open(2);
    EXPECT_FALSE(isEnabled("btnDalsi"));
    EXPECT_EQ(TextOf(*wizard_, "lblFooterInfo"),
              "On 27.01.2026 the odometer falls from 10\u00a0900 to 10\u00a0500 (-400\u00a0km).");
    Snapshot(*wizard_, "contradiction");
    // Unticking the service takes its reading out of the chain, and the rest rises again.
    emit grid<TReconAnchor>("vstKotvy").checkToggled(3, false);
    EXPECT_TRUE(isEnabled("btnDalsi"));

    // The recorded trips lead to 10000, so a start of 10100 contradicts them. This is a warning
    // with a link, and following it closes the wizard with a request to show the trips.
    Type(*wizard_, "edPocatecniTacho", "10100");
    QLabel& warning = Find<QLabel>(*wizard_, "lblKrok2Varovani");
    ASSERT_TRUE(warning.text().contains("href"));
    emit warning.linkActivated({});
    EXPECT_TRUE(wizard_->openTripsRequested() && !wizard_->isVisible());
}

TEST_F(WizardTest, ARefuellingIsCorrectedInItsOwnEditor) {
    open(2);
    auto& anchors = grid<TReconAnchor>("vstKotvy");
    anchors.selectRow(2);
    willEnter({{"ledTachometr", "10950"}});
    Click(*wizard_, "btnUpravitKotvu");
    // The refuelling is stored at once, so the caller has to reload even if no batch is ever
    // saved. The row must also be selected again after the anchors have been read anew.
    EXPECT_TRUE(wizard_->dataChanged());
    ASSERT_TRUE(anchors.current());
    EXPECT_EQ(anchors.current()->odoStart, 10950);
}

TEST_F(WizardTest, RefusesAPeriodThatIsReversedInTheFutureOrClosed) {
    execute("UPDATE auta SET datum_uzaverky = '2026-01-31'");
    open(1);
    Click(*wizard_, "rbVlastniObdobi");
    // The three days stand for a period that ends before it begins, one that ends after today, and
    // one that reaches into the closed months.
    for (const QString lastDay : {"31.12.2025", "16.06.2026", "15.06.2026"}) {
        Type(*wizard_, "dtpDatumDo", lastDay);
        Click(*wizard_, "btnDalsi");
    }
    QStringList refusals = user_.takeMessages();
    // A refusal may be shown more than once for the same day, so different texts are counted, not
    // messages.
    refusals.removeDuplicates();
    EXPECT_EQ(refusals.size(), 3);
    EXPECT_EQ(wizard_->getVehicleId(), 0);
}

TEST_F(WizardTest, ABatchIsSavedAndDeletedWholeAndNeverInAClosedPeriod) {
    open(4);
    Proposal proposal = grid<TReconTripPreview>("vstNavrh").rows();
    // The last trip gets a driver that does not exist. The trips before it could be written, so
    // the error has to undo them as well, which the count of 3 below confirms.
    proposal.back().driverId = 999;
    EXPECT_THROW(db::Write(db_, SaveBatch, car_, proposal), db::DatabaseError);
    proposal.back().driverId = 0;
    // The proposal begins before this closing day, so the whole batch is refused without an
    // exception, not just the trips up to the 10th.
    execute("UPDATE auta SET datum_uzaverky = '2026-01-10'");
    EXPECT_TRUE(db::Write(db_, SaveBatch, car_, proposal).refusal);
    EXPECT_EQ(count("jizdy"), 3);

    execute("UPDATE auta SET datum_uzaverky = NULL");
    const int batch = db::Write(db_, SaveBatch, car_, proposal).batchId;
    execute("UPDATE auta SET datum_uzaverky = '2026-01-10'");
    // A true result is the refusal here. That the batch is still there shows in the next wizard,
    // which finds no kilometres left to fill.
    EXPECT_TRUE(db::Write(db_, DeleteBatch, car_, batch));
    execute("UPDATE auta SET datum_uzaverky = NULL");

    open(4);
    EXPECT_FALSE(isEnabled("btnUlozit")) << "nothing is left to propose";
    willDeleteNewestBatch();
    user_.willAnswerYes();
    Click(*wizard_, "btnSpravaDavek");
    EXPECT_EQ(count("jizdy"), 3);
    // After the deletion the open wizard works out its proposal again, so it can be saved once
    // more.
    EXPECT_TRUE(wizard_->dataChanged() && isEnabled("btnUlozit"));
}

TEST_F(WizardTest, ATripEditedSinceLeavesItsBatchAndOutlivesItsDeletionAsTheManagerSays) {
    open(4);
    Click(*wizard_, "btnUlozit");
    // The trips with the lowest and highest id are taken, so that two different ones are edited,
    // one singly and one in bulk.
    const int edited = scalar("SELECT MIN(id) FROM jizdy WHERE davka_id = 1");
    user_.willUse<TfmJizdyEdit>([](TfmJizdyEdit& editor) {
        Type(editor, "moUcel", "Corrected");
        Click(editor, "btOk");
    });
    ASSERT_TRUE(EditTrip(nullptr, db_, edited));
    // The bulk edit takes its trips out of their batch too.
    const int bulkEdited = scalar("SELECT MAX(id) FROM jizdy WHERE davka_id = 1");
    user_.willUse<TfmJizdyEdit>([](TfmJizdyEdit& editor) {
        Type(editor, "moPoznamka", "Checked");
        Click(editor, "btOk");
    });
    const std::vector<TJizda> logbook = db::Read(db_, LoadLogbook, car_, false);
    std::vector<TJizda> chosen;
    // Both trips go into the bulk edit, including the one already edited. It changes just the
    // note, so the purpose "Corrected" has to survive it.
    std::ranges::copy_if(logbook, std::back_inserter(chosen),
                         [&](const TJizda& trip) { return trip.id == bulkEdited || trip.id == edited; });
    ASSERT_EQ(chosen.size(), 2U);
    ASSERT_TRUE(MultiEditTrips(nullptr, db_, car_, chosen));

    user_.willUse<Dialog>([](Dialog& manager) {
        EXPECT_EQ(TextOf(manager, "lblPopisDavek"),
                  "Deleting a batch removes all its trips from the logbook, except those you have edited since.");
        Click(manager, "btnSmazatDavku");
    });
    user_.willAnswerYes();
    EXPECT_TRUE(ShowBatchManager(nullptr, db_, {car_, "Octavia"}));
    // No trip is left in a batch: the unedited ones are deleted, and the two edited ones had been
    // taken out of it. Their texts are then read by id.
    EXPECT_EQ(count("jizdy WHERE davka_id IS NOT NULL"), 0);
    EXPECT_EQ(scalar<QString>("SELECT ucel_jizdy FROM jizdy WHERE id = :id", {{"id", edited}}), QString("Corrected"));
    EXPECT_EQ(scalar<QString>("SELECT poznamka FROM jizdy WHERE id = :id", {{"id", bulkEdited}}), QString("Checked"));
}

/// A month whose refuellings need more kilometres than its workdays hold, so that the scheduler runs out of day.
class CrowdedMonth : public WizardWindow {
protected:
    // From 5 to 7 May each day ends 700 km higher, so the gaps are too long for the days they must
    // fit into. The other values keep different findings away: 56 l over 700 km are 8 l/100 km,
    // about 14 % above the rated 7, and a tank of 70 l reaches 1000 km. The recorded trips and the
    // refuelling of April join up without a gap.
    CrowdedMonth() {
        execute("UPDATE auta SET spotreba = '7', majitel = 1, nadrz = 70");
        int odometer = 20000;
        for (const bool back : {false, true}) {
            const QDateTime departure = WallTime({2026, 4, 14}, {back ? 13 : 9, 0});
            addTrip(
                car_, departure, odometer, odometer + 30,
                {{"odkud", back ? "Kladno" : "Praha"}, {"kam", back ? "Praha" : "Kladno"}, {"ucel_jizdy", "Porada"}});
            odometer += 30;
        }
        addRefuelling(car_, {2026, 4, 30}, odometer, 20, {{"mesto", "Praha"}});
        for (const int day : {5, 6, 7}) {
            odometer += 700;
            addRefuelling(car_, {2026, 5, day}, odometer, 56, {{"mesto", "Praha"}});
        }
    }
};

TEST_F(CrowdedMonth, TheReviewWarnsOfEveryTripThatTheLogbookCheckFindsTooFast) {
    open(1);
    Click(*wizard_, "rbVlastniObdobi");
    Type(*wizard_, "dtpDatumOd", "01.05.2026");
    Type(*wizard_, "dtpDatumDo", "31.05.2026");
    for (int step = 1; step < 4; ++step)
        Click(*wizard_, "btnDalsi");
    const Proposal proposal = grid<TReconTripPreview>("vstNavrh").rows();
    // Keyed by the start odometer, because the proposed trips have no ids before they are saved
    // and the reading is the same on both sides.
    std::map<int, QString> reviewed;
    for (const TReconTripPreview& row : proposal) {
        if (row.hasWarnings())
            reviewed[row.odoStart] = row.warningsText;
    }
    const QString count = QString::number(reviewed.size());
    EXPECT_EQ(TextOf(*wizard_, "lblVarovaniNavrhu"),
              "Trips with a warning: " + count + ", suspicious consumptions: 0.");

    // Saving a proposal with warnings asks for confirmation first, and the question has to name
    // the same number as the label.
    user_.willAnswerYes();
    Click(*wizard_, "btnUlozit");
    EXPECT_THAT(user_.takeMessages().join('\n').toStdString(),
                testing::HasSubstr("still have a warning (" + count.toStdString() + ")"));
    ASSERT_TRUE(wizard_->dataChanged());

    const DateRange may{{2026, 5, 1}, {2026, 5, 31}};
    std::map<int, QString> checked;
    for (const TLogbookValidationItem& finding :
         db::Read(db_, TLogbookValidator::validate, car_, may, ValidationSettings::current(car_)).items) {
        // A finding of another kind would mean that the fixture has a fault of its own, and its
        // record id would not be that of a trip.
        ASSERT_EQ(finding.kind, FindingKind::Trip) << finding.text.toStdString();
        const int start = scalar("SELECT tachometr_start FROM jizdy WHERE id = :id", {{"id", finding.recordId}});
        // The validator adds its context in square brackets, which the wizard's text does not
        // have. Without a bracket indexOf gives -1, and left then returns the whole text.
        checked[start] = finding.text.left(finding.text.indexOf(" ["));
    }
    // Two empty maps would be equal as well, so this makes sure that the month really is too
    // crowded and the comparison means something.
    EXPECT_FALSE(checked.empty()) << "the month fits its workdays";
    EXPECT_EQ(reviewed, checked);
}

} // namespace
} // namespace karvon
