/*
 * Supplies the CSS for the PDF reports as a list of rules, of which only the @page rule depends on
 * the paper's direction. The rest style fixed class names, such as table.data, table.recap and
 * .total-row, that the HTML has to use for a rule to take effect. General rules are narrowed by
 * more specific ones: .num forbids wrapping, while headings and totals of table.data allow it
 * again. Several rules steer page breaks, so that rows and boxes stay whole.
 */
#include "statistics/tax/report_style.h"

#include "report/html.h"

namespace karvon::tax {

// Only the @page rule passes through arg(); the percent signs elsewhere are plain CSS. The head of
// table.data is a header group, so it is repeated on each page the table reaches. Its fixed layout
// keeps cell contents from widening columns, which is why long words may break. The total-row rule
// names tbody to outrank the striping of even rows: both have two classes or pseudo-classes, but
// it has four elements against three. .sub-fx sets white-space itself, or it would inherit the ban
// on wrapping inside a .num cell.
QStringList ReportStyle(bool landscape) {
    return {
        QString("@page { size: A4 %1; margin: 10mm 10mm 12mm 10mm; }").arg(landscape ? "landscape" : "portrait"),
        "html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }",
        "body { " + report::FontFamily + " font-size: 8pt; margin: 0; color: #111; }",
        "h1 { font-size: 13pt; margin: 0 0 8px 0; color: #111; border-bottom: 2px solid #222; padding-bottom: 4px; }",
        "h3 { font-size: 9.5pt; margin: 12px 0 5px 0; color: #111; }",
        ".hdr-grid { width: 100%; border-collapse: collapse; margin-bottom: 10px; }",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
        ".hdr-grid td { width: 50%; vertical-align: top; border: 1px solid #999; padding: 6px 8px; background: "
        "#fafafa; }",
        ".hdr-title { font-weight: bold; font-size: 8.5pt; color: #222; border-bottom: 1px solid #ccc; margin-bottom: "
        "4px; padding-bottom: 2px; text-transform: uppercase; }",
        ".hdr-line { margin: 2px 0; font-size: 7.8pt; line-height: 1.3; }",
        ".hdr-label { color: #444; font-weight: bold; }",
        "table.data { border-collapse: collapse; width: 100%; table-layout: fixed; margin-top: 6px; }",
        "table.data thead { display: table-header-group; }",
        "table.data tr { page-break-inside: avoid; }",
        "table.data th, table.data td { border: 1px solid #888; padding: 3px 4px; word-wrap: break-word; "
        "overflow-wrap: break-word; vertical-align: top; font-size: 7.5pt; }",
        "table.data th { background-color: #e9ecef; font-weight: bold; }",
        "table.data tr:nth-child(even) td { background-color: #fbfbfb; }",
        "table.data tbody tr.total-row td { font-weight: bold; background-color: #eef2f5; border-top: 2px solid #333; "
        "}",
        "table.recap { border-collapse: collapse; width: 100%; margin-top: 8px; page-break-inside: avoid; }",
        "table.recap th, table.recap td { border: 1px solid #888; padding: 4px 6px; font-size: 7.8pt; }",
        "table.recap th { background-color: #e9ecef; font-weight: bold; text-align: left; }",
        "table.recap tr.total-row td { font-weight: bold; background-color: #eef2f5; }",
        ".recap-box { margin-top: 10px; border: 1px solid #888; padding: 8px 10px; background: #fafafa; "
        "page-break-inside: avoid; }",
        ".note-box { margin-top: 6px; font-size: 7.5pt; color: #333; border-left: 3px solid #666; padding: 3px 8px; "
        "background: #f5f5f5; }",
        ".num { text-align: right; white-space: nowrap; }",
        ".sub-fx { font-size: 6.3pt; color: #555; white-space: normal; line-height: 1.15; }",
        ".center { text-align: center; }",
        ".muted { color: #666; font-style: italic; }",
        ".sign-grid { width: 100%; border-collapse: collapse; margin-top: 18px; page-break-inside: avoid; }",
        ".sign-grid td { width: 33%; padding: 6px 12px 0 0; vertical-align: bottom; font-size: 7.8pt; }",
        ".sign-line { border-bottom: 1px solid #444; height: 22px; margin-bottom: 3px; }",
        ".footer { font-size: 7pt; color: #666; margin-top: 12px; border-top: 1px dashed #aaa; padding-top: 4px; "
        "page-break-inside: avoid; }",
        // Headings stand over their values. A long one, or a total's currency, wraps instead of leaving its column.
        "th { text-align: left; }",
        "table.recap th.num { text-align: right; }",
        "table.data th.num, table.data tr.total-row td.num { white-space: normal; }",
        ".recap-box h3 { margin-top: 0; }",
        // Nobody is to sign a sheet that shows nothing else.
        "table.data tr.total-row, .note-box, .sign-grid, .footer { page-break-before: avoid; }",
    };
}

} // namespace karvon::tax
