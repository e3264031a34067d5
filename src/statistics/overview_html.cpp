/*
 * Builds the overview as one HTML page with its style rules and chart embedded. OverviewHtml
 * writes from top to bottom: heading, filters, cards, table, chart and footer. The helpers return
 * pieces of markup, and elements opened separately have to be closed in the same sequence, above
 * all the table, which TableHead opens and OverviewHtml closes after the last row.
 */
#include "report/html.h"
#include "statistics/exports.h"

namespace karvon::stats {
namespace {

using report::Html;
using report::Tag;

QStringList StyleRules() {
    // Browsers may drop background colours in print unless told to keep them. The text ends with
    // the closing brace, so a rule that appends it must not bring its own.
    const QString exactColors = " -webkit-print-color-adjust: exact; print-color-adjust: exact; }";
    return {
        "@page { size: A4 portrait; margin: 12mm; }",
        "body { " + report::FontFamily + " font-size: 9pt; color: #1f2937; margin: 0; }",
        "h1 { font-size: 14pt; margin: 0 0 4px 0; color: #111827; }",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
        ".meta { font-size: 8.5pt; color: #4b5563; margin-bottom: 12px; border-left: 3px solid #2a7bd1; "
        "padding-left: 8px; }",
        ".kpi-grid { display: table; width: 100%; table-layout: fixed; border-spacing: 6px 0; "
        "margin: 0 -6px 14px -6px; }",
        ".kpi-card { display: table-cell; border: 1px solid #d1d5db; border-top: 3px solid #2a7bd1; padding: 6px 8px; "
        "background: #f9fafb; vertical-align: bottom; }",
        ".kpi-title { font-size: 7.5pt; color: #6b7280; }",
        ".kpi-val { font-size: 11.5pt; font-weight: bold; color: #111827; margin-top: 2px; }",
        "table { border-collapse: collapse; width: 100%; margin-top: 8px; }",
        "th, td { border: 1px solid #d1d5db; padding: 4px 7px; }",
        "th { background: #e5e7eb !important; text-align: left; font-size: 8.5pt;" + exactColors,
        ".sec { background: #eef2f7 !important; font-weight: bold; color: #1e3a5f;" + exactColors,
        ".val { text-align: right; font-weight: bold; white-space: nowrap; }",
        ".st-red { color: #b91c1c; background: #fef2f2 !important;" + exactColors,
        ".st-orange { color: #c2410c; background: #fff7ed !important;" + exactColors,
        ".st-green { color: #15803d; }",
        ".chart-box { margin-top: 16px; page-break-inside: avoid; text-align: center; }",
        // The comparison of a large fleet is taller than it is wide.
        ".chart-box img { max-width: 100%; max-height: 250mm; border: 1px solid #d1d5db; }",
        ".footer { font-size: 7.5pt; color: #6b7280; margin-top: 16px; border-top: 1px dashed #cbd5e1; "
        "padding-top: 5px; }",
    };
}

Html Div(const QString& styleClass, const Html& content) {
    return Tag(QString(R"(div class="%1")").arg(styleClass), content);
}

Html FilterLine(const OverviewReport& report) {
    Html line;
    for (const auto& [label, value] : report.filters) {
        // The line is empty only before the first filter, which puts the separator between entries
        // and not in front of them.
        if (!line.isEmpty())
            line += Html::raw(" &nbsp;|&nbsp; ");
        line += Tag("strong", label + ':') + " " + value;
    }
    return Div("meta", line);
}

// Leaves table and tbody open for the rows that follow. The widths add up to 38 + 24 + 38 = 100 %.
Html TableHead() {
    const QStringList headers = MetricHeaders();
    const Html cells = Tag(R"(th style="width:38%;")", headers[0]) +
                       Tag(R"(th style="width:24%;text-align:right;")", headers[1]) +
                       Tag(R"(th style="width:38%;")", headers[2]);
    return Html::raw("<table>") + Tag("thead", Tag("tr", cells)) + Html::raw("<tbody>");
}

Html TableRow(const MetricRow& row) {
    // Indexed by the numeric value of InspectionState, so the order must match that enum. RowColor
    // in the printed overview keeps its colours in the same order, and a new state needs an entry
    // in both.
    constexpr const char* inspectionRows[]{R"(tr class="st-green")", R"(tr class="st-red")", R"(tr class="st-orange")"};
    if (row.kind == MetricRow::Kind::Section)
        return Tag(R"(tr class="sec")", Tag(R"(td colspan="3")", row.metric));
    // The state is looked at for inspections only; other rows carry its default value and would
    // otherwise turn green.
    return Tag(row.kind == MetricRow::Kind::Inspection ? inspectionRows[static_cast<int>(row.state)] : "tr",
               Tag("td", row.metric) + Tag(R"(td class="val")", row.value) + Tag("td", row.note));
}

} // namespace

QString OverviewHtml(const OverviewReport& report) {
    report::HtmlPage page(report.documentName, StyleRules());
    page.add(Tag("h1", report.heading));
    page.add(FilterLine(report));

    page.open(R"(div class="kpi-grid")");
    // Only title and value go into the page; the subtitle of a card is left out here.
    for (const KpiCard& card : report.cards)
        page.add(Html("  ") + Div("kpi-card", Div("kpi-title", card.title) + Div("kpi-val", card.value)));
    page.close("div");

    page.add(TableHead());
    for (const MetricRow& row : report.rows)
        page.add(TableRow(row));
    page.add(Html::raw("</tbody></table>"));

    if (!report.chart.isNull()) {
        page.open(R"(div class="chart-box")");
        // The image travels inside the page as base64, so the page can be stored or sent as a
        // single file.
        page.open(R"(img src="data:image/png;base64,)" + PngContent(report.chart).toBase64() + R"(" alt="Chart")");
        page.close("div");
    }
    page.add(Div("footer", OverviewFooter()));
    return page.finish();
}

} // namespace karvon::stats
