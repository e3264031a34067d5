#pragma once

#include "statistics/result.h"

#include <QStringList>

#include <array>

// The key figures and the table of metrics, as the window and every export show them.
namespace karvon::stats {

struct KpiCard {
    QString title;
    QString value;
    QString subtitle;
};

inline constexpr int KpiCardCount = 5;
std::array<KpiCard, KpiCardCount> KpiCards(const TStatVysledek& result);

struct MetricRow {
    enum class Kind { Section, Value, Inspection };

    QString metric;
    QString value;
    QString note;
    Kind kind = Kind::Value;
    InspectionState state = InspectionState::NotDue;

    bool isDue() const { return state != InspectionState::NotDue; }
};

QStringList MetricHeaders();
std::vector<MetricRow> MetricRows(const TStatVysledek& result);

} // namespace karvon::stats
