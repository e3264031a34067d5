#pragma once

#include "foundation/common/vat.h"
#include "foundation/vehicle_rules/trip_anomalies.h"
#include "reconstruction/anchor.h"
#include "reconstruction/route_template.h"

#include <QStringList>

namespace karvon {

enum class ReconMode { BusinessOnly, Combined };

/// The settings of one run.
struct TReconConfig {
    int vehicleId = 0;
    QDate dateFrom;
    QDate dateTo;
    QDate today;
    bool allowFutureDates = false; ///< Takes the period as it is, even beyond today or the time of ownership.
    Jurisdiction country = Jurisdiction::CZ;
    int deviationPct = 30;
    QString homeBase; ///< Loading puts the origin of the most frequent trip here, if there is one.

    ReconMode mode = ReconMode::BusinessOnly;
    double privateSharePct = 0;
    int driverId = 0;
    QTime departureTime{8, 0};

    // Found by loading.
    int startOdometer = 0;
    int endOdometer = 0;
    double ratedConsumption = 0; ///< The measured average, else the vehicle's rated figure.
    int vehicleType = 0;
    double winterSurchargePct = 0;
};

/// Everything that the records tell about a vehicle's odometer in one period.
struct AnchorChain {
    TReconConfig config;
    std::vector<TReconAnchor> anchors; ///< From the period's start to its end.
    std::vector<TReconGapSegment> gaps;
    QStringList messages; ///< The contradictions among the anchors.

    std::vector<TReconTripPreview> existingTrips; ///< Those that touch the period, by departure.
    RouteTemplates historyRoutes;                 ///< From the trips of all years.
    std::vector<TTankoKontrolaVstup> refuelInputs;
    std::vector<TVymenaTachoVstup> exchangeInputs;
    VehicleDates dates;

    std::optional<DatedReading> nextOdometer; ///< The lowest reading known after the period.
    QDateTime startAnchorDate;                ///< The arrival of a trip that began before the period, else its start.
    std::optional<TReconTripPreview> endTrip; ///< The first trip that begins in the period and ends after it.
    bool periodCovered = false;               ///< One trip spans the whole period.

    bool isValid() const { return messages.isEmpty(); }
    qint64 kmToFill() const;
};

/// Sorts the anchors, checks them and finds the gaps. Call it after each change of an anchor or of the odometers in the
/// configuration.
void RecalculateGaps(AnchorChain& chain);

} // namespace karvon
