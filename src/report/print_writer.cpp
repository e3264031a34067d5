/*
 * Lays a report out as a table on paper, from the heading and column captions through records and
 * group rows to the totals and footer. The constructor fixes the column edges and the line height
 * once, and all rows are placed against them and the cursor of the PagePainter. A row is measured
 * where its height varies, then makeRoom() may start a new page, and only then is it drawn and the
 * cursor advanced. As makeRoom() can change both cursor and font, anything set up for drawing has
 * to come after it.
 */
#include "report/captions.h"
#include "report/page_painter.h"
#include "report/table.h"
#include "report/writers.h"

namespace karvon::report {
namespace {

// Millimetres.
constexpr double CellInset = 1.2;
constexpr double LineSpacing = 0.6;
constexpr double RowPadding = 0.8;
constexpr double SubgroupIndent = 4;
constexpr double CheckBoxSide = 4;
/// Kept free above the bottom margin, so that no row runs into the footer.
constexpr double RowReserve = 8;
// Comes on top of one line: the gap under the heavy rule uses 2 mm of it, which leaves 10 mm free
// below the totals.
constexpr double TotalsReserve = 12;
/// Of their width, what the text columns may give up for the captions of the others.
constexpr double MostSparedShare = 0.25;
/// Beyond a caption's measured width, so that rounding never breaks it after all.
constexpr double CaptionSlack = 0.5;

// Holds references to the report and its style, so both must outlive it. It prints once, because
// print() ends the job.
class Printout {
public:
    Printout(const Report& report, QPagedPaintDevice& device, StepProgress progress)
        : progress_(std::move(progress)), report_(report), style_(report.style),
          page_(device,
                {style_.print.sideMargin, style_.print.topMargin, style_.print.sideMargin, style_.print.topMargin}) {
        std::vector<double> widths;
        // Shares are per cent of the area within the margins: 25 of 176 mm makes 44 mm.
        for (const double share : PageShares(report.columns))
            widths.push_back(page_.area().width() * share / 100);
        // Must run before the edges are summed up, since it changes the widths.
        fitCaptions(widths);
        edges_.push_back(page_.area().left());
        for (const double width : widths)
            edges_.push_back(edges_.back() + width);
        // fitCaptions() leaves the bold font set; the line height is taken from the regular one.
        setFont();
        lineHeight_ = page_.textHeight() + LineSpacing;
    }

    void print() {
        printHeading();
        printColumnHeader();
        const auto rowCount = static_cast<qsizetype>(report_.rows.size());
        for (size_t i = 0; i < report_.rows.size(); ++i) {
            TellProgress(progress_, static_cast<qsizetype>(i), rowCount);
            const Row& row = report_.rows[i];
            if (row.level == Row::Level::Record)
                printRecord(row);
            else
                printGroup(HeadingRow(report_, i), row.level);
        }
        if (!report_.totalsLabel.isEmpty())
            printTotals();
        // If an exception ends the loop before this call, the destructor of page_ deals with the
        // unfinished job. Progress reaches the full count only after it.
        page_.finish(FooterText());
        TellProgress(progress_, rowCount, rowCount);
    }

private:
    void setFont(bool bold = false, const QColor& color = Qt::black) {
        page_.setFont(style_.print.fontSize, bold, color);
    }

    /// Widens the columns of numbers, dates and ticks whose caption would take a second line, as far as the text
    /// columns can spare the room: their cells wrap or are cut anyway, and the narrowest shortfalls are met first.
    void fitCaptions(std::vector<double>& widths) {
        // Captions print in bold, so they are measured in bold.
        setFont(true);
        double texts = 0;
        std::vector<std::pair<double, size_t>> shortfalls;
        for (size_t i = 0; i < widths.size(); ++i) {
            const Column& column = report_.columns[i];
            if (column.type == Column::Type::Text) {
                texts += widths[i];
                continue;
            }
            double caption = 0;
            for (const QString& line : column.caption.split('\n'))
                caption = std::max(caption, page_.textWidth(line));
            // A caption of 14 mm in a column of 15 mm lacks 14 + 2.4 + 0.5 - 15 = 1.9 mm.
            if (const double missing = caption + 2 * CellInset + CaptionSlack - widths[i]; missing > 0)
                shortfalls.emplace_back(missing, i);
        }
        std::ranges::sort(shortfalls);
        double taken = 0;
        for (const auto& [missing, column] : shortfalls) {
            // The shortfalls are sorted, so once one exceeds the limit no later one can fit. With
            // 100 mm of text columns the limit is 25: shortfalls of 5 and 10 are met, a following
            // 12 is not.
            if (taken + missing > texts * MostSparedShare)
                break;
            widths[column] += missing;
            taken += missing;
        }
        // Text columns shrink in proportion, which keeps the table's total width: with 15 of 100
        // mm taken, one of 40 mm becomes 34. A positive `taken` also implies that `texts` isn't
        // zero.
        for (size_t i = 0; i < widths.size() && taken > 0; ++i) {
            if (report_.columns[i].type == Column::Type::Text)
                widths[i] *= 1 - taken / texts;
        }
    }

    double innerWidth(size_t column) const { return edges_[column + 1] - edges_[column] - 2 * CellInset; }

    // The anchor depends on the alignment: between edges 42 and 92 it is 43.2 for left, 67 for
    // centre and 90.8 for right.
    void cell(size_t column, const QString& text, Align align, double down = 0) {
        const double x = align == Align::Left    ? edges_[column] + CellInset
                         : align == Align::Right ? edges_[column + 1] - CellInset
                                                 : (edges_[column] + edges_[column + 1]) / 2;
        page_.text(x, text, align, down);
    }

    // The height is the caller's fixed step and doesn't follow the font, which must be set
    // beforehand.
    void printLine(const QString& text, double height) {
        page_.text(page_.area().left(), page_.fitted(text, page_.area().width()));
        page_.advance(height);
    }

    void printHeading() {
        page_.setFont(13, true);
        printLine(report_.heading(), 7);
        page_.setFont(style_.print.fontSize - 1, false, QColor(80, 80, 80));
        // Filter lines without text take no height. A title with two filled lines moves the cursor
        // 7 + 2 * 4 + 2 = 17 mm.
        for (const FilterLine& line : report_.filterLines) {
            if (const QString text = PlainText(line); !text.isEmpty())
                printLine(text, 4);
        }
        page_.advance(2);
    }

    void printColumnHeader() {
        setFont(true);
        // A long caption takes a second line rather than lose its unit.
        qsizetype lineCount = 1;
        // All captions start at the same height; the cursor moves only afterwards, by the tallest
        // of them.
        for (size_t i = 0; i < report_.columns.size(); ++i) {
            const Column& column = report_.columns[i];
            const QStringList lines = page_.wrapped(column.caption, innerWidth(i));
            printLines(i, lines, 0);
            lineCount = std::max(lineCount, lines.size());
        }
        page_.advance(double(lineCount) * lineHeight_ + RowPadding);
        page_.rule(PagePainter::Rule::Heavy);
        page_.advance(0.5);
    }

    void printLines(size_t column, const QStringList& lines, double down) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            cell(column, lines[i], report_.columns[column].align, down + double(i) * lineHeight_);
    }

    // Call this before drawing any part of a row, or the row would be split between pages.
    void makeRoom(double height) {
        if (page_.fits(height))
            return;
        page_.newPage();
        if (style_.print.repeatHeading) {
            printHeading();
        } else {
            // Uses the bare title, without the heading's suffix.
            page_.setFont(12, true);
            printLine(report_.title, 7);
        }
        printColumnHeader();
    }

    void setCellFont(const Row& row, size_t column) {
        const FlagLook look = LookOf(row.flag);
        const bool bold = look.bold || row.cells[column].bold || (row.flag == Flag::Error && style_.print.boldErrors);
        // A flag's colour takes precedence over the column's accent.
        const bool accented = report_.columns[column].accented && row.flag == Flag::None;
        setFont(bold, accented ? style_.accent : look.color);
    }

    QStringList cellLines(const Row& row, size_t index) {
        const Column& column = report_.columns[index];
        const QString text = CellText(row.cells[index], column);
        if (column.type == Column::Type::Number)
            return {text}; // a cut number would be a wrong one
        // Bold text is wider, so the cell's own font has to be set before wrapping or cutting.
        setCellFont(row, index);
        return style_.wrap ? page_.wrapped(text, innerWidth(index))
                           : QStringList{page_.fitted(text, innerWidth(index))};
    }

    // Works in two passes, because the row's height is known only when all its cells have been
    // broken into lines. With a line height of 4 mm, three lines need 12 + 1.6 = 13.6 mm, and 8 mm
    // more must be free below.
    void printRecord(const Row& row) {
        std::vector<QStringList> lines;
        // Starts at 1, so a row with only blank cells still takes a line.
        qsizetype lineCount = 1;
        for (size_t i = 0; i < row.cells.size(); ++i)
            lineCount = std::max(lineCount, lines.emplace_back(cellLines(row, i)).size());
        const double height = double(lineCount) * lineHeight_ + 2 * RowPadding;
        makeRoom(height + RowReserve);

        for (size_t i = 0; i < row.cells.size(); ++i) {
            // Set again for each cell, as measuring other cells or a page break may have left
            // another font.
            setCellFont(row, i);
            // Each line's height includes its spacing; moving down by half of it leaves equal
            // space above and below the text.
            printLines(i, lines[i], RowPadding + LineSpacing / 2);
            if (report_.columns[i].type == Column::Type::CheckBox) {
                page_.frame({(edges_[i] + edges_[i + 1] - CheckBoxSide) / 2, page_.y() + (height - CheckBoxSide) / 2,
                             CheckBoxSide, CheckBoxSide});
            }
        }
        page_.advance(height);
        page_.rule(PagePainter::Rule::Separator);
    }

    void printGroup(const SummaryRow& group, Row::Level level) {
        const bool top = level == Row::Level::Group;
        const double height = lineHeight_ + 2 * RowPadding;
        // With room for one record too, a heading never ends a page.
        makeRoom(2 * height + RowReserve);
        // Painted before the texts, which it would otherwise cover.
        if (top && style_.groupSums)
            page_.fill({page_.area().left(), page_.y(), page_.area().width(), height}, {238, 238, 238});

        const HeadingLook look = LookOf(level);
        const double points = top ? 9 : style_.print.fontSize;
        const double start = edges_.front() + (top ? CellInset : SubgroupIndent);
        page_.setFont(points, look.bold, look.color);
        // The caption may run across the columns before `span`, where the sums begin. With edges
        // 12, 42 and 92 and a span of 2, a top group has from 13.2 to 90.8 mm. As edges_ has one
        // entry more than there are columns, a span of all columns ends at the table's right edge.
        page_.text(start, page_.fitted(group.caption.text, edges_[group.span] - CellInset - start), Align::Left,
                   RowPadding);
        for (size_t i = group.span; i < group.cells.size(); ++i) {
            page_.setFont(points, true, report_.columns[i].accented ? look.color : Qt::black);
            cell(i, group.cells[i].text, Align::Right, RowPadding);
        }
        page_.advance(height);
    }

    void printTotals() {
        makeRoom(lineHeight_ + TotalsReserve);
        page_.rule(PagePainter::Rule::Heavy);
        page_.advance(2);
        const SummaryRow totals = TotalsRow(report_);
        setFont(true);
        // No advance follows the totals, since finish() sets the cursor itself.
        cell(0, totals.caption.text, Align::Left);
        for (size_t i = totals.span; i < totals.cells.size(); ++i) {
            const Column& column = report_.columns[i];
            setFont(true, column.accented ? style_.accent : Qt::black);
            cell(i, totals.cells[i].text, column.total == Total::Dash ? Align::Center : Align::Right);
        }
    }

    const StepProgress progress_;
    const Report& report_;
    const Style& style_;
    // Declared after style_, because members are initialised in this order and the margins are
    // read from style_.
    PagePainter page_;
    /// The left edge of each column, and the right edge of the last.
    std::vector<double> edges_;
    // One line of the regular font with its spacing; header and group rows use it too.
    double lineHeight_ = 0;
};

} // namespace

void Print(const Report& report, QPagedPaintDevice& device, const StepProgress& progress) {
    Printout(report, device, progress).print();
}

} // namespace karvon::report
