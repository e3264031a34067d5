/*
 * Judges a consumption against a tolerance band around the rated value, and reads rated values out
 * of free text by cutting off the unit and splitting the rest at slashes.
 */
#include "foundation/vehicle_rules/consumption_rules.h"

#include "foundation/common/numbers.h"

#include <QRegularExpression>

#include <algorithm>

namespace karvon {

bool IsFullTankMark(QStringView mark) {
    mark = mark.trimmed();
    return mark.compare(u"p", Qt::CaseInsensitive) == 0 || mark.compare(u"a", Qt::CaseInsensitive) == 0;
}

ConsumptionBand ConsumptionOutOfBand(double actual, double rated, int deviationPct, double winterPct) {
    constexpr double LowestBound = 0.1;
    if (actual <= 0 || rated <= 0)
        return {};
    const double base = winterPct > 0 ? rated * (1 + winterPct / 100) : rated;
    // A rated 6 with 20 % deviation and 10 % surcharge gives 4.8 to 7.92. The floor keeps this
    // bound positive when the deviation reaches 100 %.
    const double minAllowed = std::max(rated * (1 - deviationPct / 100.0), LowestBound);
    const double maxAllowed = base * (1 + deviationPct / 100.0);
    return {actual < minAllowed || actual > maxAllowed, minAllowed, maxAllowed};
}

std::vector<double> ConsumptionFigures(const QString& text) {
    static const QRegularExpression perHundred(R"(/\s*100([ km]|$))", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number("[0-9,.]+");

    const QString trimmed = text.trimmed();
    std::vector<double> values;
    // The unit goes first, or its 100 would count as a figure; without a unit, indexOf gives -1
    // and left keeps the whole text.
    for (const QString& piece : trimmed.left(trimmed.indexOf(perHundred)).split(u'/'))
        if (const double value = ParseAmount(number.match(piece).captured()); value > 0)
            values.push_back(value);
    return values;
}

double ParseConsumptionText(const QString& text) {
    const std::vector<double> values = ConsumptionFigures(text);
    if (values.empty())
        return 0;
    // A single figure, like three or more, yields the last.
    return values.size() == 2 ? (values[0] + values[1]) / 2 : values.back();
}

} // namespace karvon
