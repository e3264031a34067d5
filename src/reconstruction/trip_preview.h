#pragma once

#include <QDateTime>
#include <QString>

namespace karvon {

inline bool IsBlank(QStringView text) {
    return text.trimmed().isEmpty();
}

/// Equal apart from letter case and the blanks around them.
inline bool SameText(QStringView left, QStringView right) {
    return left.trimmed().compare(right.trimmed(), Qt::CaseInsensitive) == 0;
}

/// A trip of the logbook, or one that is proposed for it.
struct TReconTripPreview {
    bool Existing = false;
    int TripId = 0;
    int GapIndex = -1; ///< The gap that a proposed trip fills.
    QDateTime Departure;
    QDateTime Arrival;
    int OdoStart = 0;
    int OdoEnd = 0;
    QString FromPlace;
    QString Via;
    QString ToPlace;
    QString Purpose;
    QString Note;
    bool Business = true;
    int DriverId = 0;
    int DriveMinutes = 0;    ///< 0 while it is not known.
    bool FuelLeg = false;    ///< To or from a refuelling.
    bool ServiceLeg = false; ///< To or from a workshop.
    bool NonWorkday = false; ///< A business trip that found no free workday.
    bool IgnoreWarnings = false;
    QString FuelWarningText; ///< The gap's, on its last trip.
    QString WarningsText;    ///< One warning on each line.

    bool operator==(const TReconTripPreview&) const = default;

    int km() const { return OdoEnd - OdoStart; }
    QDate day() const { return Departure.date(); }
    bool liesOn(QDate date) const { return day() <= date && date <= Arrival.date(); }
    bool isCircuit() const { return !IsBlank(FromPlace) && SameText(FromPlace, ToPlace); }
    bool FuelWarning() const { return !FuelWarningText.isEmpty(); }
    bool HasWarnings() const { return !WarningsText.isEmpty(); }
};

/// Midnight stands for a moment of which only the day is known.
inline bool HasTimeOfDay(const QDateTime& moment) {
    return moment.time().msecsSinceStartOfDay() > 0;
}

} // namespace karvon
