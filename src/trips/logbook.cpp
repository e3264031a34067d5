#include "trips/logbook.h"

#include "registers/lookups.h"
#include "trips/trip_vehicle.h"

namespace karvon {
namespace {

/// The names that trips point to. Looking them up here costs far less than joining them to every row.
struct Names {
    struct Customer {
        QString name;
        QString company;
    };

    explicit Names(db::Transaction& tx) {
        for (const LookupItem& driver : LoadDriverItems(tx))
            drivers.insert(driver.id, driver.name);
        tx.forEach("SELECT k.id, k.jmeno, k.prijmeni, f.nazev FROM kontakty k LEFT JOIN firmy f ON f.id = k.firma", {},
                   [this](const db::Row& row) {
                       customers.insert(row.integer(0), {PersonName(row.text(1), row.text(2)), row.text(3).trimmed()});
                   });
    }

    QHash<int, QString> drivers;
    QHash<int, Customer> customers;
    QStringList types = TripTypeNames();
};

/// More ids than this are read with the whole logbook, which costs little more than a list of them.
constexpr std::size_t MostIdsToRead = 200;

/// The vehicle's trips, or just those of the ids.
std::vector<TJizda> LoadRows(db::Transaction& tx, int vehicleId, const std::vector<int>* ids = nullptr) {
    const Names names(tx);
    QString sql = "SELECT id, datum_odjezdu, datum_prijezdu, odkud, kam, pres, ucel_jizdy, poznamka, rid, kid, "
                  "typ_jizdy, tachometr_start, tachometr_cil, celkova_nahrada FROM jizdy WHERE ";
    db::Parameters parameters{{"aid", vehicleId}};
    sql += db::OfVehicle(ids, parameters);
    return tx.all(sql, parameters, [&](const db::Row& row) {
        TJizda trip{.id = row.integer(0),
                    .departure = row.dateTime(1),
                    .arrival = row.dateTime(2),
                    .origin = row.text(3),
                    .destination = row.text(4),
                    .via = row.text(5),
                    .purpose = row.text(6),
                    .note = row.text(7),
                    .driverId = row.integer(8),
                    .customerId = row.integer(9),
                    .type = row.get<TripType>(10),
                    .odoStart = row.integer(11),
                    .odoEnd = row.integer(12),
                    .compensation = row.real(13)};
        const Names::Customer customer = names.customers.value(trip.customerId);
        trip.driverName = names.drivers.value(trip.driverId);
        trip.customerName = customer.name;
        trip.companyName = customer.company;
        trip.tripTypeText = names.types.value(static_cast<int>(trip.type));
        return trip;
    });
}

void MarkAnomalies(db::Transaction& tx, int vehicleId, std::span<const TTankoKontrolaVstup> refuellings,
                   std::vector<TJizda>& trips) {
    std::vector<TJizdaKontrolaVstup> inputs;
    inputs.reserve(trips.size());
    for (const TJizda& trip : trips) {
        inputs.push_back({trip.id, trip.departure, trip.arrival, trip.odoStart, trip.odoEnd, trip.origin.trimmed(),
                          trip.destination.trimmed()});
    }
    const TJizdaKontrolaVysledekArray findings =
        CheckTripsWithRefuellings(tx, vehicleId, inputs, refuellings, AnomalyOptions::all());

    // Only a company's vehicle has to account for every kilometre; any other also makes trips that nobody logs.
    const TripAnomalies tolerated = LoadTripVehicle(tx, vehicleId).owner == VehicleOwner::Company
                                        ? TripAnomalies()
                                        : TripAnomaly::OdometerGap | TripAnomaly::PlaceMismatch;
    for (size_t index = 0; index < trips.size(); ++index) {
        TJizda& trip = trips[index];
        trip.anomalyFlags = findings[index].priznaky;
        trip.anomalyText = findings[index].zprava;
        trip.anomalyIsWarning = trip.hasAnomaly() && !(trip.anomalyFlags & ~tolerated);
    }
}

/// The logbook's order, newest first. The id settles ties, so that an updated logbook keeps the order of a loaded one.
std::tuple<qint64, int, int> OrderKey(const TJizda& trip) {
    return {trip.departure.toMSecsSinceEpoch(), trip.odoEnd, trip.id};
}

/// Sorts small keys, so that each wide row moves only once.
std::vector<TJizda> NewestFirst(std::vector<TJizda> trips) {
    std::vector<std::pair<std::tuple<qint64, int, int>, size_t>> order;
    order.reserve(trips.size());
    for (const TJizda& trip : trips)
        order.emplace_back(OrderKey(trip), order.size());
    std::ranges::sort(order, std::greater());

    std::vector<TJizda> sorted;
    sorted.reserve(trips.size());
    for (const auto& [key, index] : order)
        sorted.push_back(std::move(trips[index]));
    return sorted;
}

} // namespace

std::vector<TJizda> LoadLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies) {
    return LoadKeptLogbook(tx, vehicleId, checkAnomalies).trips;
}

KeptLogbook LoadKeptLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies) {
    KeptLogbook logbook{.trips = LoadRows(tx, vehicleId)};
    if (checkAnomalies) {
        logbook.refuellings = LoadRefuellingsToCheck(tx, vehicleId);
        MarkAnomalies(tx, vehicleId, logbook.refuellings, logbook.trips);
    }
    logbook.trips = NewestFirst(std::move(logbook.trips));
    return logbook;
}

void UpdateLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies, const LogbookChange& change,
                   KeptLogbook& kept) {
    if (change.tripIds.size() > MostIdsToRead) {
        kept = LoadKeptLogbook(tx, vehicleId, checkAnomalies);
        return;
    }
    std::vector<TJizda>& logbook = kept.trips;
    if (!change.tripIds.empty()) {
        const QSet<int> changed(change.tripIds.begin(), change.tripIds.end());
        std::erase_if(logbook, [&](const TJizda& trip) { return changed.contains(trip.id); });
        // The rest stays in order, so each stored trip goes straight to its place.
        for (TJizda& trip : LoadRows(tx, vehicleId, &change.tripIds)) {
            const auto place = std::ranges::upper_bound(logbook, OrderKey(trip), std::greater(), OrderKey);
            logbook.insert(place, std::move(trip));
        }
    }
    if (!checkAnomalies)
        return;
    if (change.anomaliesDue)
        kept.refuellings = LoadRefuellingsToCheck(tx, vehicleId);
    MarkAnomalies(tx, vehicleId, kept.refuellings, logbook);
}

} // namespace karvon
