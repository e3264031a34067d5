/*
 * Paints values over a QChart. add() files each label by the height of its mark, and paint() goes
 * through them from the highest down, asks boxOf() for a place and drops an Above label whose room
 * is already taken. Places are worked out anew at each paint, so they follow the chart's axes and
 * size.
 */
#include "statistics/ui/chart_labels.h"

#include <QChart>
#include <QPainter>

namespace karvon::stats {
namespace {

constexpr double Gap = 4;

/// With more labels than this, one has its whole column to itself, so that they line the top of the data.
constexpr size_t Crowd = 80;

} // namespace

QFont ValueFont(QFont font) {
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

ChartLabels::ChartLabels(QChart* chart, const ChartTheme& theme) : QGraphicsItem(chart), chart_(chart), theme_(theme) {
    constexpr double aboveSeries = 100;
    setZValue(aboveSeries);
    setAcceptedMouseButtons(Qt::NoButton);
    // The bounds follow the chart's size, and the scene must be told before it relies on them
    // again. The chart is the context of the connection because a QGraphicsItem is no QObject.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { prepareGeometryChange(); });
}

void ChartLabels::add(Label label) {
    // Values grow upwards, so bottom(), the larger y, is the top of a bar: one from 0 to 12 is
    // filed under 12.
    const double height = label.mark.normalized().bottom();
    labels_.emplace(height, std::move(label));
}

QRectF ChartLabels::boundingRect() const {
    return chart_->rect();
}

std::optional<QRectF> ChartLabels::boxOf(const Label& label, const QFontMetricsF& metrics) const {
    // Pixels grow downwards while values grow upwards, so the mapped corners come out swapped in
    // height until they are normalized.
    const QRectF mark =
        QRectF(chart_->mapToPosition(label.mark.topLeft()), chart_->mapToPosition(label.mark.bottomRight()))
            .normalized();
    QRectF box(0, 0, metrics.horizontalAdvance(label.text) + Gap, metrics.height());
    box.moveCenter(mark.center());
    if (label.place == Place::Above)
        box.moveBottom(mark.top() - Gap);
    else if (label.place == Place::Right)
        box.moveLeft(mark.right() + Gap);
    else if (!mark.contains(box))
        return std::nullopt;
    // Moving keeps the width: a box from 780 to 830 in a chart that ends at 800 goes to 750. The
    // left limit for Above comes second, so it wins when both apply.
    box.moveRight(std::min(box.right(), chart_->rect().right()));
    if (label.place == Place::Above)
        box.moveLeft(std::max(box.left(), chart_->plotArea().left()));
    return box;
}

void ChartLabels::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setFont(chart_->font());
    painter->setPen(theme_.muted());
    painter->drawText(chart_->plotArea(), Qt::AlignCenter, notice_);

    const QFont font = ValueFont(chart_->font());
    painter->setFont(font);
    QColor halo = theme_.background;
    halo.setAlphaF(0.75F);
    std::vector<QRectF> taken;
    for (const auto& [height, label] : labels_) {
        const std::optional<QRectF> box = boxOf(label, QFontMetricsF(font));
        if (!box)
            continue;
        if (label.place == Place::Above) {
            // In a crowd each room lies at the same height, 0 to 1, so only columns are compared.
            // A box from 100 to 130 claims 96 to 134, whatever its height.
            const QRectF room = labels_.size() > Crowd ? QRectF(box->left() - Gap, 0, box->width() + 2 * Gap, 1) : *box;
            if (std::ranges::any_of(taken, [&](const QRectF& other) { return other.intersects(room); }))
                continue;
            taken.push_back(room);
            painter->fillRect(*box, halo);
        }
        painter->setPen(label.place == Place::Inside ? QColor(Qt::white) : theme_.text);
        painter->drawText(*box, Qt::AlignCenter, label.text);
    }
}

} // namespace karvon::stats
