#pragma once

#include "statistics/ui/chart_theme.h"

#include <QFontMetricsF>
#include <QGraphicsItem>

#include <map>
#include <optional>

class QChart;

namespace karvon::stats {

/// The smaller form of a chart's font in which values are written.
QFont ValueFont(QFont font);

/// Writes values over a chart. The library's own labels pile up on dense data; these are left out where there is no
/// room for them.
class ChartLabels : public QGraphicsItem {
public:
    enum class Place { Above, Right, Inside };

    struct Label {
        QRectF mark; ///< The bar or point that it belongs to, in the chart's values.
        QString text;
        Place place = Place::Above;
    };

    /// The chart becomes its owner.
    ChartLabels(QChart* chart, const ChartTheme& theme);

    void add(Label label);

    /// A text in the middle of a chart that has nothing to show.
    void setNotice(const QString& notice) { notice_ = notice; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::optional<QRectF> boxOf(const Label& label, const QFontMetricsF& metrics) const;

    QChart* chart_;
    ChartTheme theme_;
    std::multimap<double, Label, std::greater<>> labels_; ///< Peaks first, since they matter most.
    QString notice_;
};

} // namespace karvon::stats
