/*
 * Draws the overview on a paged device, from top to bottom in millimetres. OverviewPrinter moves
 * down the page through PagePainter, and each step advances past what it has drawn, so the order
 * of calls in print is the layout. Rows and chart check the remaining space first and start a new
 * page with a repeated, smaller heading.
 */
#include "report/page_painter.h"
#include "statistics/exports.h"
#include "statistics/figure_texts.h"

#include <span>

namespace karvon::stats {
namespace {

// Lengths are millimetres.
constexpr QMarginsF Margins(14, 12, 14, 14);
// Shares of the printable width; the note gets the remaining 0.38. At a width of 180 mm the metric
// takes 68.4 and the value ends at 111.6.
constexpr double MetricShare = 0.38;
constexpr double ValueShare = 0.24;
constexpr double TallestChart = 110;
constexpr char Separator[] = "   |   ";

QColor RowColor(const MetricRow& row) {
    // Indexed by the numeric value of InspectionState, in the same order as the row classes of the
    // HTML page.
    constexpr QColor byState[]{{20, 120, 45}, {180, 0, 0}, {190, 95, 0}};
    return row.kind == MetricRow::Kind::Inspection ? byState[static_cast<int>(row.state)] : QColor(Qt::black);
}

QString CardLine(std::span<const KpiCard> cards) {
    QStringList parts;
    for (const KpiCard& card : cards)
        parts << Labelled(card.title, card.value);
    return parts.join(Separator);
}

class OverviewPrinter {
public:
    OverviewPrinter(const OverviewReport& report, QPagedPaintDevice& device)
        : report_(report), page_(device, Margins), width_(page_.area().width()) {}

    void print() {
        printHeading(13);
        printFilters();
        printCards();
        printRows();
        if (!report_.chart.isNull())
            printChart();
        page_.finish(OverviewFooter());
    }

private:
    /// `x` counts from the left margin.
    void printFitted(double x, double width, const QString& text, double down = 0) {
        page_.text(page_.area().left() + x, page_.fitted(text, width), report::Align::Left, down);
    }

    void printHeading(double points) {
        page_.setFont(points, true);
        printFitted(0, width_, report_.heading);
        page_.advance(7);
    }

    void printNewPage() {
        page_.newPage();
        printHeading(11);
    }

    void printFilters() {
        QStringList parts;
        for (const auto& [label, value] : report_.filters)
            parts << Labelled(label, value);
        page_.setFont(8, false, {80, 80, 80});
        printFitted(0, width_, parts.join(Separator));
        page_.advance(6);
    }

    void printCards() {
        constexpr int onFirstLine = 3;
        const std::span cards(report_.cards);
        // The frame is 12 high and holds both lines, at 2 and 6.5 below its top. The advance of 16
        // leaves a gap of 4 beneath it.
        page_.frame({page_.area().left(), page_.y(), width_, 12}, {180, 180, 180});
        page_.setFont(8, true);
        printFitted(2, width_ - 4, CardLine(cards.first(onFirstLine)), 2);
        printFitted(2, width_ - 4, CardLine(cards.subspan(onFirstLine)), 6.5);
        page_.advance(16);
    }

    void printRows() {
        page_.setFont(8);
        // The font has to be set before this, since the height is measured with it.
        const double lineHeight = page_.textHeight() + 1.8;
        for (const MetricRow& row : report_.rows) {
            // The extra 4 leaves room for the 2 that printSection moves down before its heading. A
            // new page changes the font, which does no harm because both row functions set their
            // own.
            if (!page_.fits(lineHeight + 4))
                printNewPage();
            if (row.kind == MetricRow::Kind::Section)
                printSection(row, lineHeight);
            else
                printMetric(row);
            page_.advance(lineHeight);
        }
    }

    void printSection(const MetricRow& row, double lineHeight) {
        page_.advance(2);
        page_.setFont(9, true, {40, 60, 90});
        printFitted(0, width_, row.metric);
        page_.rule({160, 160, 160}, 0.1, lineHeight - 0.8);
    }

    void printMetric(const MetricRow& row) {
        const double valueEnd = width_ * (MetricShare + ValueShare);
        page_.setFont(8, row.isDue(), RowColor(row));
        printFitted(1, width_ * MetricShare - 3, row.metric);
        page_.setFont(8, true, RowColor(row));
        // Right-aligned and, unlike metric and note, not passed through fitted, so the figure is
        // not adapted to its column.
        page_.text(page_.area().left() + valueEnd - 2, row.value, report::Align::Right);
        page_.setFont(8, false, {70, 70, 70});
        printFitted(valueEnd + 2, width_ - valueEnd - 3, row.note);
    }

    void printChart() {
        // Fits the chart into the width and 110 mm of height, keeping its proportions. At a width
        // of 180, an image of 1600 x 800 becomes 180 x 90, and a square one 110 x 110.
        const QSizeF size = QSizeF(report_.chart.size()).scaled(width_, TallestChart, Qt::KeepAspectRatio);
        if (page_.fits(size.height() + 10))
            page_.advance(6);
        else
            printNewPage();
        page_.image({QPointF(page_.area().left(), page_.y()), size}, report_.chart);
    }

    const OverviewReport& report_;
    // Must stay declared before width_, which is initialised from its area.
    report::PagePainter page_;
    const double width_;
};

} // namespace

void PrintOverview(const OverviewReport& report, QPagedPaintDevice& device) {
    OverviewPrinter(report, device).print();
}

} // namespace karvon::stats
