/*
 * Converts millimetre positions to device dots and draws them through one QPainter, which stays
 * open from the constructor until finish() ends the job. The cursor y_ is shared state: texts and
 * rules are placed relative to it, while fills, frames and images take rectangles that ignore it.
 * Measuring, cutting and wrapping rest on metrics_, which setFont() updates when the font changes,
 * so callers choose the font before they measure and draw.
 */
#include "report/page_painter.h"

#include "foundation/common/error.h"
#include "foundation/lang/texts.h"

#include <QPrinter>

namespace karvon::report {
namespace {

constexpr double MmPerInch = 25.4;
// One dot at 600 dpi, about 0.042 mm; the next two are one dot at 300 and at 150 dpi.
constexpr double HairLine = MmPerInch / 600;
constexpr double OutlineWidth = MmPerInch / 300;
constexpr double HeavyLine = MmPerInch / 150;

void CheckPrinter(bool ok) {
    if (!ok)
        throw Error(lng::Dialogs("PrinterNotResponding").text());
}

/// The length of the character at the start of a text, in UTF-16 units.
qsizetype FirstCharLength(const QString& text) {
    return text.size() > 1 && text.front().isHighSurrogate() ? 2 : 1;
}

} // namespace

PagePainter::PagePainter(QPagedPaintDevice& device, const QMarginsF& margins) : device_(device), metrics_(QFont()) {
    CheckPrinter(painter_.begin(&device));
    // Kept per axis, as the resolutions may differ; 600 dpi gives about 23.6 dots per mm. The next
    // line already divides by it.
    dotsPerMm_ = QPointF(device.logicalDpiX(), device.logicalDpiY()) / MmPerInch;
    // Subtracting margins shrinks the rectangle: a device 200 mm wide with side margins of 12 mm
    // gives an area from 12 to 188.
    area_ = QRectF(0, 0, device.width() / dotsPerMm_.x(), device.height() / dotsPerMm_.y()) - margins;
    y_ = area_.top();
    setFont(8);
}

PagePainter::~PagePainter() {
    // After a successful finish() the painter is no longer active, so a completed job is not
    // aborted. Other paged devices have no abort() to call here.
    if (auto* printer = dynamic_cast<QPrinter*>(&device_); printer && painter_.isActive())
        printer->abort();
}

void PagePainter::newPage() {
    CheckPrinter(device_.newPage());
    y_ = area_.top();
}

void PagePainter::finish(const QString& footer) {
    // The rule lands 3 mm above the bottom of the area, and the footer's top edge lies on that
    // bottom, so its text hangs into the margin.
    y_ = area_.bottom();
    rule(QColor(180, 180, 180), OutlineWidth, -3, Qt::DotLine);
    setFont(7, false, QColor(120, 120, 120));
    text(area_.left(), footer);
    CheckPrinter(painter_.end());
}

void PagePainter::setFont(double points, bool bold, const QColor& color) {
    // Stored before the early return, or a change of colour alone would be lost.
    textColor_ = color;
    if (painter_.font().pointSizeF() == points && painter_.font().bold() == bold &&
        painter_.font().family() == u"Arial")
        return;
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
    metrics_ = QFontMetricsF(font, &device_);
}

double PagePainter::textHeight() const {
    return metrics_.height() / dotsPerMm_.y();
}

double PagePainter::textWidth(const QString& text) const {
    return metrics_.horizontalAdvance(text) / dotsPerMm_.x();
}

QString PagePainter::fitted(const QString& text, double width) const {
    // The pair is replaced first, so that it becomes one space and leaves no carriage return
    // behind.
    const QString line = QString(text).replace("\r\n", " ").replace(u'\n', u' ');
    if (textWidth(line) <= width)
        return line;
    const QString ellipsis = "…";
    const double room = width - textWidth(ellipsis);
    return room < 0 ? QString() : line.first(fittingLength(line, room)) + ellipsis;
}

QStringList PagePainter::wrapped(const QString& text, double width) const {
    QStringList lines;
    // Blank text gives no lines at all, so callers can't count on a first one. An empty line
    // between others is kept.
    if (text.trimmed().isEmpty() || width <= 0)
        return lines;
    for (const QString& paragraph : QString(text).replace("\r\n", "\n").split(u'\n')) {
        if (textWidth(paragraph) <= width)
            lines << paragraph;
        else
            wrapParagraph(paragraph, width, lines);
    }
    return lines;
}

void PagePainter::wrapParagraph(const QString& paragraph, double width, QStringList& lines) const {
    QString line;
    for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && textWidth(line + u' ' + word) <= width) {
            line += u' ' + word;
            continue;
        }
        if (!line.isEmpty())
            lines << std::exchange(line, {});
        if (textWidth(word) <= width) {
            line = word;
            continue;
        }
        while (!word.isEmpty()) {
            // Takes at least one whole character, even in a column narrower than that, because a
            // length of 0 would loop forever.
            const qsizetype length = std::max(fittingLength(word, width), FirstCharLength(word));
            lines << word.first(length);
            word.remove(0, length);
        }
    }
    if (!line.isEmpty())
        lines << line;
}

qsizetype PagePainter::fittingLength(const QString& text, double width) const {
    qsizetype low = 0;
    for (qsizetype high = text.size(); low < high;) {
        // Rounds up so that `low = middle` always advances: from 3 and 4 it tries 4, where
        // rounding down would try 3 without end.
        const qsizetype middle = (low + high + 1) / 2;
        if (textWidth(text.first(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // Steps back when the cut would split a surrogate pair.
    return low > 0 && text[low - 1].isHighSurrogate() ? low - 1 : low;
}

void PagePainter::text(double x, const QString& text, Align align, double down) {
    if (text.isEmpty())
        return;
    if (align != Align::Left)
        x -= textWidth(text) / (align == Align::Center ? 2 : 1);
    painter_.setPen(textColor_);
    // drawText() wants the baseline, so the ascent is added after the conversion, being in dots
    // already.
    painter_.drawText(toDevice(QPointF(x, y_ + down)) + QPointF(0, metrics_.ascent()), text);
}

void PagePainter::rule(Rule kind) {
    if (kind == Rule::Heavy)
        rule(Qt::black, HeavyLine);
    else
        rule(QColor(220, 220, 220), HairLine);
}

void PagePainter::rule(const QColor& color, double thickness, double down, Qt::PenStyle style) {
    // A hairline at 300 dpi would be half a dot, so the pen is raised to one.
    painter_.setPen(QPen(color, std::max(1.0, thickness * dotsPerMm_.y()), style));
    painter_.drawLine(toDevice(QPointF(area_.left(), y_ + down)), toDevice(QPointF(area_.right(), y_ + down)));
}

void PagePainter::fill(const QRectF& rectangle, const QColor& color) {
    painter_.fillRect(toDevice(rectangle), color);
}

void PagePainter::frame(const QRectF& rectangle, const QColor& color) {
    painter_.setPen(QPen(color, std::max(1.0, OutlineWidth * dotsPerMm_.y())));
    painter_.drawRect(toDevice(rectangle));
}

void PagePainter::image(const QRectF& rectangle, const QImage& image) {
    painter_.drawImage(toDevice(rectangle), image);
}

QPointF PagePainter::toDevice(QPointF point) const {
    return {point.x() * dotsPerMm_.x(), point.y() * dotsPerMm_.y()};
}

QRectF PagePainter::toDevice(const QRectF& rectangle) const {
    return {toDevice(rectangle.topLeft()), toDevice(rectangle.bottomRight())};
}

} // namespace karvon::report
