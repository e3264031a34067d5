#include "statistics/ui/kpi_card_view.h"

#include "statistics/ui/chart_theme.h"
#include "ui/controls.h"

#include <QPainter>
#include <QPainterPath>

namespace karvon::stats {
namespace {

constexpr int NarrowestCard = 110;
constexpr int StripHeight = 4;
constexpr int Padding = 11;
constexpr int LineGap = 3;
constexpr double CornerRadius = 6;

QFont Scaled(QFont font, double factor) {
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

/// Writes at the top of `area` and takes the line off it.
void DrawLine(QPainter& painter, QRect& area, const QString& text, const QFont& font, double smallest) {
    const QFontMetrics metrics(font);
    const double fitting = 0.97 * area.width() / std::max(1, metrics.horizontalAdvance(text));
    painter.setFont(Scaled(font, std::clamp(fitting, smallest, 1.0)));
    painter.drawText(area.left(), area.top() + metrics.ascent(),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
    area.setTop(area.top() + metrics.height() + LineGap);
}

/// The title and the note wrap rather than being cut: the title names the figure, and the note is a sentence whose
/// end is often the figure that matters.
constexpr int WrappedFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

/// The height of a text that wraps within `width`, at least one line.
int WrappedHeight(const QFont& font, int width, const QString& text) {
    const QFontMetrics metrics(font);
    const QRect room(0, 0, std::max(1, width), QWIDGETSIZE_MAX);
    return std::max(metrics.boundingRect(room, WrappedFlags, text).height(), metrics.height());
}

} // namespace

KpiCardView::KpiCardView(const QColor& accent) : accent_(accent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void KpiCardView::setCard(const KpiCard& card) {
    card_ = card;
    setAccessibleName(card.title);
    setAccessibleDescription(card.value + ' ' + card.subtitle);
    setToolTip(HintText(QStringList{card.title, card.value, card.subtitle}.join('\n').trimmed()));
    updateGeometry();
    update();
}

QFont KpiCardView::valueFont() const {
    QFont large = Scaled(font(), 1.75);
    large.setBold(true);
    return large;
}

QFont KpiCardView::noteFont() const {
    return Scaled(font(), 0.9);
}

QSize KpiCardView::sizeHint() const {
    return {NarrowestCard, heightForWidth(NarrowestCard)};
}

int KpiCardView::heightForWidth(int width) const {
    const int room = width - 2 * Padding;
    const int title = WrappedHeight(font(), room, card_.title);
    const int note = WrappedHeight(noteFont(), room, card_.subtitle);
    return StripHeight + 2 * Padding + 2 * LineGap + title + QFontMetrics(valueFont()).height() + note;
}

void KpiCardView::paintEvent(QPaintEvent*) {
    const ChartTheme theme = ChartTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
    QLinearGradient tint(0, 0, 0, height());
    tint.setColorAt(0, Blend(theme.background, accent_, 0.1F));
    tint.setColorAt(1, theme.background);
    painter.fillPath(outline, tint);
    painter.strokePath(outline, theme.outline());
    painter.setClipRect(0, 0, width(), StripHeight);
    painter.fillPath(outline, accent_);
    painter.strokePath(outline, accent_);
    painter.setClipping(false);

    QRect area = rect().adjusted(Padding, StripHeight + Padding, -Padding, -Padding);
    painter.setPen(theme.muted());
    painter.setFont(font());
    painter.drawText(area, WrappedFlags, card_.title);
    area.setTop(area.top() + WrappedHeight(font(), area.width(), card_.title) + LineGap);
    painter.setPen(theme.text);
    DrawLine(painter, area, card_.value, valueFont(), 0.5);
    painter.setPen(theme.muted());
    painter.setFont(noteFont());
    painter.drawText(area, WrappedFlags, card_.subtitle);
}

} // namespace karvon::stats
