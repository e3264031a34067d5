#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace karvon {

/// Whether the `plna` mark of a refuelling means a full tank ("a" comes from old data).
bool IsFullTankMark(QStringView mark);

/// November to March, when a vehicle's winter surcharge applies.
inline bool IsWinter(QDate date) {
    return date.month() <= 3 || date.month() >= 11;
}

/// The plausible range around a rated consumption, in l/100 km, and the verdict on a value.
struct ConsumptionBand {
    bool outOfBand = false;
    double minAllowed = 0;
    double maxAllowed = 0;

    explicit operator bool() const { return outOfBand; }
};

/// Tests a consumption against the rated one. The winter surcharge (0 outside winter) raises
/// only the upper bound. Without either value there is no band and no finding.
ConsumptionBand ConsumptionOutOfBand(double actual, double rated, int deviationPct, double winterPct);

/// The figures of a free-text rated consumption, without its unit: 5 and 7 for "5/7 l/100 km".
std::vector<double> ConsumptionFigures(const QString& text);

/// Reads l/100 km from a vehicle's free-text rated consumption, 0 when there is none: "5/7" is
/// a town and country pair (their mean), and in "5/6/8" the last figure is the combined one.
double ParseConsumptionText(const QString& text);

} // namespace karvon
