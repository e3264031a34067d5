#include "trips/logbook.h"

#include "foundation/vehicle_rules/odometer.h"
#include "registers/lookups.h"
#include "trips/trip_vehicle.h"

#include <cstring>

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

/// What the anomaly check reads of the rows.
std::vector<TJizdaKontrolaVstup> InputsOf(std::span<const TJizda> trips) {
    std::vector<TJizdaKontrolaVstup> inputs;
    inputs.reserve(trips.size());
    for (const TJizda& trip : trips) {
        inputs.push_back({trip.id, trip.departure, trip.arrival, trip.odoStart, trip.odoEnd, trip.origin.trimmed(),
                          trip.destination.trimmed()});
    }
    return inputs;
}

/// Only a company's vehicle has to account for every kilometre; any other also makes trips that nobody logs.
TripAnomalies ToleratedAnomalies(db::Transaction& tx, int vehicleId) {
    return LoadTripVehicle(tx, vehicleId).owner == VehicleOwner::Company
               ? TripAnomalies()
               : TripAnomaly::OdometerGap | TripAnomaly::PlaceMismatch;
}

void Show(const TJizdaKontrolaVysledek& finding, TripAnomalies tolerated, TJizda& trip) {
    trip.anomalyFlags = finding.priznaky;
    trip.anomalyText = finding.zprava;
    trip.anomalyIsWarning = trip.hasAnomaly() && !(trip.anomalyFlags & ~tolerated);
}

/// Room for the trips that a page adds before it loads the logbook anew.
constexpr std::size_t SpareRows = 64;

/// Sorts small keys, so that each wide row moves only once.
std::vector<TJizda> NewestFirst(std::vector<TJizda> trips, QHash<int, LogbookOrder>& orderOf) {
    std::vector<std::pair<LogbookOrder, size_t>> order;
    order.reserve(trips.size());
    orderOf.reserve(static_cast<qsizetype>(trips.size()));
    for (const TJizda& trip : trips) {
        order.emplace_back(OrderOf(trip), order.size());
        orderOf.insert(trip.id, order.back().first);
    }
    std::ranges::sort(order, std::greater());

    std::vector<TJizda> sorted;
    sorted.reserve(trips.size() + SpareRows);
    for (const auto& [key, index] : order)
        sorted.push_back(std::move(trips[index]));
    return sorted;
}

/// The index of a kept trip's row.
std::size_t RowOf(const KeptLogbook& kept, const LogbookOrder& order) {
    return std::ranges::lower_bound(kept.trips, order, std::greater(), OrderOf) - kept.trips.begin();
}

template <typename... Member>
constexpr bool AllRelocatable =
    std::conjunction_v<std::bool_constant<QTypeInfo<std::remove_cv_t<Member>>::isRelocatable>...>;

/// Whether Qt relocates every member of a row, in its type. The binding names each member, so a member added to the
/// row does not compile until it is named here too, and then only as long as Qt relocates its type.
[[maybe_unused]] auto MembersRelocate(const TJizda& row) {
    const auto& [id, departure, arrival, origin, destination, via, purpose, note, driverId, driverName, customerId,
                 customerName, companyName, type, tripTypeText, odoStart, odoEnd, compensation, anomalyFlags,
                 anomalyIsWarning, anomalyText] = row;
    return std::bool_constant<
        AllRelocatable<decltype(id), decltype(departure), decltype(arrival), decltype(origin), decltype(destination),
                       decltype(via), decltype(purpose), decltype(note), decltype(driverId), decltype(driverName),
                       decltype(customerId), decltype(customerName), decltype(companyName), decltype(type),
                       decltype(tripTypeText), decltype(odoStart), decltype(odoEnd), decltype(compensation),
                       decltype(anomalyFlags), decltype(anomalyIsWarning), decltype(anomalyText)>>();
}

/// Moves rows as bytes, as Qt's own lists move relocatable types: a new trip at the top of years of rows then costs
/// one copy of memory rather than a move of each member of each row. The rows' places at `to` must hold no row.
void RelocateRows(const TJizda* from, std::size_t count, TJizda* to) {
    static_assert(QTypeInfo<TJizda>::isRelocatable && decltype(MembersRelocate(std::declval<TJizda>()))::value);
    std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(TJizda));
}

/// Puts the trip's new row in place of its old one, where the order wants it: only the rows between the two places
/// move, by one. Without a new row the old one goes; without an old one the new one comes in.
void Replace(KeptLogbook& kept, int id, TJizda* row) {
    std::vector<TJizda>& logbook = kept.trips;
    const auto old = kept.orderOf.constFind(id);
    const std::optional<std::size_t> from =
        old == kept.orderOf.cend() ? std::nullopt : std::optional(RowOf(kept, *old));
    if (old != kept.orderOf.cend())
        kept.orderOf.erase(old);
    if (!row) {
        if (from) {
            TJizda* rows = logbook.data();
            std::destroy_at(rows + *from);
            RelocateRows(rows + *from + 1, logbook.size() - *from - 1, rows + *from);
            // The last place still holds the bytes of the row that moved out of it: an empty row is built over them, so
            // that nothing is freed twice, and dropped.
            std::construct_at(rows + logbook.size() - 1);
            logbook.pop_back();
        }
        return;
    }
    const LogbookOrder order = OrderOf(*row);
    kept.orderOf.insert(id, order);
    const auto to =
        static_cast<std::size_t>(std::ranges::upper_bound(logbook, order, std::greater(), OrderOf) - logbook.begin());
    std::size_t gap = 0; // Where the row that goes out leaves its place.
    if (from) {
        gap = *from;
    } else {
        logbook.emplace_back();
        gap = logbook.size() - 1;
    }
    TJizda* rows = logbook.data();
    std::destroy_at(rows + gap);
    if (to <= gap) {
        RelocateRows(rows + to, gap - to, rows + to + 1);
        std::construct_at(rows + to, std::move(*row));
    } else {
        RelocateRows(rows + gap + 1, to - gap - 1, rows + gap);
        std::construct_at(rows + to - 1, std::move(*row));
    }
}

} // namespace

LogbookOrder OrderOf(const TJizda& trip) {
    return {trip.departure.toMSecsSinceEpoch(), trip.odoEnd, trip.id};
}

std::vector<TJizda> LoadLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies) {
    return LoadKeptLogbook(tx, vehicleId, checkAnomalies).trips;
}

KeptLogbook LoadKeptLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies) {
    KeptLogbook kept{.trips = LoadRows(tx, vehicleId), .anomaliesChecked = checkAnomalies};
    if (checkAnomalies) {
        kept.tolerated = ToleratedAnomalies(tx, vehicleId);
        kept.anomalies = KeptTripJudgement(LoadOdometerExchanges(tx, vehicleId), AnomalyOptions::all(),
                                           LoadVehicleDates(tx, vehicleId));
        kept.anomalies.judge(InputsOf(kept.trips), LoadRefuellingsToCheck(tx, vehicleId));
        for (TJizda& trip : kept.trips)
            Show(*kept.anomalies.finding(trip.id), kept.tolerated, trip);
    }
    kept.trips = NewestFirst(std::move(kept.trips), kept.orderOf);
    return kept;
}

LogbookUpdate UpdateLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies, const LogbookChange& change,
                            KeptLogbook& kept) {
    const auto reload = [&] {
        kept = LoadKeptLogbook(tx, vehicleId, checkAnomalies);
        return LogbookUpdate{.reloaded = true};
    };
    std::vector<int> ids = change.tripIds;
    std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
    if (ids.size() > MostIdsToRead || checkAnomalies != kept.anomaliesChecked)
        return reload();
    // Other exchanges, dates or another owner change the findings of any trip.
    if (checkAnomalies &&
        (!kept.anomalies.judgesBy(LoadOdometerExchanges(tx, vehicleId), LoadVehicleDates(tx, vehicleId)) ||
         ToleratedAnomalies(tx, vehicleId) != kept.tolerated))
        return reload();

    // Everything is read before the kept logbook changes, so that a failed read leaves it as it was.
    std::vector<TJizda> rows = ids.empty() ? std::vector<TJizda>() : LoadRows(tx, vehicleId, &ids);
    std::optional<std::vector<TTankoKontrolaVstup>> refuellings;
    if (checkAnomalies && change.anomaliesDue)
        refuellings = LoadRefuellingsToCheck(tx, vehicleId);
    const std::vector<TJizdaKontrolaVstup> inputs =
        checkAnomalies ? InputsOf(rows) : std::vector<TJizdaKontrolaVstup>();
    std::ranges::sort(rows, {}, &TJizda::id);
    for (const int id : ids) {
        const auto row = std::ranges::lower_bound(rows, id, {}, &TJizda::id);
        Replace(kept, id, row != rows.end() && row->id == id ? &*row : nullptr);
    }

    LogbookUpdate update{.tripIds = ids};
    if (!checkAnomalies)
        return update;
    const std::vector<int> differing = kept.anomalies.update(ids, inputs, std::move(refuellings));
    for (const int id : differing) {
        const auto order = kept.orderOf.constFind(id);
        if (order != kept.orderOf.cend())
            Show(*kept.anomalies.finding(id), kept.tolerated, kept.trips[RowOf(kept, *order)]);
    }
    std::vector<int> all;
    std::ranges::set_union(ids, differing, std::back_inserter(all));
    update.tripIds = std::move(all);
    return update;
}

} // namespace karvon
