#pragma once

#include <QColor>
#include <QDate>
#include <QStringList>

#include <variant>
#include <vector>

// What a chart says, apart from how it is drawn. Values are in the units shown.
namespace karvon::stats {

/// The first six colours of the palette.
enum Hue { Blue, Orange, Green, Purple, Amber, Teal };

inline constexpr int PaletteSize = 10;
/// Starts over after the last colour.
QColor PaletteColor(qsizetype position);

struct TimePoint {
    QDate date;
    double value = 0;
};

/// A line through time, with level lines to hold it against.
struct TimePlot {
    struct Level {
        QString title;
        double value = 0;
        Hue hue = Orange;
        Qt::PenStyle style = Qt::DashLine;
    };

    QString title;
    Hue hue = Blue;
    std::vector<TimePoint> points;
    std::vector<Level> levels;
};

/// Several bars for each month, on top of each other or side by side.
struct MonthPlot {
    struct Series {
        QString title;
        Hue hue = Blue;
        QList<double> values;
    };

    QStringList months;
    std::vector<Series> series;
    bool stacked = true;
};

/// Named values, which take the palette's colours in turn.
struct ItemPlot {
    enum class Shape { Pie, Columns, Rows };
    struct Item {
        QString label;
        double value = 0;
    };

    Shape shape = Shape::Pie;
    std::vector<Item> items;
    int decimals = 0;
};

struct Chart {
    QString title;
    QString unit; ///< The title of the value axis.
    std::variant<TimePlot, MonthPlot, ItemPlot> plot;
    bool showValues = true;
    bool showLegend = true;
};

/// A name cut to the length that fits beside an axis.
QString ShortLabel(const QString& label);

} // namespace karvon::stats
