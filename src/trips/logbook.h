#pragma once

#include "foundation/vehicle_rules/trip_anomalies.h"
#include "trips/trip.h"

namespace karvon {

/// A row of the logbook.
struct TJizda {
    int id = 0;
    QDateTime departure;
    QDateTime arrival;
    QString origin;
    QString destination;
    QString via;
    QString purpose;
    QString note;
    int driverId = 0;
    QString driverName;
    int customerId = 0;
    QString customerName;
    QString companyName;
    TripType type = TripType::Business;
    QString tripTypeText;
    int odoStart = 0;
    int odoEnd = 0;
    double compensation = 0;

    TripAnomalies anomalyFlags;
    bool anomalyIsWarning = false;
    QString anomalyText; ///< One finding on each line.

    bool hasAnomaly() const { return anomalyFlags.toInt() != 0; }
    const QString& customerText() const { return customerName.isEmpty() ? companyName : customerName; }

    /// Negative when the readings are wrong.
    int distance() const { return ClampToInt(qint64{odoEnd} - odoStart); }

    /// What the trip adds to sums on screen.
    int countedDistance() const { return std::max(distance(), 0); }

    bool operator==(const TJizda&) const = default;
};

/// Every trip of the vehicle, newest first. Anomalies are judged against the whole logbook, whatever is shown of it.
std::vector<TJizda> LoadLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies);

/// The logbook's order of a trip, newest first: by departure, then by the end reading, then by id.
using LogbookOrder = std::tuple<qint64, int, int>;
LogbookOrder OrderOf(const TJizda& trip);

/// A logbook as a page keeps it, with what it takes to judge a change of a few trips or of the refuellings without
/// reading or judging the others again.
struct KeptLogbook {
    std::vector<TJizda> trips; ///< As `LoadLogbook` gives them.
    bool anomaliesChecked = false;
    KeptTripJudgement anomalies;
    TripAnomalies tolerated;          ///< What is only a warning on this vehicle.
    QHash<int, LogbookOrder> orderOf; ///< By id, to find a trip's row.
};

KeptLogbook LoadKeptLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies);

/// What a loaded logbook has to take up after a committed change.
struct LogbookChange {
    std::vector<int> tripIds;  ///< Added, changed or deleted.
    bool anomaliesDue = false; ///< Refuellings changed, against which the trips are judged.
};

/// The rows that an update changed.
struct LogbookUpdate {
    bool reloaded = false;    ///< The logbook was loaded anew: any row may differ.
    std::vector<int> tripIds; ///< The trips added, changed, deleted, or judged anew with another finding.
};

/// Brings a logbook that `LoadKeptLogbook` gave up to date with the stored trips, reading only the changed ones: the
/// result equals loading it anew. The anomalies of the trips that depend on the changed ones are judged again too.
LogbookUpdate UpdateLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies, const LogbookChange& change,
                            KeptLogbook& kept);

} // namespace karvon

// A row's members are numbers, moments and implicitly shared texts, which Qt moves as bytes; the logbook checks
// each member's type where it moves rows so.
Q_DECLARE_TYPEINFO(karvon::TJizda, Q_RELOCATABLE_TYPE);
