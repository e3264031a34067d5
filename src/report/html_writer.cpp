/*
 * Turns a Report into one page for the screen or into the pages from which a PDF is made.
 * HtmlContent and PdfParts each choose style rules, heading, filter box and footer, and both leave
 * the table to TableWriter, which appends record rows straight to the page and builds headings and
 * totals as Html values. A report with a page function of its own bypasses all of this. PdfParts
 * takes its limit as an argument and does not read the process-wide setting kept here.
 */
#include "foundation/lang/texts.h"
#include "report/captions.h"
#include "report/html.h"
#include "report/table.h"
#include "report/writers.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace karvon::report {
namespace {

QStringList ScreenRules() {
    return {
        "body { " + FontFamily + " margin: 20px; color: #333; }",
        "h1 { font-size: 18pt; margin: 0 0 10px 0; color: #111; }",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
        ".filter-box { background: #f8f9fa; border: 1px solid #e2e8f0; padding: 10px 15px; "
        "border-radius: 4px; margin-bottom: 15px; }",
        "table { border-collapse: collapse; width: 100%; margin-top: 15px; font-size: 10pt; }",
        "th, td { border: 1px solid #ccc; padding: 6px 8px; text-align: left; }",
        "tr:nth-child(even) { background-color: #fafafa; }",
        ".footer { font-size: small; color: #777; margin-top: 20px; }",
    };
}

// The fixed table layout goes with Widths::Fixed, which puts a percentage on each header cell; the
// browser then sizes columns by these and not by their content. Showing thead as a header group
// repeats the captions on each sheet the table runs over.
QStringList PaperRules(const Style& style) {
    const bool landscape = style.orientation == QPageLayout::Landscape;
    return {
        landscape ? "@page { size: A4 landscape; margin: 10mm 10mm 12mm 10mm; }"
                  : "@page { size: A4 portrait; margin: 12mm 10mm; }",
        QString("body { %1 font-size: %2pt; margin: 0; color: #111; "
                "-webkit-print-color-adjust: exact; print-color-adjust: exact; }")
            .arg(FontFamily, QString::number(style.pdf.fontSize)),
        "h2 { font-size: 13pt; margin: 0 0 6px 0; color: #111; }",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
        ".filter-box { font-size: 8pt; border-left: 3px solid #666; padding-left: 8px; "
        "margin-bottom: 10px; color: #444; }",
        // At the full width the page edge cuts off the right border.
        "table { border-collapse: collapse; width: calc(100% - 1px); table-layout: fixed; }",
        "tr { page-break-inside: avoid; }",
        "thead { display: table-header-group; }",
        "th, td { border: 1px solid #777; padding: 4px 6px; text-align: left; overflow: hidden; "
        "word-wrap: break-word; text-overflow: ellipsis; }",
        style.wrap ? "td { white-space: normal; }" : "td { white-space: nowrap; }",
        "td.num { overflow: visible; }",
        "th { font-size: 94%; }",
        ".row-month td:first-child { padding-left: 14px; }",
        ".footer { font-size: 7.5pt; color: #777; margin-top: 15px; border-top: 1px dashed #bbb; "
        "padding-top: 4px; page-break-inside: avoid; page-break-before: avoid; }",
    };
}

QString HeadingRule(const QString& selector, const QString& background, Row::Level level) {
    const HeadingLook look = LookOf(level);
    return QString("%1 td { background-color: %2; color: %3; font-weight: %4; }")
        .arg(selector, background, look.color.name(), look.bold ? "bold" : "normal");
}

// Follows the screen or paper rules in the style element, so it wins where selectors weigh the
// same. Heavier selectors win anyway: "td.num" keeps numbers on one line even when PaperRules lets
// "td" wrap, and ".row-error td" overrides the accent colour of ".amount".
QStringList TableRules(const Style& style) {
    return {
        "th { background-color: #eee; font-weight: bold; }",
        ".num { text-align: right; }",
        ".center { text-align: center; }",
        "td.num, td.center { white-space: nowrap; }",
        ".amount { color: " + style.accent.name() + "; font-weight: bold; }",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
        ".checkbox { display: inline-block; width: 13px; height: 13px; vertical-align: middle; "
        "border: 1.5px solid #222; }",
        ".anomaly, .overdue { color: #b00000; font-weight: bold; }",
        ".row-error td, .overdue td { color: #b00000; background-color: #ffe4e1; }",
        ".row-warning td, .warning td { color: #8c5000; background-color: #fff7d9; }",
        HeadingRule(".row-year", "#f2f2f2", Row::Level::Group),
        HeadingRule(".row-month", "#f8f8f8", Row::Level::Subgroup),
        ".row-year, .row-month { page-break-after: avoid; }",
        ".total-row td { background-color: #f4f4f4; font-weight: bold; "
        "border-top: 2px solid #444; }",
    };
}

QString WithClass(const QString& tag, const QString& cssClass) {
    return cssClass.isEmpty() ? tag : tag + " class=\"" + cssClass + '"';
}

// Left alignment needs no class, as "th, td" already sets it. The accent is a separate argument
// because header cells and group headings leave it out even for an accented column; a
// right-aligned accented cell gets "num amount".
QString CellClass(const Column& column, bool accented) {
    QStringList classes;
    if (column.align != Align::Left)
        classes << (column.align == Align::Right ? "num" : "center");
    if (accented)
        classes << "amount";
    return classes.join(u' ');
}

void AddFilterBox(HtmlPage& page, const std::vector<FilterLine>& lines) {
    Html box;
    for (const FilterLine& line : lines) {
        Html facts;
        for (const Fact& fact : line) {
            const Html label = fact.label.isEmpty() ? Html() : Tag("strong", FactLabel(fact)) + " ";
            // A separator goes only before a fact that follows another, and a fact with neither
            // label nor value is passed over. Lines without facts add no div, and without any div
            // there is no box at all.
            if (const Html shown = label + fact.value; !shown.isEmpty())
                facts += facts.isEmpty() ? shown : " | " + shown;
        }
        if (!facts.isEmpty())
            box += Tag("div", facts);
    }
    if (!box.isEmpty())
        page.add(Tag(R"(div class="filter-box")", box));
}

class TableWriter {
public:
    enum class Widths { Automatic, Fixed };

    // The opening tag depends on the column alone, so it is built once here and reused for each
    // record. Report and page are held by reference and must outlive the writer.
    TableWriter(const Report& report, HtmlPage& page) : report_(report), page_(page) {
        for (const Column& column : report.columns)
            cellOpenings_ << u'<' + WithClass("td", CellClass(column, column.accented)) + u'>';
    }

    void write(Widths widths) { write(widths, 0, report_.rows.size(), true); }

    /// The rows from `first` up to `end`, and the totals when asked.
    void write(Widths widths, size_t first, size_t end, bool withTotals) {
        page_.open("table");
        page_.add(Tag("thead", headerRow(widths)));
        page_.open("tbody");
        for (size_t i = first; i < end; ++i) {
            // The index runs over all rows of the report, not over the part being written, because
            // HeadingRow is given the row's place in the whole report.
            const Row& row = report_.rows[i];
            if (row.level == Row::Level::Record)
                page_.addWritten([&](QString& markup) { writeRecordRow(markup, row); });
            else
                page_.add(summaryRow(HeadingRow(report_, i), row.level));
        }
        if (withTotals && !report_.totalsLabel.isEmpty())
            page_.add(summaryRow(TotalsRow(report_), std::nullopt));
        page_.close("tbody");
        page_.close("table");
    }

private:
    Html headerRow(Widths widths) const {
        // Shares come from the columns of the whole report, so each part of a split PDF gets the
        // same widths and its columns line up with those of the others.
        const std::vector<double> shares = PageShares(report_.columns);
        Html cells;
        for (size_t i = 0; i < shares.size(); ++i) {
            QString tag = WithClass("th", CellClass(report_.columns[i], false));
            if (widths == Widths::Fixed)
                tag += " style=\"width: " + QString::number(shares[i]) + "%;\"";
            cells += Tag(tag, report_.columns[i].caption);
        }
        return Tag("tr", cells);
    }

    /// Straight into the page rather than through a value for each tag: a logbook has a few hundred thousand cells.
    void writeRecordRow(QString& markup, const Row& row) const {
        markup += u'<' + WithClass("tr", LookOf(row.flag).cssClass) + u'>';
        // Cells are matched to columns by position, so a row must not have more cells than the
        // report has columns.
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const Column& column = report_.columns[i];
            const Cell& cell = row.cells[i];
            markup += cellOpenings_[i];
            if (cell.bold)
                markup += u"<strong>";
            // A check box column shows an empty square whatever the cell holds. Other text must
            // pass through AppendEscaped here, since this path does without the escaping that Html
            // brings.
            if (column.type == Column::Type::CheckBox)
                markup += uR"(<span class="checkbox"></span>)";
            else
                AppendEscaped(markup, CellText(cell, column));
            if (cell.bold)
                markup += u"</strong>";
            markup += u"</td>";
        }
        markup += u"</tr>";
    }

    /// A heading of the given level, or without one the totals.
    Html summaryRow(const SummaryRow& row, std::optional<Row::Level> level) const {
        // The caption spans the first row.span columns, and the remaining cells keep their own
        // column index: with a span of 3 and 8 cells, one wide cell is followed by cells 3 to 7.
        Html cells = Tag(QString(R"(td colspan="%1")").arg(row.span), row.caption.text);
        for (size_t i = row.span; i < row.cells.size(); ++i) {
            const Column& column = report_.columns[i];
            // A dash is centred whatever the column's alignment. The accent is kept for the
            // totals, which come without a level.
            const QString cssClass =
                column.total == Total::Dash ? "center" : CellClass(column, column.accented && !level);
            cells += Tag(WithClass("td", cssClass), row.cells[i].text);
        }
        const char* cssClass = !level ? "total-row" : *level == Row::Level::Group ? "row-year" : "row-month";
        return Tag(WithClass("tr", cssClass), cells);
    }

    const Report& report_;
    HtmlPage& page_;
    QStringList cellOpenings_;
};

void AddScreenFooter(HtmlPage& page) {
    const QString address = ProductSite();
    // The address stands in an attribute as well as between tags. toHtmlEscaped also escapes the
    // double quote that would end the attribute; the visible text is escaped by Tag's conversion
    // to Html.
    const Html link =
        address.isEmpty()
            ? Html()
            : Html::raw("<br>") + Tag("a href=\"" + address.toHtmlEscaped() + R"(" target="_blank")", address);
    page.add(Tag(R"(div class="footer")", Html::raw("<hr>") + Tag("p", FooterText() + link)));
}

} // namespace

QByteArray HtmlContent(const Report& report) {
    if (report.page)
        return report.page(report).toUtf8();
    HtmlPage page(report.title, ScreenRules() + TableRules(report.style));
    page.add(Tag("h1", report.heading()));
    AddFilterBox(page, report.filterLines);
    TableWriter(report, page).write(TableWriter::Widths::Automatic);
    if (report.style.html.itemCount) {
        page.add(Tag("p", lng::Other("Items").text() + ": " + Tag("strong", QString::number(report.recordCount()))));
    }
    AddScreenFooter(page);
    // The mark is added as bytes in front of the encoded page, so it precedes the doctype.
    return (report.style.html.byteOrderMark ? "\xEF\xBB\xBF" : "") + page.finish().toUtf8();
}

namespace {
int recordsPerPdfPart_ = 1200;
} // namespace

int RecordsPerPdfPart() {
    return recordsPerPdfPart_;
}

// Returns the previous value, with which a caller can restore the setting.
int SetRecordsPerPdfPart(int records) {
    return std::exchange(recordsPerPdfPart_, records);
}

QString PdfPage(const Report& report) {
    // There is at least one part even for a report without rows, so front() has something to
    // return.
    return PdfParts(report, std::numeric_limits<int>::max()).front();
}

// Cuts before a heading once a part holds the wanted number of records, and before any row at one
// and a half times that number. With 1200, a heading after record 1200 opens a new part; if none
// comes, the part ends after 1800. The limit must be at least 1, since with 0 the first row would
// already open a second part and leave the first empty.
QStringList PdfParts(const Report& report, int records) {
    if (report.page)
        return {report.page(report)};
    // Where each part begins; the last ends with the rows.
    std::vector<size_t> starts{0};
    int filled = 0;
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const bool heading = report.rows[i].level != Row::Level::Record;
        // The sum is taken in 64 bits because PdfPage passes the largest int, which would overflow
        // when increased by half.
        if ((heading && filled >= records) || filled >= qint64{records} + records / 2) {
            starts.push_back(i);
            filled = 0;
        }
        // Headings do not count. After a cut at a year heading the count is 0, so the month
        // heading below it stays in the same part.
        filled += !heading;
    }
    starts.push_back(report.rows.size());

    QStringList parts;
    for (size_t part = 0; part + 1 < starts.size(); ++part) {
        const bool first = part == 0;
        // The starts include the closing bound, so there is one more of them than parts: for 0,
        // 1300 and 2500, part 1 is the last. It alone gets totals and footer, as the first alone
        // gets title and filter box.
        const bool last = part + 2 == starts.size();
        HtmlPage page(report.title, PaperRules(report.style) + TableRules(report.style));
        if (first) {
            page.add(Tag("h2", report.heading()));
            AddFilterBox(page, report.filterLines);
        }
        TableWriter(report, page).write(TableWriter::Widths::Fixed, starts[part], starts[part + 1], last);
        if (last)
            page.addPrintFooter();
        parts << page.finish();
    }
    return parts;
}

} // namespace karvon::report
