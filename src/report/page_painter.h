#pragma once

#include "report/report.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QStringList>

class QPagedPaintDevice;

namespace karvon::report {

/// One print job, drawn from the top of a page down. All lengths are millimetres from the corner
/// of the printable area, and a text is placed by its top edge. Failures throw.
class PagePainter {
public:
    enum class Rule { Separator, Heavy };

    PagePainter(QPagedPaintDevice& device, const QMarginsF& margins);
    /// Aborts a job that was not finished.
    ~PagePainter();

    /// The area within the margins.
    const QRectF& area() const { return area_; }
    double y() const { return y_; }
    void advance(double height) { y_ += height; }
    bool fits(double height) const { return y_ + height <= area_.bottom(); }
    void newPage();
    /// Writes a line of small print at the foot of the current page and ends the job.
    void finish(const QString& footer);

    void setFont(double points, bool bold = false, const QColor& color = Qt::black);
    double textHeight() const;
    double textWidth(const QString& text) const;
    /// The text, cut and ended with "..." when it is wider than `width`.
    QString fitted(const QString& text, double width) const;
    /// The text broken at line breaks, between words and, where a word is too wide, inside it.
    QStringList wrapped(const QString& text, double width) const;

    /// Writes `down` below the current line; `x` is the text's start, middle or end.
    void text(double x, const QString& text, Align align = Align::Left, double down = 0);
    /// A line across the area at the current height.
    void rule(Rule kind);
    void rule(const QColor& color, double thickness, double down = 0, Qt::PenStyle = Qt::SolidLine);
    void fill(const QRectF& rectangle, const QColor& color);
    void frame(const QRectF& rectangle, const QColor& color = Qt::black);
    void image(const QRectF& rectangle, const QImage& image);

private:
    QPointF toDevice(QPointF point) const;
    QRectF toDevice(const QRectF& rectangle) const;
    qsizetype fittingLength(const QString& text, double width) const;
    void wrapParagraph(const QString& paragraph, double width, QStringList& lines) const;

    QPagedPaintDevice& device_;
    QPainter painter_;
    QPointF dotsPerMm_;
    QRectF area_;
    double y_ = 0;
    QFontMetricsF metrics_;
    QColor textColor_;
};

} // namespace karvon::report
