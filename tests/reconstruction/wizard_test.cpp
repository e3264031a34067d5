#include "foundation/common/settings/services.h"
#include "reconstruction/batches.h"
#include "reconstruction/home_base.h"
#include "reconstruction/ui/wizard_dialog.h"
#include "support/database_test.h"
#include "support/web_server.h"
#include "support/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

class WizardTest : public DatabaseTest {
protected:
    WizardTest() {
        addTrip(car, QDate(2025, 12, 29), 9590, 9795);
        addTrip(car, QDate(2025, 12, 30), 9795, 10000, {{"odkud", "Brno"}, {"kam", "Praha"}});
        addTrip(car, QDate(2026, 1, 5), 10000, 10205);
        addRefuelling(car, {2026, 1, 16}, 10900, 40, {{"mesto", "Kolín"}});
        addRow("historie_servis",
               {{"aid", car}, {"typ", 1}, {"datum", QDate(2026, 1, 27)}, {"tachometr", 11300}, {"popis", "Olej"}});
        addRefuelling(car, {2026, 2, 6}, 11600, 42, {{"mesto", "Beroun"}});
        db::Write(db, WriteRouteCache, "praha", "kolín", Route{62.5, 55});
    }

    void open(int step) {
        wizard = std::make_unique<TfmLogbookReconstruction>(nullptr, db, car);
        Show(*wizard);
        for (; step > 1; --step)
            Click(*wizard, "btnDalsi");
    }

    template <typename Row>
    RecordGrid<Row>& grid(const QString& name) {
        return Find<RecordGrid<Row>>(*wizard, name);
    }

    void willEnter(std::initializer_list<std::pair<QString, QString>> fields, const QString& button = {}) {
        user.willUse<Dialog>([button, entries = std::vector(fields)](Dialog& dialog) {
            for (const auto& [name, text] : entries)
                Type(dialog, name, text);
            if (!button.isEmpty())
                Click(dialog, button);
            dialog.accept();
        });
    }

    void willDeleteNewestBatch() {
        user.willUse<Dialog>([](Dialog& manager) { Click(manager, "btnSmazatDavku"); });
    }

    bool isEnabled(const QString& name) { return Find(*wizard, name).isEnabled(); }

    const int car = addVehicle();
    std::unique_ptr<TfmLogbookReconstruction> wizard;
};

TEST_F(WizardTest, LeadsFromTheAnchorsToASavedBatch) {
    const int driver = addDriver();
    addRow("firmy", {{"nazev", "Alfa"}, {"adresa_mesto", "Kolín"}});
    addRow("firmy", {{"nazev", "Beta"}, {"adresa_mesto", "Most"}});
    open(1);
    Choose(*wizard, "cboRidic", "Jan Novák");
    Click(*wizard, "rbRezimKombinovany");
    willEnter({}, "btnPridat");
    Click(*wizard, "btnBlokovanaObdobi");
    EXPECT_EQ(TextOf(*wizard, "btnBlokovanaObdobi"), "Days without trips (1)");
    Snapshot(*wizard, "step1");

    Click(*wizard, "btnDalsi");
    grid<TReconAnchor>("vstKotvy").selectRow(3);
    willEnter({{"edKam", "Kolín"}}, "cbCestaDoServisu");
    Click(*wizard, "btnUpravitKotvu");
    EXPECT_EQ(ColumnTexts(grid<TReconAnchor>("vstKotvy"), 6)[3], "Kolín (62 km × 2)");
    Type(*wizard, "edKonecnyTacho", "11700");
    EXPECT_EQ(TextOf(*wizard, "lblFooterInfo"), "Gaps to fill: 4, in total 1495 km.");
    Snapshot(*wizard, "step2");

    Click(*wizard, "btnDalsi");
    willEnter({{"edFiltr", "kol"}}, "btnPridatVse");
    Click(*wizard, "btnVybratFirmy");
    willEnter({{"edKam", "Kladno"}, {"edKm", "30"}});
    Click(*wizard, "btnPridatTrasu");
    auto& routes = grid<TReconRouteTemplate>("vstTrasy");
    EXPECT_THAT(ColumnTexts(routes, 1), ElementsAre("Brno", "Kolín", "Beroun", "Kolín", "Kladno"));
    EXPECT_TRUE(TextOf(*wizard, "lblNeznamaMesta").endsWith(": Beroun"));
    Snapshot(*wizard, "step3");
    db::Write(db, WriteRouteCache, "beroun", "praha", Route{33, 30});
    Click(*wizard, "btnDopocitatKm");
    EXPECT_THAT(ColumnTexts(routes, 3), ElementsAre("205", "62", "33", "62", "30"));

    Click(*wizard, "btnDalsi");
    auto& trips = grid<TReconTripPreview>("vstNavrh");
    trips.selectRow(0);
    EXPECT_FALSE(isEnabled("btnUpravitJizdu")) << "a recorded trip";
    trips.selectRow(1);
    willEnter({{"edUcel", "Návrat"}});
    Click(*wizard, "btnUpravitJizdu");
    trips.selectRow(2);
    QMenu menu;
    trips.fillMenu(menu);
    Click(menu, "miUdelatSoukromou");
    EXPECT_FALSE(trips.current()->Business);
    Snapshot(*wizard, "step4");

    Click(*wizard, "btnUlozit");
    EXPECT_TRUE(wizard->dataChanged() && !wizard->isVisible());
    EXPECT_EQ(SavedHomeBase(car), "Praha");
    const QString saved = QString("jizdy WHERE davka_id = 1 AND rid = %1 AND id_cp IS NULL AND typ_nahrady = 0 "
                                  "AND zdroj_ceny_phm = 0 AND celkova_nahrada = 0")
                              .arg(driver);
    EXPECT_EQ(scalar("SELECT SUM(tachometr_cil - tachometr_start) FROM " + saved), 1495);
    EXPECT_EQ(count(saved + " AND ucel_jizdy = 'Návrat'"), 1);
}

TEST_F(WizardTest, EnterLeadsFromStepToStepAndSavesOnTheLast) {
    open(1);
    QApplication::setActiveWindow(wizard.get());
    const auto pressEnter = [this] {
        QTest::keyClick(wizard->focusWidget(), Qt::Key_Return);
        Settle();
    };
    pressEnter();
    EXPECT_TRUE(Find(*wizard, "vstKotvy").isVisible());
    Find(*wizard, "btnDalsi").setFocus();
    pressEnter();
    EXPECT_TRUE(Find(*wizard, "vstTrasy").isVisible());
    pressEnter();
    ASSERT_TRUE(Find(*wizard, "vstNavrh").isVisible());
    EXPECT_EQ(wizard->focusWidget()->objectName(), "btnUlozit");
    pressEnter();
    EXPECT_TRUE(wizard->dataChanged() && !wizard->isVisible());
}

TEST_F(WizardTest, StaysLockedWhileItWaitsForTheRoutingService) {
    WebServer server;
    settings::RoutingService.set(server.url());
    settings::RoutingToken.set("token");
    int asked = 0;
    server.answerWith([&](const WebServer::Request&) {
        ++asked;
        EXPECT_FALSE(isEnabled("btnSpravaDavek"));
        EXPECT_FALSE(isEnabled("btnZavrit"));
        wizard->reject();
        EXPECT_TRUE(wizard->isVisible());
        return WebServer::Response{R"({"ok": true, "km": 33, "minutes": 30})"};
    });
    open(3);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(isEnabled("btnSpravaDavek") && isEnabled("btnZavrit"));
    EXPECT_THAT(ColumnTexts(grid<TReconRouteTemplate>("vstTrasy"), 3), ElementsAre("205", "62", "33"));
}

TEST_F(WizardTest, ContradictionsBlockTheWayUntilTheyAreCorrected) {
    execute("UPDATE historie_servis SET tachometr = 10500");
    open(2);
    EXPECT_FALSE(isEnabled("btnDalsi"));
    EXPECT_EQ(TextOf(*wizard, "lblFooterInfo"), "On 27.01.2026 the odometer falls from 10900 to 10500 (-400 km).");
    Snapshot(*wizard, "contradiction");
    emit grid<TReconAnchor>("vstKotvy").checkToggled(3, false);
    EXPECT_TRUE(isEnabled("btnDalsi"));

    Type(*wizard, "edPocatecniTacho", "10100");
    QLabel& warning = Find<QLabel>(*wizard, "lblKrok2Varovani");
    ASSERT_TRUE(warning.text().contains("href"));
    emit warning.linkActivated({});
    EXPECT_TRUE(wizard->openTripsRequested() && !wizard->isVisible());
}

TEST_F(WizardTest, ARefuellingIsCorrectedInItsOwnEditor) {
    open(2);
    auto& anchors = grid<TReconAnchor>("vstKotvy");
    anchors.selectRow(2);
    willEnter({{"ledTachometr", "10950"}});
    Click(*wizard, "btnUpravitKotvu");
    EXPECT_TRUE(wizard->dataChanged());
    ASSERT_TRUE(anchors.current());
    EXPECT_EQ(anchors.current()->OdoStart, 10950);
}

TEST_F(WizardTest, RefusesAPeriodThatIsReversedInTheFutureOrClosed) {
    execute("UPDATE auta SET datum_uzaverky = '2026-01-31'");
    open(1);
    Click(*wizard, "rbVlastniObdobi");
    for (const QString lastDay : {"31.12.2025", "16.06.2026", "15.06.2026"}) {
        Type(*wizard, "dtpDatumDo", lastDay);
        Click(*wizard, "btnDalsi");
    }
    QStringList refusals = user.takeMessages();
    refusals.removeDuplicates();
    EXPECT_EQ(refusals.size(), 3);
    EXPECT_EQ(wizard->GetVehicleId(), 0);
}

TEST_F(WizardTest, ABatchIsSavedAndDeletedWholeAndNeverInAClosedPeriod) {
    open(4);
    Proposal proposal = grid<TReconTripPreview>("vstNavrh").rows();
    proposal.back().DriverId = 999;
    EXPECT_THROW(db::Write(db, SaveBatch, car, proposal), db::DatabaseError);
    proposal.back().DriverId = 0;
    execute("UPDATE auta SET datum_uzaverky = '2026-01-10'");
    EXPECT_TRUE(db::Write(db, SaveBatch, car, proposal).refusal);
    EXPECT_EQ(count("jizdy"), 3);

    execute("UPDATE auta SET datum_uzaverky = NULL");
    const int batch = db::Write(db, SaveBatch, car, proposal).BatchId;
    execute("UPDATE auta SET datum_uzaverky = '2026-01-10'");
    EXPECT_TRUE(db::Write(db, DeleteBatch, car, batch));
    execute("UPDATE auta SET datum_uzaverky = NULL");

    open(4);
    EXPECT_FALSE(isEnabled("btnUlozit")) << "nothing is left to propose";
    willDeleteNewestBatch();
    user.willAnswerYes();
    Click(*wizard, "btnSpravaDavek");
    EXPECT_EQ(count("jizdy"), 3);
    EXPECT_TRUE(wizard->dataChanged() && isEnabled("btnUlozit"));
}

} // namespace
} // namespace karvon
