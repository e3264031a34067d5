/*
 * Draws a chart description with Qt Charts. `BuildChart` hands the plot to `ChartBuilder`, which
 * has one call operator for each kind of plot. These add the series and note on the way the lowest
 * and highest value and the labels to be written at the marks. The axes come last, because the
 * value axis is scaled from those extremes and an axis is attached only to the series present by
 * then. A pie takes no axes.
 */
#include "statistics/ui/chart_builder.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "statistics/chart_scales.h"
#include "statistics/ui/chart_labels.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHorizontalStackedBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>

namespace karvon::stats {
namespace {

using Place = ChartLabels::Place;

// With more months than this, or more categories than the next constant, the names below the bars
// are slanted.
constexpr int MostLevelMonths = 8;
constexpr int MostLevelCategories = 6;
constexpr int MostMonthLabels = 24;
// Counted after thinning: beyond it the line is drawn thinner and without markers.
constexpr int MostMarkedPoints = 150;
// A share of the whole: a slice of 2 % gets no label at the pie but keeps its entry in the legend.
constexpr double SmallestLabelledSlice = 0.025;

/// The lowest and the highest of the values seen.
struct Extent {
    void include(double value) {
        low = std::min(low.value_or(value), value);
        high = std::max(high.value_or(value), value);
    }

    std::optional<double> low;
    std::optional<double> high;
};

// One day is one unit on the axis, so margins can be counted in days.
double DayPosition(QDate date) {
    return static_cast<double>(date.toJulianDay());
}

// The set has no parent yet; the series it is appended to takes ownership.
QBarSet* MakeBarSet(const QString& title, const QColor& color, const QList<double>& values) {
    auto* set = new QBarSet(title.toHtmlEscaped());
    set->setBrush(color);
    set->setPen(Qt::NoPen);
    set->append(values);
    return set;
}

/// The library takes every text for HTML, so all are escaped on their way in.
class ChartBuilder {
public:
    ChartBuilder(const Chart& content, const ChartTheme& theme, QChart& chart)
        : content_(content), theme_(theme), chart_(chart), labels_(new ChartLabels(&chart, theme)) {
        QFont titleFont = chart.font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
        chart.setTitleFont(titleFont);
        chart.setTitleBrush(theme.text);
        chart.setTitle(content.title.toHtmlEscaped());
        chart.setBackgroundBrush(theme.background);
        chart.setBackgroundRoundness(0);
        chart.layout()->setContentsMargins(0, 0, 0, 0);
        chart.setMargins({12, 12, 24, 8});
        chart.legend()->setVisible(content.showLegend);
        chart.legend()->setAlignment(Qt::AlignBottom);
        chart.legend()->setLabelColor(theme.text);
        chart.legend()->setFont(chart.font());
    }

    void operator()(const TimePlot& plot) {
        noteIfEmpty(plot.points.empty() && plot.levels.empty());
        const std::vector<TimePoint> points = Thinned(plot.points);
        QList<QPointF> positions;
        for (const TimePoint& point : points) {
            positions.append({DayPosition(point.date), point.value});
            values_.include(point.value);
            label(QRectF(positions.last(), QSizeF(0, 0)), point.value, 2, Place::Above);
        }
        const bool sparse = points.size() <= MostMarkedPoints;
        // A thinned line is nearly a filled band, which would drown the level lines.
        const float paleness = points.size() < plot.points.size() && !plot.levels.empty() ? 0.45F : 0;
        addLine(plot.title, positions,
                QPen(Blend(PaletteColor(plot.hue), theme_.background, paleness), sparse ? 2 : 1.25));
        // Added after the line, so that they cover it: their fill in the background colour makes
        // them look hollow.
        if (sparse)
            addMarkers(positions, PaletteColor(plot.hue));

        const DateRange days = points.empty() ? DateRange() : DateRange{points.front().date, points.back().date};
        // Two per cent of the span on either side, 2 days for 100, but at least half a day, as a
        // single date would otherwise leave an axis without width. Without points the axis runs
        // from 0 to 1, so that level lines still have a length.
        const double margin = std::max(0.5, static_cast<double>(days.from.daysTo(days.to)) * 0.02);
        const double left = points.empty() ? 0 : DayPosition(days.from) - margin;
        const double right = points.empty() ? 1 : DayPosition(days.to) + margin;
        // Each level counts towards the extremes, or one above all the points would lie outside
        // the chart.
        for (const TimePlot::Level& level : plot.levels) {
            addLine(level.title, {{left, level.value}, {right, level.value}},
                    QPen(PaletteColor(level.hue), 2, level.style));
            values_.include(level.value);
        }
        addAxis(Qt::AlignBottom, left, right, points.empty() ? std::vector<Tick>() : DateTicks(days));
        addValueAxis(Qt::AlignLeft);
    }

    void operator()(const MonthPlot& plot) {
        auto* bars = plot.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries) : new QBarSeries;
        bars->setBarWidth(plot.stacked ? 0.65 : 0.78);
        for (const MonthPlot::Series& series : plot.series)
            bars->append(MakeBarSet(series.title, PaletteColor(series.hue), series.values));
        chart_.addSeries(bars);
        // A month's bars stand around its index, the place the library gives them. Every series
        // needs a value for each month, since they are read by that index.
        for (int month = 0; month < plot.months.size(); ++month) {
            if (plot.stacked)
                measureStack(plot, month, bars->barWidth());
            else
                measureGroup(plot, month, bars->barWidth());
        }
        addBarAxes(Qt::AlignBottom, plot.months.size(), SpacedTicks(plot.months, MostMonthLabels),
                   plot.months.size() > MostLevelMonths);
    }

    void operator()(const ItemPlot& plot) {
        if (plot.shape == ItemPlot::Shape::Pie)
            addPie(plot);
        else
            addItemBars(plot);
    }

private:
    void noteIfEmpty(bool empty) {
        if (empty)
            labels_->setNotice(lng::Dialogs("statNoChartData", "Ve zvoleném období nejsou žádná data."));
    }

    void placeLegend(qsizetype entries) {
        constexpr int mostInOneLine = 4;
        chart_.legend()->setAlignment(entries > mostInOneLine ? Qt::AlignRight : Qt::AlignBottom);
    }

    void label(const QRectF& mark, double value, int decimals, Place place) {
        if (content_.showValues)
            labels_->add({mark, FormatNumber(value, decimals), place});
    }

    void addLine(const QString& title, const QList<QPointF>& points, const QPen& pen) {
        auto* line = new QLineSeries;
        line->setName(title.toHtmlEscaped());
        line->setPen(pen);
        line->replace(points);
        chart_.addSeries(line);
        chart_.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    }

    void addMarkers(const QList<QPointF>& points, const QColor& color) {
        auto* markers = new QScatterSeries;
        markers->setMarkerSize(8);
        markers->setBrush(theme_.background);
        markers->setPen(QPen(color, 1.5));
        markers->replace(points);
        chart_.addSeries(markers);
        // The markers repeat the line, which has an entry of its own. Their entry exists only once
        // the series is in the chart.
        for (QLegendMarker* entry : chart_.legend()->markers(markers))
            entry->setVisible(false);
    }

    /// Negative amounts pile up below the axis. A stack of one part has its value only on top.
    void measureStack(const MonthPlot& plot, int month, double width) {
        const auto parts = std::ranges::count_if(plot.series, [&](const auto& one) { return one.values[month] != 0; });
        double above = 0;
        double below = 0;
        // Amounts of 300, -50 and 200 lie at 0 to 300, 0 to -50 and 300 to 500; the label on top,
        // at 500, reads their sum of 450.
        for (const MonthPlot::Series& series : plot.series) {
            const double value = series.values[month];
            double& end = value < 0 ? below : above;
            if (parts > 1 && value != 0)
                label({month - width / 2, end, width, value}, value, 0, Place::Inside);
            end += value;
            values_.include(end);
        }
        if (parts > 0)
            label({double(month), above, 0, 0}, above + below, 0, Place::Above);
    }

    void measureGroup(const MonthPlot& plot, int month, double width) {
        // Must match how the library divides a group: with two series and a width of 0.78, month 3
        // has bars from 2.61 to 3 and from 3 to 3.39.
        const double each = width / static_cast<double>(plot.series.size());
        double left = month - width / 2;
        for (const MonthPlot::Series& series : plot.series) {
            const double value = series.values[month];
            values_.include(value);
            if (value != 0)
                label({left, 0, each, value}, value, 0, Place::Above);
            left += each;
        }
    }

    void addPie(const ItemPlot& plot) {
        noteIfEmpty(plot.items.empty());
        auto* pie = new QPieSeries;
        pie->setPieSize(0.6);
        pie->setHoleSize(0.3);
        // The smallest slices end on the left, where their labels stand above each other and not in each other's way.
        pie->setPieStartAngle(-75);
        // A full turn of 360 from -75, so the ring closes.
        pie->setPieEndAngle(285);
        for (const ItemPlot::Item& item : plot.items)
            pie->append(item.label.toHtmlEscaped(), item.value);
        chart_.addSeries(pie);
        placeLegend(pie->count());
        // The entries exist only after the series is added, in the order of the slices, so one
        // position serves both.
        const QList<QLegendMarker*> entries = chart_.legend()->markers(pie);
        for (int position = 0; QPieSlice * slice : pie->slices()) {
            slice->setBrush(PaletteColor(position));
            slice->setPen(QPen(theme_.background, 2));
            slice->setLabelColor(theme_.text);
            slice->setLabelFont(ValueFont(chart_.font()));
            // The share is taken of the total, so all slices must be in the pie by now. The legend
            // shows the slice's label and gets the percentage too.
            if (content_.showValues)
                slice->setLabel(FormatText("%s %.1f %%", slice->label(), slice->percentage() * 100));
            slice->setLabelVisible(content_.showValues && slice->percentage() >= SmallestLabelledSlice);
            slice->setLabelArmLengthFactor(0.06);
            entries[position++]->setPen(Qt::NoPen);
        }
    }

    /// The library colours by set, so each colour is a set of its own, stacked on the zeros of the others.
    void addItemBars(const ItemPlot& plot) {
        const bool rows = plot.shape == ItemPlot::Shape::Rows;
        const qsizetype count = std::ssize(plot.items);
        // With a legend, each item needs a set to have an entry of its own. Without one, items may
        // share a set: with 5 sets, items 0, 5 and 10 go into the first. An empty plot has no
        // sets, but then the loop below does not run and nothing is divided by 0.
        const qsizetype sets = content_.showLegend ? count : std::min<qsizetype>(count, PaletteSize);
        std::vector<QList<double>> heights(sets, QList<double>(count));
        std::vector<Tick> ticks(count);
        for (qsizetype item = 0; item < count; ++item) {
            const auto& [name, value] = plot.items[item];
            // A vertical axis counts upwards, so rows are turned round to have the first item on
            // top: of 3 items, item 0 gets slot 2.
            const qsizetype slot = rows ? count - 1 - item : item;
            const auto at = static_cast<double>(slot);
            heights[item % sets][slot] = value;
            // Stored by slot, not by item, because the axis takes ticks only in rising order.
            ticks[slot] = {at, ShortLabel(name)};
            values_.include(value);
            label(rows ? QRectF(0, at, value, 0) : QRectF(at, 0, 0, value), value, plot.decimals,
                  rows ? Place::Right : Place::Above);
        }
        auto* bars = rows ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries) : new QStackedBarSeries;
        bars->setBarWidth(0.6);
        for (qsizetype set = 0; set < sets; ++set)
            bars->append(MakeBarSet(plot.items[set].label, PaletteColor(set), heights[set]));
        chart_.addSeries(bars);
        placeLegend(count);
        addBarAxes(rows ? Qt::AlignLeft : Qt::AlignBottom, count, ticks, !rows && count > MostLevelCategories);
    }

    void addBarAxes(Qt::Alignment side, qsizetype count, const std::vector<Tick>& ticks, bool slanted) {
        constexpr qsizetype fewestSlots = 4;
        noteIfEmpty(count == 0);
        // A lone bar would otherwise fill the chart.
        const double margin = 0.5 + static_cast<double>(std::max<qsizetype>(0, fewestSlots - count)) / 2;
        QCategoryAxis* names = addAxis(side, -margin, static_cast<double>(count - 1) + margin, ticks);
        names->setLabelsColor(theme_.text);
        names->setLabelsAngle(slanted ? -45 : 0);
        // Bars start at 0, so the scale must hold it even if no value is near.
        values_.include(0);
        addValueAxis(side == Qt::AlignLeft ? Qt::AlignBottom : Qt::AlignLeft);
    }

    void addValueAxis(Qt::Alignment side) {
        const ValueScale scale = ScaleFor(values_.low.value_or(0), values_.high.value_or(0));
        std::vector<Tick> ticks;
        // Rounded, as 0.3 divided by 0.1 falls just short of 3 and would lose the last tick. Each
        // tick is multiplied out instead of added to the one before, which would pile up the
        // error.
        for (int step = 0; step <= qRound((scale.high - scale.low) / scale.step); ++step) {
            const double value = scale.low + step * scale.step;
            ticks.push_back({value, FormatNumber(value, scale.decimals)});
        }
        QCategoryAxis* axis = addAxis(side, ticks.front().position, ticks.back().position, ticks);
        // False when nothing was included or all values are 0; the axis then keeps its title but
        // shows no numbers or grid.
        const bool hasValues = values_.low != values_.high || values_.low.value_or(0) != 0;
        axis->setGridLineVisible(hasValues);
        axis->setLabelsVisible(hasValues);
        axis->setLineVisible(false);
        axis->setTitleText(content_.unit.toHtmlEscaped());
        axis->setTitleFont(chart_.font());
        axis->setTitleBrush(theme_.muted());
    }

    QCategoryAxis* addAxis(Qt::Alignment side, double low, double high, const std::vector<Tick>& ticks) {
        auto* axis = new QCategoryAxis;
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setStartValue(low - 1);
        for (const Tick& tick : ticks) {
            // The library drops a repeated label, such as a second driver of the same name.
            QString text = tick.label.toHtmlEscaped();
            // The empty tag is invisible and makes the text differ; a third equal label gets it
            // twice.
            while (axis->categoriesLabels().contains(text))
                text += "<b></b>";
            axis->append(text, tick.position);
        }
        axis->setTruncateLabels(false);
        if (side == Qt::AlignBottom && !ticks.empty())
            makeRoomOnTheRight(ticks.back().label);
        axis->setLabelsFont(chart_.font());
        axis->setLabelsColor(theme_.muted());
        axis->setLinePen(QPen(theme_.outline()));
        axis->setGridLinePen(QPen(theme_.gridLine()));
        axis->setGridLineVisible(false);
        chart_.addAxis(axis, side);
        // A series can be attached only to an axis that is in the chart already, so the order
        // matters.
        for (QAbstractSeries* series : chart_.series())
            series->attachAxis(axis);
        axis->setRange(low, high);
        return axis;
    }

    /// The library centres a label on its tick and lets the chart's edge cut it, as it does the widest value at the
    /// end of a value axis.
    void makeRoomOnTheRight(const QString& lastLabel) {
        constexpr double gap = 4;
        QMargins margins = chart_.margins();
        // Half a label of 60 and the gap make 34, which raises a margin of 24; a label of 30 makes
        // 19 and changes nothing.
        const double half = QFontMetricsF(chart_.font()).horizontalAdvance(lastLabel) / 2 + gap;
        margins.setRight(std::max(margins.right(), static_cast<int>(std::ceil(half))));
        chart_.setMargins(margins);
    }

    const Chart& content_;
    const ChartTheme& theme_;
    QChart& chart_;
    ChartLabels* labels_;
    Extent values_;
};

} // namespace

// The builder is gone once the plot is visited; series and axes belong to the chart, which goes to
// the caller.
std::unique_ptr<QChart> BuildChart(const Chart& chart, const ChartTheme& theme) {
    auto built = std::make_unique<QChart>();
    std::visit(ChartBuilder(chart, theme, *built), chart.plot);
    return built;
}

} // namespace karvon::stats
