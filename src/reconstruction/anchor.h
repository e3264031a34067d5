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
    AnchorKind kind = AnchorKind::Start;
    int sourceId = 0;    ///< The id of the record that it comes from.
    bool checked = true; ///< Takes part in the checks and gaps.
    QDateTime date;      ///< Only a trip has a time of day here, and an end that differs.
    QDateTime dateEnd;
    int odoStart = 0; ///< Of an exchange, the old reading.
    int odoEnd = 0;   ///< Of an exchange, the new one.
    QString description;

    int deltaKm = 0;   ///< From the previous checked anchor.
    QString errorText; ///< One problem on each line, separated by "\n".

    // A refuelling's.
    QString city;
    QString station;
    double litres = 0;
    /// Refuelled since the refuelling before this one by refuellings stored without a reading, which are no anchors.
    double litresWithoutReading = 0;
    bool fullTank = false;

    // The drive to a workshop and back, if the user asks for one.
    bool serviceRoundTrip = false;
    QString serviceDestination;
    QString servicePurpose;
    int serviceKm = 0; ///< One way; 0 when unknown.

    bool hasError() const { return !errorText.isEmpty(); }

    /// The user cannot leave it out.
    bool locked() const { return !isWorkshopVisit(); }

    bool isWorkshopVisit() const { return kind >= AnchorKind::Service && kind <= AnchorKind::TyreChange; }

    /// Was read at a stop, which may have been made in the course of a trip.
    bool isStop() const { return kind == AnchorKind::Refuelling || isWorkshopVisit(); }

    QDate day() const { return date.date(); }

    /// Makes it a single reading.
    void setReading(const QDateTime& moment, int odometer) {
        date = dateEnd = moment;
        odoStart = odoEnd = odometer;
    }
};

/// The stretch between two anchors that no trip covers.
struct TReconGapSegment {
    int index = 0;
    int fromAnchor = 0;
    int toAnchor = 0;
    QDateTime dateFrom;
    QDateTime dateTo;
    int odoFrom = 0;
    int odoTo = 0;
    double measuredConsumption = 0; ///< Up to the refuelling that closes the gap, when that is suspicious.
    QString fuelWarningText;

    QDate firstDay() const { return dateFrom.date(); }
    QDate lastDay() const { return dateTo.date(); }
    int kmToFill() const { return odoTo - odoFrom; }
    bool fuelWarning() const { return !fuelWarningText.isEmpty(); }
};

} // namespace karvon
