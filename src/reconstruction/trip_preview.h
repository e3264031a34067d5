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
    bool existing = false;
    int tripId = 0;
    int gapIndex = -1; ///< The gap that a proposed trip fills.
    QDateTime departure;
    QDateTime arrival;
    int odoStart = 0;
    int odoEnd = 0;
    QString fromPlace;
    QString via;
    QString toPlace;
    QString purpose;
    QString note;
    bool business = true;
    int driverId = 0;
    int driveMinutes = 0;    ///< 0 while it is not known.
    bool fuelLeg = false;    ///< To or from a refuelling.
    bool serviceLeg = false; ///< To or from a workshop.
    bool nonWorkday = false; ///< A business trip that found no free workday.
    bool ignoreWarnings = false;
    QString fuelWarningText; ///< The gap's, on its last trip.
    QString warningsText;    ///< One warning on each line.

    bool operator==(const TReconTripPreview&) const = default;

    int km() const { return odoEnd - odoStart; }
    QDate day() const { return departure.date(); }
    bool liesOn(QDate date) const { return day() <= date && date <= arrival.date(); }
    bool isCircuit() const { return !IsBlank(fromPlace) && SameText(fromPlace, toPlace); }
    bool fuelWarning() const { return !fuelWarningText.isEmpty(); }
    bool hasWarnings() const { return !warningsText.isEmpty(); }
};

/// Midnight stands for a moment of which only the day is known.
inline bool HasTimeOfDay(const QDateTime& moment) {
    return moment.time().msecsSinceStartOfDay() > 0;
}

} // namespace karvon
