/*
 * Keeps a Chart and builds its drawing as late as possible. setChart() and a palette change mark
 * the drawing stale, refresh() rebuilds it if the view is visible, and showEvent() makes up for
 * what was put off. image() leaves the widget's drawing alone and builds a second one in a scene
 * of its own.
 */
#include "statistics/ui/chart_view.h"

#include "statistics/ui/chart_builder.h"

#include <QChartView>
#include <QGraphicsLayout>

namespace karvon::stats {
namespace {

constexpr QSize SizeBeforeShown(860, 520);

} // namespace

ChartView::ChartView() : view_(new QChartView) {
    view_->setRenderHint(QPainter::Antialiasing);
    // With the size hint ignored, only the minimum height from refresh() can make the chart taller
    // than the viewport and so bring up scrolling.
    view_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view_->setFocusPolicy(Qt::NoFocus);
    setWidget(view_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ChartView::setChart(Chart chart) {
    chart_ = std::move(chart);
    stale_ = true;
    refresh();
}

void ChartView::showEvent(QShowEvent* event) {
    wasShown_ = true;
    refresh();
    QScrollArea::showEvent(event);
}

void ChartView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        stale_ = true;
        refresh();
    }
    QScrollArea::changeEvent(event);
}

void ChartView::refresh() {
    // Visibility is tested first: a hidden view must not clear the mark, or it would show an old
    // drawing later.
    if (!isVisible() || !std::exchange(stale_, false))
        return;
    // QChartView gives up its former chart when it gets a new one, so that chart is deleted here,
    // after the exchange.
    const std::unique_ptr<QChart> replaced(view_->chart());
    view_->setMinimumHeight(neededHeight());
    view_->setChart(BuildChart(chart_, ChartTheme::of(palette())).release());
    view_->setBackgroundBrush(palette().base());
    setAccessibleName(chart_.title);
}

int ChartView::neededHeight() const {
    constexpr int rowsOfTitleAndAxis = 5;
    constexpr int rowPadding = 8;
    const auto* plot = std::get_if<ItemPlot>(&chart_.plot);
    if (!plot || plot->shape != ItemPlot::Shape::Rows)
        return 0;
    // 40 rows in a font 16 pixels high need (40 + 5) * (16 + 8) = 1080 pixels. Other plots return
    // 0 and fit any height.
    return (static_cast<int>(plot->items.size()) + rowsOfTitleAndAxis) * (fontMetrics().height() + rowPadding);
}

QImage ChartView::image(int scale) const {
    const QSize size = (wasShown_ ? viewport()->size() : SizeBeforeShown).expandedTo({1, neededHeight()});
    QGraphicsScene scene;
    QChart* chart = BuildChart(chart_, ChartTheme()).release();
    scene.addItem(chart);
    chart->resize(size);
    // The first layout gives the axes their labels, the second makes room for them.
    for (int pass = 0; pass < 2; ++pass) {
        chart->layout()->invalidate();
        chart->layout()->activate();
    }

    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The layout keeps its logical size and is only magnified: at scale 3, 860 by 520 fills 2580
    // by 1560 pixels.
    scene.render(&painter, image.rect(), QRectF(QPointF(), size));
    return image;
}

} // namespace karvon::stats
