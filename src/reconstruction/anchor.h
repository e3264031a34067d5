#pragma once

#include <QDateTime>
#include <QString>

namespace karvon {

enum class AnchorKind {
    Start,
    Refuelling,
    ExistingTrip,
    Service,
    Inspection,
    Maintenance,
    TyreChange,
    OdometerExchange,
    End,
};

/// A dated odometer reading that a logbook has to agree with.
struct TReconAnchor {
    AnchorKind Kind = AnchorKind::Start;
    int SourceId = 0;    ///< The id of the record that it comes from.
    bool Checked = true; ///< Takes part in the checks and gaps.
    QDateTime Date;      ///< Only a trip has a time of day here, and an end that differs.
    QDateTime DateEnd;
    int OdoStart = 0; ///< Of an exchange, the old reading.
    int OdoEnd = 0;   ///< Of an exchange, the new one.
    QString Description;

    int DeltaKm = 0;   ///< From the previous checked anchor.
    QString ErrorText; ///< One problem on each line, separated by "\n".

    // A refuelling's.
    QString City;
    QString Station;
    double Litres = 0;
    bool FullTank = false;

    // The drive to a workshop and back, if the user asks for one.
    bool ServiceRoundTrip = false;
    QString ServiceDestination;
    QString ServicePurpose;
    int ServiceKm = 0; ///< One way; 0 when unknown.

    bool HasError() const { return !ErrorText.isEmpty(); }

    /// The user cannot leave it out.
    bool Locked() const { return !isWorkshopVisit(); }

    bool isWorkshopVisit() const { return Kind >= AnchorKind::Service && Kind <= AnchorKind::TyreChange; }

    /// Was read at a stop, which may have been made in the course of a trip.
    bool isStop() const { return Kind == AnchorKind::Refuelling || isWorkshopVisit(); }

    QDate day() const { return Date.date(); }

    /// Makes it a single reading.
    void setReading(const QDateTime& moment, int odometer) {
        Date = DateEnd = moment;
        OdoStart = OdoEnd = odometer;
    }
};

/// The stretch between two anchors that no trip covers.
struct TReconGapSegment {
    int Index = 0;
    int FromAnchor = 0;
    int ToAnchor = 0;
    QDateTime DateFrom;
    QDateTime DateTo;
    int OdoFrom = 0;
    int OdoTo = 0;
    double MeasuredConsumption = 0; ///< Up to the refuelling that closes the gap, when that is suspicious.
    QString FuelWarningText;

    QDate firstDay() const { return DateFrom.date(); }
    QDate lastDay() const { return DateTo.date(); }
    int KmToFill() const { return OdoTo - OdoFrom; }
    bool FuelWarning() const { return !FuelWarningText.isEmpty(); }
};

} // namespace karvon
