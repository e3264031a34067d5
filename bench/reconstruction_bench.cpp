/*
 * Times the wizard that proposes a year of trips for a vehicle that has refuellings but no
 * logbook. The row writes such a vehicle, clicks through the wizard's first steps, then measures
 * the step forward that works out the trips. A step back between the rounds lets each of them work
 * the trips out anew.
 */
#include "foundation/common/clock.h"
#include "harness/bench.h"
#include "reconstruction/home_base.h"
#include "reconstruction/ui/wizard_dialog.h"
#include "trips/routing/route_cache.h"

#include <QAbstractButton>

namespace karvon::bench {
namespace {

/// A vehicle with a year of refuellings in several towns and no trips.
int AddVehicleWithoutLogbook(db::Transaction& transaction, int year, int scale) {
    const QStringList towns{"Praha", "Kolín", "Beroun", "Kladno", "Mělník", "Benešov", "Tábor"};
    // Routes are stored from the home town to each other town, and none between those others. The
    // first, Kolín, gets 29 and 33.
    for (int town = 1; town < towns.size(); ++town)
        WriteRouteCache(transaction, RoutePlaceKey(towns[0]), RoutePlaceKey(towns[town]),
                        {20.0 + 9 * town, 25 + 8 * town});

    const int vehicle = transaction.insert("auta", {{"nazev", "Bez knihy jízd"}, {"typ_vozidla", 1}});
    // A greater scale packs more refuellings into the same year. At scale 1 they are a week apart
    // and the last falls 343 days after 3 January; at scale 10 there are 500 and the last falls
    // 499 * 7 / 10 = 349 days after. Multiplying before dividing keeps the fraction of a week that
    // 7 / scale would lose.
    for (int number = 0; number < 50 * scale; ++number)
        transaction.insert("tankovani", {{"aid", vehicle},
                                         {"datum", QDate(year, 1, 3).addDays(number * 7 / scale)},
                                         {"tachometr", 10000 + number * 730},
                                         {"litru", 45},
                                         {"cena_za_l", 40},
                                         {"celkova_cena", 1800},
                                         {"plna", "p"},
                                         {"mesto", towns[number % towns.size()]}});
    SaveHomeBase(vehicle, towns[0]);
    return vehicle;
}

const Row Propose("reconstruction: propose a year of trips", {3}, [](Run& run) {
    const int vehicle = db::Write(run.db, AddVehicleWithoutLogbook, Today().year() - 1, run.scale);
    TfmLogbookReconstruction wizard(nullptr, run.db, vehicle);
    const auto click = [&](const char* button) { wizard.findChild<QAbstractButton*>(button)->click(); };
    Paint(wizard);
    for (const char* button : {"rbLonskyRok", "rbRezimKombinovany", "btnDalsi", "btnDalsi", "btnDalsi"})
        click(button);
    run.measure(
        [&] {
            click("btnDalsi");
            Paint(wizard);
        },
        [&] { click("btnZpet"); });
    // A wizard that proposes nothing would pass for a fast one, so the row fails instead.
    if (!wizard.findChild<QAbstractButton*>("btnUlozit")->isEnabled())
        throw Error("No trips were proposed");
});

} // namespace
} // namespace karvon::bench
