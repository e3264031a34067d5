/*
 * Builds the report of a validator run from its heading and the findings it is given. The heading
 * goes into the filter lines, the findings into four columns, and each row is flagged as an error
 * or a warning.
 */
#include "reconstruction/validation/validation_report.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "report/captions.h"

namespace karvon {

report::Report ValidationReport(const ValidationHeading& heading, const TLogbookValidationItems& findings,
                                report::Format format) {
    using namespace report;
    using Finding = TLogbookValidationItem;

    // The captions are trimmed because join puts in the single spaces itself.
    const QString period = QStringList{lng::Dialogs("dlgStatFrom").text().trimmed(), FormatDate(heading.period.from),
                                       lng::Dialogs("dlgStatTo").text().trimmed(), FormatDate(heading.period.to)}
                               .join(' ');
    // The total counts the findings passed in, which may be a filtered list, while the summary in
    // the heading covers the whole run, so the two numbers can differ.
    Report report{
        .title = lng::Dialogs("dlgValCaption") + " - " + heading.vehicle.trimmed(),
        .filterLines = {{{lng::Other("ColVehicle"), heading.vehicle.trimmed()}, {{}, period}, {{}, heading.filter}}},
        .totalsLabel = TotalWithCount(static_cast<int>(findings.size()))};
    // Print adds the summary to the line with the vehicle, period and filter; the other formats
    // give it a second line.
    if (format == Format::Print)
        report.filterLines.front().push_back({{}, heading.summary});
    else
        report.filterLines.push_back({{heading.summary, {}}});
    report.style.html.byteOrderMark = true;
    report.style.print.boldErrors = false;

    Layout<Finding> layout;
    layout.add(TextColumn(lng::Dialogs("dlgValColSeverity"), 12),
               [](const Finding& finding) { return Cell(finding.severityText()).strong(finding.isError()); });
    layout.add(TextColumn(lng::Other("ColDate"), 11).centered(), &Finding::dateText);
    layout.add(TextColumn(lng::Other("ColType"), 13), &Finding::recordKindText);
    layout.add(TextColumn(lng::Other("ColDescription"), 64), &Finding::text);
    layout.fill(report, findings,
                [](const Finding& finding) { return finding.isError() ? Flag::Error : Flag::Warning; });
    return report;
}

} // namespace karvon
