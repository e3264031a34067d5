/*
 * Exercises the trip cost dialog and the fuel figures it starts from against a real test database.
 * Vehicles, refuellings and trips go in first, because the dialog takes its price, consumption and
 * list of places from them. Input is then typed and clicked into named widgets, and the results
 * are read back from the summary text, the clipboard, a saved file or an opened address. File
 * choices are queued on the simulated user before the click that asks for them.
 */
#include "foundation/common/files.h"
#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "support/database_test.h"
#include "support/widgets.h"
#include "trips/routing/route_cache.h"
#include "trips/ui/trip_cost_dialog.h"

#include <QTest>
#include <QtWidgets>

namespace karvon {
namespace {

using namespace test;

struct TripCost : DatabaseTest {
    // Reads the database anew on each call, so it reflects refuellings and the consumption unit
    // set since the last one.
    double consumptionOf(int vehicleId) { return db::Read(db_, LoadVehicleFuelFigures, vehicleId).value().consumption; }
};

// With no measured stretch yet, the vehicle's own text decides, and of "5/7" the second figure, 7,
// is taken. The exchange at 200'000 precedes the first refuelling and must not count.
TEST_F(TripCost, ConsumptionIsMeasuredAcrossOnlyTheExchangesBetweenTheRefuellings) {
    const int car = addVehicle("Octavia", {{"spotreba", "5/7 l/100 km"}});
    addExchange(car, {2025, 1, 1}, 200'000, 0);
    addRefuelling(car, {2026, 1, 1}, 50'000);
    EXPECT_EQ(consumptionOf(car), 7);

    // The exchange ends the old odometer at 50'600 and starts the new one at 10. That makes 600 km
    // + 400 km = 1000 km on 30 + 20 = 50 litres, so 5 l/100 km. The last exchange, at 900, lies
    // after the last refuelling and adds nothing.
    addRefuelling(car, {2026, 2, 1}, 50'500, 30);
    addExchange(car, {2026, 2, 1}, 50'600, 10);
    addRefuelling(car, {2026, 2, 1}, 410, 20);
    addExchange(car, {2026, 3, 1}, 900, 0);
    EXPECT_DOUBLE_EQ(consumptionOf(car), 5);

    // 5 l/100 km is about 56.5 miles per UK gallon. In this unit fuel is distance divided by
    // consumption, 113 / 56.5 = 2, which at 100 each costs 200,00.
    UseConsumptionUnit(ConsumptionUnit::MpgUk);
    EXPECT_NEAR(consumptionOf(car), 56.5, 0.005);
    EXPECT_TRUE(TripCostSummary({.distance = 113, .consumption = 56.5, .fuelPrice = 100}).contains("200,00\u00a0Kč"));
}

TEST_F(TripCost, SummarisesALookedUpRouteAndSavesIt) {
    const int car = addVehicle("Octavia", {{"spotreba", "6,5 l/100"}});
    addRefuelling(car, {2026, 1, 1}, 1000, 40, {{"cena_za_l", 36.9}});
    addTrip(car, QDate(2026, 1, 2), 1000, 1200);
    // Stored under lower-case names, the cached route must still be found for "Praha" and "Brno"
    // as typed below.
    db::Write(db_, WriteRouteCache, "praha", "brno", Route{120, 95});
    TfmNaklady dialog(nullptr, db_, {car, "Octavia"});
    Show(dialog);
    EXPECT_EQ(Find<QComboBox>(dialog, "cboKam").itemText(0), "Brno");

    Type(dialog, "cboOdkud", "Praha");
    Type(dialog, "cboKam", "Brno");
    // Return in the destination looks the route up: the 120 km in the summary are never typed.
    Find(dialog, "cboKam").setFocus();
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    Find(dialog, "seVzdalenost").setFocus();
    Click(dialog, "chkZpet");
    Type(dialog, "seCestujici", "3");
    Type(dialog, "seDalsiNaklady", "150.0");
    Snapshot(dialog, "trip cost");
    // There and back doubles the route: 240 km and 190 minutes. 240 × 6.5 / 100 = 15.6 l, times
    // 36.90 is 575.64, plus 150 is 725.64; that over 240 km is 3.02 and over 3 passengers 241.88.
    // The creation time relies on the fixture's fixed clock.
    const QString summary = "Approximate trip costs\n"
                            "Route: Praha -> Brno (there and back)\n"
                            "--------------------------------------------------\n"
                            "Total distance:        240,0 km (2x 120,0 km)\n"
                            "Est. driving time:     3 h 10 min\n"
                            "Estimated fuel:        15,60 l (at 6,50 l/100 km)\n"
                            "Fuel costs:            575,64 Kč (36,90 Kč/l)\n"
                            "Other costs:           150,00 Kč\n"
                            "--------------------------------------------------\n"
                            "Total price:           725,64 Kč\n"
                            "Cost per 1 km:         3,02 Kč\n"
                            "Price per passenger:   241,88 Kč (3)\n"
                            "--------------------------------------------------\n"
                            "Vehicle: Octavia | Created on 15.06.2026 12:00 with Karvon v.2027.1";
    // On screen a unit holds to its slash; the copy and the file go without what holds it.
    EXPECT_EQ(TextOf(dialog, "memSouhrn"),
              QString(summary).replace("l/100", "l\u2060/\u2060100").replace("Kč/l", "Kč\u2060/\u2060l"));

    // Ctrl+C pressed in a number field copies the whole summary.
    Find(dialog, "seJizdy").setFocus();
    QTest::keyClick(dialog.focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), summary);
    // As does a part of it copied from the summary itself.
    auto& shown = Find<QPlainTextEdit>(dialog, "memSouhrn");
    shown.selectAll();
    shown.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), summary);
    user_.willChoose(path("costs.txt"));
    Click(dialog, "btUlozit");
    EXPECT_EQ(QString(ReadFile(path("costs.txt"))).remove('\r'), summary + '\n');
    EXPECT_TRUE(user_.fileChoices.at(0).start.endsWith("export/Octavia - Trip costs (15-06-2026 12-00-00).txt"));

    // A place on the way makes it a different route, so the driving time looked up for the direct
    // one must go.
    Type(dialog, "cboPres", "Jihlava");
    EXPECT_FALSE(TextOf(dialog, "memSouhrn").contains("driving time"));
    // Swapping turns the ends round and leaves the place on the way where it is.
    Click(dialog, "btProhodit");
    Click(dialog, "miGoogleMaps");
    EXPECT_EQ(user_.opened.at(0).query(), "api=1&origin=Brno&destination=Praha&waypoints=Jihlava");
}

// Slovak prices per litre have three decimals, as the stored ones do.
TEST_F(TripCost, TheFuelPriceKeepsItsThirdDecimal) {
    const int car = addVehicle("Octavia", {{"spotreba", "5,8 l/100"}});
    addRefuelling(car, {2026, 1, 1}, 1000, 40, {{"cena_za_l", 1.619}});
    TfmNaklady dialog(nullptr, db_, {car, "Octavia"});
    Show(dialog);
    // 500 km at 5.8 l/100 km is 29 l: × 1.619 = 46.951 and × 1.557 = 45.153. A price without a
    // third decimal is shown with two, as 38,50.
    Type(dialog, "seVzdalenost", "500");
    const auto fuelCosts = [&] { return TextOf(dialog, "memSouhrn").split('\n').filter("Fuel costs").value(0); };
    EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "seCenaPaliva").value(), 1.619);
    EXPECT_EQ(fuelCosts(), "Fuel costs:            46,95 Kč (1,619 Kč\u2060/\u2060l)");
    Type(dialog, "seCenaPaliva", "1,557");
    EXPECT_EQ(fuelCosts(), "Fuel costs:            45,15 Kč (1,557 Kč\u2060/\u2060l)");
    Type(dialog, "seCenaPaliva", "38,5");
    EXPECT_EQ(fuelCosts(), "Fuel costs:            1116,50 Kč (38,50 Kč\u2060/\u2060l)");
}

TEST_F(TripCost, APastedNumberKeepsWhatTypingItWouldKeep) {
    TfmNaklady dialog(nullptr, db_, {});
    Show(dialog);
    const struct {
        const char* field;
        const char* pasted;
        double value;
    } cases[] = {
        {"seJizdy", "3q4", 34},
        {"seCestujici", "2 people", 2},
        {"seDalsiNaklady", "1 250.5 CZK", 1250.5},
        {"seSpotreba", "7,2 l", 7.2},
    };
    for (const auto& [field, pasted, value] : cases) {
        QGuiApplication::clipboard()->setText(pasted);
        // Pasting goes through the line edit inside the spin box, and interpretText() then turns
        // the text into the value without a change of focus.
        auto* edit = Find<QAbstractSpinBox>(dialog, field).findChild<QLineEdit*>();
        edit->selectAll();
        edit->paste();
        Find<QAbstractSpinBox>(dialog, field).interpretText();
        EXPECT_EQ(Find(dialog, field).property("value").toDouble(), value) << field << ": " << edit->text();
    }
}

TEST_F(TripCost, FailuresAreToldAndChangeNothing) {
    TfmNaklady dialog(nullptr, db_, {});
    Show(dialog);
    EXPECT_FALSE(Find(dialog, "btNacistZVozidla").isEnabled());
    Type(dialog, "seVzdalenost", "80");
    Type(dialog, "cboOdkud", "Praha");
    Click(dialog, "btZjistitTrasu");
    EXPECT_EQ(dialog.focusWidget()->objectName(), "cboKam");
    Type(dialog, "cboKam", "Brno");
    Click(dialog, "btZjistitTrasu");
    // The path treats karvon.fdb as a directory, so the file cannot be created.
    user_.willChoose(path("karvon.fdb/costs.txt"));
    Click(dialog, "btUlozit");

    const QStringList messages = user_.takeMessages();
    // One message per failure, in order: no destination, no route, no file. The size is asserted
    // first because the entries are then read by index.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[1].contains("\"Trasy\"")) << messages[1];
    EXPECT_TRUE(messages[2].startsWith(lng::Dialogs("CantCreateFile").text())) << messages[2];
    EXPECT_EQ(TextOf(dialog, "seVzdalenost"), "80,0");

    Click(dialog, "btVymazat");
    EXPECT_EQ(TextOf(dialog, "memSouhrn"), lng::Dialogs("dlgTCEnterDistanceHint").text());
}

} // namespace
} // namespace karvon
