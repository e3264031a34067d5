#pragma once

#include "statistics/comparison.h"
#include "statistics/overview.h"

#include <QImage>

class QPagedPaintDevice;

// The statistics as files and on paper.
namespace karvon::stats {

// Paths in the export folder that name the scope and the present time.
QString CsvPath(const TStatVysledek& result);
QString PdfPath(const TStatVysledek& result);
QString PngPath(const TStatVysledek& result, const QString& namePart);

TextTable MetricsTable(const TStatVysledek& result);

/// The table under the scope and the period.
QByteArray StatisticsCsv(const TStatVysledek& result, const TextTable& table);

QByteArray PngContent(const QImage& image);

/// The overview as a document.
struct OverviewReport {
    /// The names are those of the fuel and the kind of trips that were chosen.
    OverviewReport(const TStatVysledek& result, const QString& fuelName, const QString& tripKindName);

    QString documentName;
    QString heading;
    std::vector<std::pair<QString, QString>> filters;
    std::array<KpiCard, KpiCardCount> cards;
    std::vector<MetricRow> rows;
    QImage chart; ///< Null for none.
};

/// A page for `StringsToPdf`.
QString OverviewHtml(const OverviewReport& report);

void PrintOverview(const OverviewReport& report, QPagedPaintDevice& device);

/// When and with what the document was made.
QString OverviewFooter();

} // namespace karvon::stats
