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
    int VehicleId = 0;
    QDate DateFrom;
    QDate DateTo;
    QDate Today;
    bool AllowFutureDates = false; ///< Takes the period as it is, even beyond today or the time of ownership.
    Jurisdiction Country = Jurisdiction::CZ;
    int DeviationPct = 30;
    QString HomeBase; ///< Loading puts the origin of the most frequent trip here, if there is one.

    ReconMode Mode = ReconMode::BusinessOnly;
    double PrivateSharePct = 0;
    int DriverId = 0;
    QTime DepartureTime{8, 0};

    // Found by loading.
    int StartOdometer = 0;
    int EndOdometer = 0;
    double RatedConsumption = 0; ///< The measured average, else the vehicle's rated figure.
    int VehicleType = 0;
    double WinterSurchargePct = 0;
};

/// Everything that the records tell about a vehicle's odometer in one period.
struct AnchorChain {
    TReconConfig Config;
    std::vector<TReconAnchor> Anchors; ///< From the period's start to its end.
    std::vector<TReconGapSegment> Gaps;
    QStringList Messages; ///< The contradictions among the anchors.

    std::vector<TReconTripPreview> ExistingTrips; ///< Those that touch the period, by departure.
    RouteTemplates HistoryRoutes;                 ///< From the trips of all years.
    std::vector<TTankoKontrolaVstup> RefuelInputs;
    std::vector<TVymenaTachoVstup> ExchangeInputs;
    VehicleDates Dates;

    std::optional<DatedReading> NextOdometer; ///< The lowest reading known after the period.
    QDateTime StartAnchorDate;                ///< The arrival of a trip that began before the period, else its start.
    std::optional<TReconTripPreview> EndTrip; ///< The first trip that begins in the period and ends after it.
    bool PeriodCovered = false;               ///< One trip spans the whole period.

    bool isValid() const { return Messages.isEmpty(); }
    qint64 kmToFill() const;
};

/// Sorts the anchors, checks them and finds the gaps. Call it after each change of an anchor or of the odometers in the
/// configuration.
void RecalculateGaps(AnchorChain& chain);

} // namespace karvon
