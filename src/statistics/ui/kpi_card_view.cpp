/*
 * Draws a card with an accent strip, a title, a large value and a note. Title and note wrap and so
 * decide the height, while the value stays on one line and shrinks to fit. heightForWidth() and
 * paintEvent() share wrappedTexts() and WrappedHeight(), so the height asked for agrees with what
 * is drawn; a change to the order or spacing of the lines must be made in both.
 */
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
    // In a width of 88, a text of 100 pixels gives 0.97 * 88 / 100 = 0.85 and is drawn at that
    // scale. One of 200 gives 0.43, is held at a `smallest` of 0.5 and loses its end. The 1 keeps
    // an empty text from dividing by zero.
    const double fitting = 0.97 * area.width() / std::max(1, metrics.horizontalAdvance(text));
    painter.setFont(Scaled(font, std::clamp(fitting, smallest, 1.0)));
    painter.drawText(area.left(), area.top() + metrics.ascent(),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
    // Uses the metrics of the full font even when the text was shrunk, so the lines below stay put
    // and heightForWidth() need not know the scale.
    area.setTop(area.top() + metrics.height() + LineGap);
}

/// The title and the note wrap rather than being cut: the title names the figure, and the note is a sentence whose
/// end is often the figure that matters.
constexpr int WrappedFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

/// The height of a text that wraps within its width, at least one line.
int WrappedHeight(const KpiCardView::WrappedText& wrapped) {
    const QFontMetrics metrics(wrapped.font);
    // The height is as good as unlimited, so only the width makes the text wrap.
    const QRect room(0, 0, std::max(1, wrapped.width), QWIDGETSIZE_MAX);
    return std::max(metrics.boundingRect(room, WrappedFlags, wrapped.text).height(), metrics.height());
}

/// Writes at the top of `area` and takes the lines off it.
void DrawWrapped(QPainter& painter, QRect& area, const KpiCardView::WrappedText& wrapped) {
    painter.setFont(wrapped.font);
    painter.drawText(area.left(), area.top(), wrapped.width, area.height(), WrappedFlags, wrapped.text);
    area.setTop(area.top() + WrappedHeight(wrapped) + LineGap);
}

} // namespace

KpiCardView::KpiCardView(const QColor& accent) : accent_(accent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With a fixed vertical policy, a layout gives the card the height that heightForWidth()
    // returns, so cards grow in width alone.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void KpiCardView::setCard(const KpiCard& card) {
    card_ = card;
    setAccessibleName(card.title);
    setAccessibleDescription(card.value + ' ' + card.subtitle);
    setToolTip(HintText(QStringList{card.title, card.value, card.subtitle}.join('\n').trimmed()));
    // New texts may wrap into another number of lines, so the layout must ask again; update()
    // repaints even if the size stays the same.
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

std::array<KpiCardView::WrappedText, 2> KpiCardView::wrappedTexts(int width) const {
    // Must equal the width of the area in paintEvent(): a card of 110 leaves 110 - 2 * 11 = 88 for
    // text.
    const int room = width - 2 * Padding;
    return {{{card_.title, font(), room}, {card_.subtitle, noteFont(), room}}};
}

int KpiCardView::heightForWidth(int width) const {
    const auto [title, note] = wrappedTexts(width);
    // The two gaps follow the title and the value. With lines of 16, 28 and 14 the card is 4 + 22
    // + 6 + 58 = 90 high.
    return StripHeight + 2 * Padding + 2 * LineGap + WrappedHeight(title) + QFontMetrics(valueFont()).height() +
           WrappedHeight(note);
}

void KpiCardView::paintEvent(QPaintEvent*) {
    const ChartTheme theme = ChartTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    // Half a pixel inwards, a line one pixel wide falls on whole pixels and is not cut at the
    // widget's edge.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
    QLinearGradient tint(0, 0, 0, height());
    tint.setColorAt(0, Blend(theme.background, accent_, 0.1F));
    tint.setColorAt(1, theme.background);
    painter.fillPath(outline, tint);
    painter.strokePath(outline, theme.outline());
    // The strip is the same outline painted again within the top 4 pixels, so it follows the
    // rounded corners. The clip must end before the texts are drawn.
    painter.setClipRect(0, 0, width(), StripHeight);
    painter.fillPath(outline, accent_);
    painter.strokePath(outline, accent_);
    painter.setClipping(false);

    const auto [title, note] = wrappedTexts(width());
    QRect area = rect().adjusted(Padding, StripHeight + Padding, -Padding, -Padding);
    painter.setPen(theme.muted());
    DrawWrapped(painter, area, title);
    painter.setPen(theme.text);
    DrawLine(painter, area, card_.value, valueFont(), 0.5);
    painter.setPen(theme.muted());
    DrawWrapped(painter, area, note);
}

} // namespace karvon::stats
