/*
 * Runs the trip editor the way the application does, through NewTrip, EditTrip, PasteTrip,
 * ReturnTrip and MultiEditTrips, and checks what ends up in the database. What the user does in
 * the editor is queued as a callback before the call that opens it; the call then returns the
 * trip's id or a success flag, and the trip is read back. Two tests build the editor directly
 * instead, to look at it while it is still open. Other tests cover the list of incidentals and the
 * change of several trips at once.
 */
#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/services.h"
#include "support/database_test.h"
#include "support/web_server.h"
#include "support/widgets.h"
#include "trips/bulk_edit.h"
#include "trips/rates/rate_folder.h"
#include "trips/rates/rate_json.h"
#include "trips/rates/travel_rates.h"
#include "trips/ui/allowance_dialogs.h"
#include "trips/ui/commands.h"
#include "trips/ui/editor_dialog.h"
#include "ui/fields/date_fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

namespace karvon {
namespace {

using test::Choose;
using test::Click;
using test::Find;
using test::TextOf;
using test::Type;
using testing::HasSubstr;

class TripEditor : public test::DatabaseTest {
protected:
    // The rates and rounding checked here depend on the country. Tests of the Slovak rules set
    // "SK" themselves, before the editor opens.
    TripEditor() { settings::TaxJurisdiction.set("CZ"); }

    // Must be called before the function that opens the editor, since the callback waits for the
    // next TfmJizdyEdit.
    void willEdit(std::function<void(TfmJizdyEdit&)> operate) { user_.willUse<TfmJizdyEdit>(std::move(operate)); }

    // Saves without touching a field, which shows what the editor alone changes or keeps.
    void willSave() {
        willEdit([](TfmJizdyEdit& editor) { Click(editor, "btOk"); });
    }

    /// Today, 8:00 to 16:00, 100 km.
    static void enterTrip(TfmJizdyEdit& editor) {
        // Departure goes first: a change of departure moves the arrival along with it, so the
        // other order would shift the 16:00.
        Click(editor, "btCasOdjezdu0800");
        Click(editor, "btCasPrijezdu1600");
        Type(editor, "cboOdkud", "Plzeň");
        Type(editor, "cboKam", "Praha");
        Type(editor, "ledTachoStart", "1000");
        Type(editor, "ledTachoCil", "1100");
    }

    // An empty id, from an editor that stored nothing, makes value() throw and fails the test
    // here.
    Trip stored(std::optional<int> id) { return db::Read(db_, LoadTrip, id.value()).value(); }

    // For the allowance "5/7" counts as its mean, 6 l/100 km, which is the 6 in the expected sums.
    // As a member initialiser this runs before the constructor sets the country.
    const int vehicle_ = addVehicle("Octavia", {{"spotreba", "5/7"}});
};

TEST_F(TripEditor, WorksOutTheAllowanceAndKeepsItThroughEditCopyAndReturn) {
    willEdit([&](TfmJizdyEdit& editor) {
        enterTrip(editor);
        // 100 × 5.90 + 6 × 41.80 + 155, rounded up.
        EXPECT_EQ(TextOf(editor, "lblCelkovaNahrada"), "Total: 996,00\u00a0Kč");
        // One free meal takes 70 % off the per diem: 155 × 0.3 = 46.50.
        Type(editor, "ledBezplatnaJidla", "1");
        EXPECT_EQ(TextOf(editor, "ledStravne"), "46,50");
        // A per diem typed by hand has to survive the change of duration that follows.
        Type(editor, "ledStravne", "100");
        // 420 minutes from 8:00 move the arrival to 15:00.
        Click(editor, "btTrvaniCesty420");
        Type(editor, "ledCisloCP", "CP-7");
        // The list opens inside the editor's own callback, so its callback is queued here, just
        // before the button that opens it.
        user_.willUse<Dialog>([](Dialog& list) {
            for (const auto& [text, amount] : {std::pair{"Parking", "120"}, {"Nothing", "0"}, {"Toll", "35.5"}}) {
                Click(list, "btPridat");
                Type(list, "ledPopis", text);
                Type(list, "ledCastka", amount);
            }
            test::Snapshot(list, "incidentals");
            Click(list, "btOk");
        });
        Click(editor, "btnVedlejsiVydaje");
        // Once items make up the amount, it can no longer be typed over.
        EXPECT_FALSE(Find(editor, "ledVedlejsiVydaje").isEnabled());
        test::Snapshot(editor, "trip-editor");
        Click(editor, "btOk");
    });
    const Trip trip = stored(NewTrip(nullptr, db_, vehicle_));
    EXPECT_EQ(trip.arrival, WallTime(Today(), {15, 0}));
    // The item with amount 0 is dropped, which leaves 120 + 35.5 = 155.5. The total is 590 + 250.8
    // + 100 + 155.5 = 1096.3, rounded up to 1097.
    EXPECT_EQ(trip.allowance, (TripAllowance{CompensationType::PerDiemPrivateVehicle,
                                             FuelPriceSource::FuelSrcDecree,
                                             "CP-7",
                                             1,
                                             5.9,
                                             41.8,
                                             6,
                                             100,
                                             155.5,
                                             {{"Parking", 120}, {"Toll", 35.5}},
                                             1097}));

    // An untouched save must not work the per diem out again, which would turn the typed 100 back
    // into 46.50.
    willSave();
    EXPECT_TRUE(EditTrip(nullptr, db_, trip.id));
    EXPECT_EQ(stored(trip.id).allowance, trip.allowance);

    // A copy keeps the amounts even for another vehicle, but not the travel order number.
    willSave();
    const Trip copy = stored(PasteTrip(nullptr, db_, addVehicle("Fabia"), trip.id));
    EXPECT_EQ(copy.allowance.total, 1097);
    EXPECT_EQ(copy.allowance.travelOrder, "");

    // The way back starts where and when the trip ended and repeats its length: 15:00 + 7 h =
    // 22:00 and 1100 + 100 km = 1200.
    willSave();
    const Trip back = stored(ReturnTrip(nullptr, db_, vehicle_, trip.id));
    EXPECT_EQ(std::tuple(back.from, back.arrival, back.endOdometer),
              std::tuple("Praha", WallTime(Today(), {22, 0}), 1200));
    // The kilometres alone, 100 × 5.90 + 6 × 41.80 rounded up: the way back claims no meals of its own.
    EXPECT_EQ(std::tuple(back.allowance.perDiem, back.allowance.freeMeals, back.allowance.total),
              std::tuple(0, 0, 841));
    EXPECT_TRUE(back.allowance.items.empty());
}

TEST_F(TripEditor, TakesTimesTypedAfterAClickOrOverTheWholeField) {
    willEdit([&](TfmJizdyEdit& editor) {
        auto& departure = Find(editor, "dtpCasOdjezdu");
        // Four pixels from the left edge is within the hours. The keys then go to whichever widget
        // has the focus, as a user's would.
        QTest::mouseClick(departure.findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(4, departure.height() / 2));
        QTest::keyClicks(editor.focusWidget(), "0930");
        Type(editor, "dtpCasPrijezdu", "17:45");
        Type(editor, "ledTachoStart", "1000");
        Type(editor, "ledTachoCil", "1100");
        Click(editor, "btOk");
    });
    const Trip trip = stored(NewTrip(nullptr, db_, vehicle_));
    EXPECT_EQ(std::pair(trip.departure.time(), trip.arrival.time()), std::pair(QTime(9, 30), QTime(17, 45)));
}

TEST_F(TripEditor, OffersThePlacesOfEveryVehiclesTripsEachOnce) {
    const int van = addVehicle("Transit");
    // "Cheb " with its trailing space and the plain "Cheb" must appear as one place, and the blank
    // stop as none. Zlín comes only from the other vehicle's trip.
    addTrip(vehicle_, Today(), 0, 10, {{"odkud", "Cheb "}, {"kam", "Aš"}, {"pres", "Ústí"}});
    addTrip(vehicle_, Today(), 10, 20, {{"odkud", "Aš"}, {"kam", "Cheb"}});
    addTrip(van, Today(), 0, 10, {{"odkud", "Cheb"}, {"kam", "Zlín"}, {"pres", " "}});
    const auto items = [](const QWidget& editor, const char* name) {
        const auto& combo = Find<QComboBox>(editor, name);
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        return texts.join(' ');
    };
    willEdit([&](TfmJizdyEdit& editor) {
        EXPECT_EQ(items(editor, "cboOdkud"), "Aš Cheb");
        EXPECT_EQ(items(editor, "cboPres"), "Ústí");
        EXPECT_EQ(items(editor, "cboKam"), "Aš Cheb Zlín");
    });
    NewTrip(nullptr, db_, vehicle_);
}

TEST_F(TripEditor, SavingAgainChangesNeitherTypedZerosNorSeconds) {
    // The 30 seconds are the point: the time fields work in hours and minutes, so a save could
    // easily lose them.
    const QDateTime departure = WallTime({2026, 5, 4}, {8, 0, 30});
    // The first set leaves its rates and amounts out, and they must not be filled in with the
    // usual ones on saving. The second holds a per diem and no other amount.
    const db::Parameters allowances[]{
        {{"typ_nahrady", 2}, {"zdroj_ceny_phm", 2}},
        {{"typ_nahrady", 1}, {"stravne", 155}, {"celkova_nahrada", 155}},
    };
    // Taken by value, as each round appends its own arrival and batch to the columns.
    for (db::Parameters columns : allowances) {
        columns.insert(columns.end(), {{"datum_prijezdu", departure.addSecs(8 * 3600)}, {"davka_id", 3}});
        // A vehicle for each round keeps the two trips, equal in time and readings, out of one
        // logbook.
        const Trip before = stored(addTrip(addVehicle(), departure, 0, 100, columns));
        willSave();
        EXPECT_TRUE(EditTrip(nullptr, db_, before.id));
        const Trip after = stored(before.id);
        EXPECT_EQ(after.allowance, before.allowance);
        EXPECT_EQ(std::tie(after.departure, after.arrival), std::tie(before.departure, before.arrival));
        // The batch number 3 is the one thing that saving does clear.
        EXPECT_EQ(after.batchId, 0);
    }
}

TEST_F(TripEditor, ArrivalFollowsTheDepartureByTheWholeDuration) {
    const int id =
        addTrip(vehicle_, QDate(2026, 3, 28), 0, 900, {{"datum_prijezdu", WallTime({2026, 3, 30}, {10, 0})}});
    willEdit([](TfmJizdyEdit& editor) {
        // The trip runs from 28 March 8:00 to 30 March 10:00. Moving the departure on by 1:30
        // moves the arrival by the same, to 11:30 two days later.
        Click(editor, "btCasOdjezdu0930");
        EXPECT_EQ(TextOf(editor, "dtpCasPrijezdu"), "11:30");
        // A day that is only passed on the way leaves the arrival alone.
        auto& day = Find<DateField>(editor, "dtpDatumOdjezdu");
        for (const QDate typed : {QDate(2026, 3, 31), QDate(2026, 3, 29)})
            day.setDate(typed);
        // The departure now stands at 29 March 9:30 and the arrival still at 30 March 11:30. Going
        // back to 8:00 takes 1:30 off both, hence the 10:00 stored.
        Click(editor, "btCasOdjezdu0800");
        Click(editor, "btOk");
    });
    EditTrip(nullptr, db_, id);
    EXPECT_EQ(stored(id).departure, WallTime({2026, 3, 29}, {8, 0}));
    EXPECT_EQ(stored(id).arrival, WallTime({2026, 3, 30}, {10, 0}));
}

// The new rates have to be on disk before the editor opens. A typed 7 stays while the date moves
// within the June period; 31 May belongs to the earlier period and brings its 5.90 back.
TEST_F(TripEditor, AnotherRatePeriodReplacesATypedRate) {
    TSazbyNahrad june = DefaultRatesCZ();
    june.validFrom = {2026, 6, 1};
    june.carRate = 6.2;
    WriteFile(RatesDirectory(db_) + RatesFileName(Jurisdiction::CZ, june.validFrom), SerializeRates(june));
    willEdit([](TfmJizdyEdit& editor) {
        EXPECT_EQ(TextOf(editor, "ledSazbaAmortizace"), "6,200");
        Type(editor, "ledSazbaAmortizace", "7");
        Find<DateField>(editor, "dtpDatumOdjezdu").setDate({2026, 6, 1});
        EXPECT_EQ(TextOf(editor, "ledSazbaAmortizace"), "7,000");
        Find<DateField>(editor, "dtpDatumOdjezdu").setDate({2026, 5, 31});
        EXPECT_EQ(TextOf(editor, "ledSazbaAmortizace"), "5,900");
    });
    NewTrip(nullptr, db_, vehicle_);
}

TEST_F(TripEditor, SlovakMealsGoByKindAndAFirmsVehicleGetsOnlyThePerDiem) {
    settings::TaxJurisdiction.set("SK");
    willEdit([&](TfmJizdyEdit& editor) {
        enterTrip(editor);
        EXPECT_EQ(TextOf(editor, "cboTypNahrady"), "None");
        // The vehicle's owner rules this choice out: the user is told, and the trip is stored with
        // the per diem for a company vehicle.
        Choose(editor, "cboTypNahrady", "Private vehicle");
        EXPECT_THAT(user_.takeMessages().join("").toStdString(), HasSubstr("company or leased vehicle"));
        user_.willUse<Dialog>([](Dialog& meals) {
            // Five breakfasts are cut to the one that a trip within a single day can have.
            Find<QSpinBox>(meals, "seSnidane").setValue(5);
            Click(meals, "btOk");
        });
        Click(editor, "btnBezplatnaJidla");
        EXPECT_EQ(TextOf(editor, "ledBezplatnaJidla"), "R:1 O:0 V:0");
        // The breakdown shows whole in a field that is meant for a count.
        const auto& meals = Find<QLineEdit>(editor, "ledBezplatnaJidla");
        // The layout must have settled before a width can be measured.
        test::Settle();
        EXPECT_GE(meals.width(), meals.fontMetrics().horizontalAdvance("R:9 O:9 V:9") + 12);
        Click(editor, "btOk");
    });
    const Trip trip = stored(NewTrip(nullptr, db_, addVehicle("Leased", {{"majitel", 3}})));
    EXPECT_EQ(trip.allowance.type, CompensationType::PerDiemCompanyVehicle);
    // Only the per diem less the breakfast: the same hours give 8.80 in the next test, and no
    // kilometres are added.
    EXPECT_EQ(trip.allowance.total, 3.93);

    // Making the trip private drops its whole allowance, back to the defaults.
    willEdit([](TfmJizdyEdit& editor) {
        Choose(editor, "cboTypJizdy", "Private");
        Click(editor, "btOk");
    });
    EditTrip(nullptr, db_, trip.id);
    EXPECT_EQ(stored(trip.id).allowance, TripAllowance());
}

TEST_F(TripEditor, ASlovakAllowanceOfWholeCentsIsStoredAsItIs) {
    settings::TaxJurisdiction.set("SK");
    willEdit([&](TfmJizdyEdit& editor) {
        enterTrip(editor);
        // Shortens the trip to 10 km, so that the sum comes out at whole cents.
        Type(editor, "ledTachoCil", "1010");
        Choose(editor, "cboTypNahrady", "Private vehicle");
        user_.takeMessages();
        Type(editor, "ledSazbaAmortizace", "0,281");
        Type(editor, "ledSpotrebaPHM", "5");
        Type(editor, "ledCenaPHM", "1,6");
        // 10 × 0.281 + 0.1 × 5 × 1.60 + 8.80
        EXPECT_EQ(TextOf(editor, "lblCelkovaNahrada"), "Total: 12,41\u00a0Kč");
        Click(editor, "btOk");
    });
    // Compared exactly. Rounding up that took binary noise for a fraction of a cent would store
    // 12.42, and rounding to whole units, as for the Czech total, 13.
    EXPECT_EQ(stored(NewTrip(nullptr, db_, vehicle_)).allowance.total, 12.41);
}

TEST_F(TripEditor, RouteFillsTheEndReadingAndTheArrival) {
    test::WebServer server;
    settings::RoutingService.set(server.url());
    settings::RoutingToken.set("token");
    // The same answer serves both legs, Brno to Kuřim and Kuřim to Tišnov: 12.5 km and 40 minutes
    // in all. From the last reading, 500, that gives 512 with the half dropped, and from 12:00 an
    // arrival at 12:40.
    server.answer(R"({"ok": true, "km": 6.25, "minutes": 20})");
    addTrip(vehicle_, QDate(2026, 5, 1), 400, 500);
    willEdit([&](TfmJizdyEdit& editor) {
        Type(editor, "cboOdkud", "Brno");
        Type(editor, "cboPres", "Kuřim");
        Type(editor, "cboKam", "Tišnov");
        Click(editor, "btVypocitatTrasu");
        EXPECT_EQ(TextOf(editor, "ledTachoCil"), "512");
        EXPECT_EQ(TextOf(editor, "dtpCasPrijezdu"), "12:40");

        // An arrival already set is replaced only if the user agrees. The refusal is queued before
        // the click that asks.
        Click(editor, "btCasPrijezdu1600");
        user_.willAnswerNo();
        Click(editor, "btVypocitatTrasu");
        EXPECT_EQ(TextOf(editor, "dtpCasPrijezdu"), "16:00");

        server.answer(R"({"ok": false, "error": "DESTINATION_NOT_FOUND"})");
        // A failed lookup leaves the earlier reading of 512 in place.
        Type(editor, "cboKam", "Nikde");
        Click(editor, "btVypocitatTrasu");
        EXPECT_THAT(user_.takeMessages().last().toStdString(), HasSubstr("destination was not found"));
        EXPECT_EQ(TextOf(editor, "ledTachoCil"), "512");

        // A wait that the user gives up ends quietly.
        server.staySilent();
        test::CancelTheNextHttpWait();
        Click(editor, "btVypocitatTrasu");
        EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
        EXPECT_EQ(TextOf(editor, "ledTachoCil"), "512");
    });
    NewTrip(nullptr, db_, vehicle_);
}

TEST_F(TripEditor, EstimatesTheFuelLeft) {
    // 60 l over the 1000 km between the refuellings is 6 l/100 km. The 300 km since used 18 l, so
    // 60 − 18 = 42 l are left, enough for 700 km.
    addRefuelling(vehicle_, {2026, 4, 1}, 9000);
    addRefuelling(vehicle_, {2026, 5, 1}, 10000, 60);
    addTrip(vehicle_, QDate(2026, 5, 2), 10000, 10300);
    willEdit([](TfmJizdyEdit& editor) {
        Click(editor, "btRozbalit");
        EXPECT_EQ(TextOf(editor, "lblZustatekPaliva"), "Estimated fuel left: 42,0 l");
        EXPECT_EQ(TextOf(editor, "lblDojezd"), "Estimated range: 700 km");
        test::Snapshot(editor, "trip-editor-estimate");
    });
    NewTrip(nullptr, db_, vehicle_);
}

TEST_F(TripEditor, AFailedWriteStoresNothingAndKeepsTheInput) {
    // Makes the insert of any positive incidental fail while the trip's own row is acceptable. The
    // count of 0 below thus shows that the trip is not kept without its items.
    execute("ALTER TABLE jizdy_vydaje ADD CHECK (castka < 0)");
    // Built here rather than through PasteTrip, so that the editor can still be examined after the
    // failed save.
    TfmJizdyEdit editor(nullptr, db_, TfmJizdyEdit::Mode::Copy,
                        {.vehicleId = vehicle_,
                         .allowance = {.type = CompensationType::PerDiemCompanyVehicle, .items = {{"Parking", 10}}}});
    test::Show(editor);
    enterTrip(editor);
    Click(editor, "btOk");
    EXPECT_EQ(user_.takeMessages().size(), 1);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(count("jizdy"), 0);
}

TEST_F(TripEditor, StacksItsGroupsWhereTheScreenIsTooNarrowForThemSideBySide) {
    TfmJizdyEdit editor(nullptr, db_, TfmJizdyEdit::Mode::New, {.vehicleId = vehicle_});
    test::Show(editor);
    const int screenWidth = editor.screen()->availableGeometry().width();
    ASSERT_LT(screenWidth, 1000) << "The test screen is wide enough for both groups";
    // Positions are mapped to the editor, since widgets in different groups have different
    // parents.
    const auto top = [&](const char* name) { return editor.findChild<QWidget*>(name)->mapTo(&editor, QPoint()).y(); };
    EXPECT_GT(top("cboTypNahrady"), top("cboTypJizdy"));
    // Direct children only, so that the editor's own scroll area is found and not one inside a
    // field.
    const auto* scroll = editor.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_LE(editor.frameGeometry().width(), screenWidth);
}

TEST_F(TripEditor, SeveralTripsTakeOnlyWhatWasChanged) {
    const int driver = addDriver();
    // The readings join up, 100 to 200 and 200 to 300.
    for (const int day : {1, 2})
        addTrip(vehicle_, QDate(2026, 5, day), day * 100, day * 100 + 100, {{"rid", driver}, {"celkova_nahrada", 500}});
    willEdit([](TfmJizdyEdit& editor) {
        Type(editor, "moPoznamka", "Checked");
        Choose(editor, "cboTypJizdy", "Private");
        Click(editor, "ledZakaznikSmazat");
        Click(editor, "ledZakaznikSmazat");
        Click(editor, "btOk");
    });
    EXPECT_TRUE(MultiEditTrips(nullptr, db_, vehicle_, db::Read(db_, LoadLogbook, vehicle_, false)));
    // The private type also takes the allowance from 500 to 0. The start and the driver were not
    // touched in the editor and must still be there.
    EXPECT_EQ(count("jizdy WHERE poznamka = 'Checked' AND typ_jizdy = 0 AND celkova_nahrada = 0 AND odkud = 'Praha' "
                    "AND rid IS NOT NULL"),
              2);
}

// Eva drives the Fabia on 1 May at the time of the first trip, so that trip keeps its driver but
// still takes the note. The trip on 2 May is free and gets her. The collision is returned as text
// for the log.
TEST_F(TripEditor, ADriverWhoIsElsewhereIsNotAssigned) {
    const int driver = addDriver("Eva", "Malá");
    addTrip(addVehicle("Fabia"), QDate(2026, 5, 1), 0, 10, {{"rid", driver}});
    const int busy = addTrip(vehicle_, QDate(2026, 5, 1), 0, 10, {{"rid", addDriver()}});
    const int free = addTrip(vehicle_, QDate(2026, 5, 2), 10, 20);
    const QStringList collisions =
        db::Write(db_, ChangeTrips, std::vector{busy, free}, TripChanges{.note = "x", .driverId = driver});
    EXPECT_EQ(ReadFile(SaveCollisionLog(collisions)).toStdString(),
              "Intended change: Jan Novák -> Eva Malá, Vehicle: Fabia, 01.05.2026 08:00 - 01.05.2026 09:00, "
              "Praha - Brno\r\n");
    EXPECT_EQ(std::tuple(stored(busy).driver.name, stored(busy).note), std::tuple("Jan Novák", "x"));
    EXPECT_EQ(stored(free).driver.id, driver);
}

TEST_F(TripEditor, RemovingAnIncidentalWantsOneChosen) {
    user_.willUse<QDialog>([](QDialog& dialog) {
        auto& list = Find<QAbstractItemView>(dialog, "lvVydaje");
        auto& remove = Find(dialog, "btOdebrat");
        EXPECT_FALSE(remove.isEnabled());
        // Row 1 is the middle of three items, so the check on the last one below can tell which
        // was removed.
        const QPoint cell = list.visualRect(list.model()->index(1, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
        ASSERT_TRUE(remove.isEnabled());
        QTest::mouseClick(&remove, Qt::LeftButton);
        EXPECT_EQ(list.model()->rowCount(), 2);
        // The removal leaves no item chosen, so a second click cannot take the neighbour as well.
        EXPECT_FALSE(remove.isEnabled());
        dialog.accept();
    });
    const auto items = EditIncidentals(nullptr, {{"Parkoviště", 40}, {"Dálnice", 120}, {"Trajekt", 300}});
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->back().description, "Trajekt");
}

} // namespace
} // namespace karvon
