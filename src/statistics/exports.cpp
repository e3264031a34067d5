/*
 * Prepares computed statistics for saving and printing: file paths, CSV and PNG bytes, and the
 * contents of the overview document. The captions come from the same functions that word the
 * figures elsewhere, so exports name scope and period alike. Nothing here writes a file; callers
 * get paths and bytes separately.
 */
#include "statistics/exports.h"

#include "foundation/common/clock.h"
#include "foundation/common/paths.h"
#include "foundation/common/version.h"
#include "report/captions.h"
#include "report/export_file.h"
#include "report/writers.h"
#include "statistics/figure_texts.h"

#include <QBuffer>
#include <QDir>

namespace karvon::stats {
namespace {

QString InExportFolder(const QStringList& nameParts, const QString& extension) {
    // The extension is added after the name has gone through SafeFileName, so only the joined
    // parts are subject to its changes.
    return QDir(ExportDir()).filePath(SafeFileName(nameParts.join('_')) + extension);
}

} // namespace

QString CsvPath(const TStatVysledek& result) {
    return InExportFolder({text::Statistics, ScopeCaption(result), Now().toString(u"dd-MM-yyyy_HH-mm-ss")}, ".csv");
}

QString PdfPath(const TStatVysledek& result) {
    return report::ExportPath(text::Statistics.text() + ' ' + ScopeCaption(result), report::Format::Pdf);
}

QString PngPath(const TStatVysledek& result, const QString& namePart) {
    return InExportFolder({ScopeCaption(result), namePart, Now().toString(u"yyyy-MM-dd_HH-mm")}, ".png");
}

// Gives the metrics the same shape as a comparison table, so StatisticsCsv can take either.
TextTable MetricsTable(const TStatVysledek& result) {
    TextTable table{MetricHeaders()};
    for (const MetricRow& row : MetricRows(result))
        table.rows.push_back({row.metric, row.value, row.note});
    return table;
}

QByteArray StatisticsCsv(const TStatVysledek& result, const TextTable& table) {
    // The empty list makes a row without cells between the captions and the table.
    std::vector<QStringList> lines{
        {text::Statistics, ScopeCaption(result)}, {text::Period, PeriodCaption(result)}, {}, table.headers};
    lines.insert(lines.end(), table.rows.begin(), table.rows.end());
    return report::CsvContent(lines);
}

QByteArray PngContent(const QImage& image) {
    QBuffer png;
    // The buffer needs no opening, as Qt's image writer opens a closed device itself. A null image
    // cannot be saved and gives an empty array.
    image.save(&png, "PNG");
    return png.data();
}

// Captions, cards and rows are worked out here, so the report does not refer to the result
// afterwards. The chart stays null until the caller sets it.
OverviewReport::OverviewReport(const TStatVysledek& result, const QString& fuelName, const QString& tripKindName)
    : documentName(text::Statistics.text() + " - " + ScopeCaption(result)),
      heading(text::Statistics.text() + " — " + ScopeCaption(result)), filters{{text::Period, PeriodCaption(result)},
                                                                               {text::Fuel, fuelName},
                                                                               {text::TripKind, tripKindName}},
      cards(KpiCards(result)), rows(MetricRows(result)) {}

QString OverviewFooter() {
    return FormatText("%s - %s %s", report::CreatedOnText(), ProductName, ProductVersion);
}

} // namespace karvon::stats
