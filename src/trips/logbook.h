#pragma once

#include "foundation/vehicle_rules/trip_anomalies.h"
#include "trips/trip.h"

namespace karvon {

/// A row of the logbook.
struct TJizda {
    int Id = 0;
    QDateTime Departure;
    QDateTime Arrival;
    QString Origin;
    QString Destination;
    QString Via;
    QString Purpose;
    QString Note;
    int DriverId = 0;
    QString DriverName;
    int CustomerId = 0;
    QString CustomerName;
    QString CompanyName;
    TripType Type = TripType::Business;
    QString TripTypeText;
    int OdoStart = 0;
    int OdoEnd = 0;
    double Compensation = 0;

    TripAnomalies AnomalyFlags;
    bool AnomalyIsWarning = false;
    QString AnomalyText; ///< One finding on each line.

    bool HasAnomaly() const { return AnomalyFlags.toInt() != 0; }
    const QString& CustomerText() const { return CustomerName.isEmpty() ? CompanyName : CustomerName; }

    /// Negative when the readings are wrong.
    int Distance() const { return ClampToInt(qint64{OdoEnd} - OdoStart); }

    /// What the trip adds to sums on screen.
    int CountedDistance() const { return std::max(Distance(), 0); }

    bool operator==(const TJizda&) const = default;
};

/// Every trip of the vehicle, newest first. Anomalies are judged against the whole logbook, whatever is shown of it.
std::vector<TJizda> LoadLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies);

/// A logbook as a page keeps it, with the refuellings that its anomalies were judged against: a change of trips alone
/// need not read them again.
struct KeptLogbook {
    std::vector<TJizda> trips; ///< As `LoadLogbook` gives them.
    std::vector<TTankoKontrolaVstup> refuellings;
};

KeptLogbook LoadKeptLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies);

/// What a loaded logbook has to take up after a committed change.
struct LogbookChange {
    std::vector<int> tripIds;  ///< Added, changed or deleted.
    bool anomaliesDue = false; ///< Refuellings changed, against which the trips are judged.
};

/// Brings a logbook that `LoadLogbook` gave up to date with the stored trips, reading only the changed ones: the result
/// equals loading it anew. The anomalies of the neighbours are judged again too.
void UpdateLogbook(db::Transaction& tx, int vehicleId, bool checkAnomalies, const LogbookChange& change,
                   KeptLogbook& logbook);

} // namespace karvon
