#pragma once

#include "foundation/common/steps.h"
#include "statistics/tax/dataset.h"

namespace karvon::tax {

struct TTaxExportResult {
    QStringList files; ///< After packing, the archive alone.
    QString zipFile;
    QString outputFolder;
    QStringList warnings;
    QString errorText;
    /// Asked to stop before the end: no archive is made; the files that were whole by then stay where they were put.
    bool stopped = false;

    bool success() const { return !stopped && !files.isEmpty(); }
};

using TTaxProgressEvent = std::function<void(const QString& text, int percent)>;

/// Makes the tax-office pack. A file that cannot be made is a warning and the others are still made; a database or
/// an output folder that cannot be used throws. `stop` is asked between the files and while a file is made.
class TTaxReportExporter {
public:
    static TTaxExportResult exportReport(db::Connection& db, const TTaxExportOptions& options,
                                         TTaxProgressEvent progress = {}, StopAsked stop = {});

private:
    TTaxReportExporter(db::Connection& db, const TTaxExportOptions& options, TTaxProgressEvent progress,
                       StopAsked stop);

    bool stopAsked();

    void exportVehicles(const QString& folder);
    QString uniqueVehiclePart(const TTaxVehicleInfo& vehicle);
    void writePdfReports(const TTaxVehicleDataset& data, const QString& folder, const QString& nameEnd);
    void writeWorkbook(const TTaxVehicleDataset& data, const QString& path);
    void addDataWarnings(const TTaxVehicleDataset& data);
    void zipFiles();
    void doProgress(const QString& text, int percent) const;

    db::Connection& db_;
    const TTaxExportOptions& options_;
    TTaxProgressEvent progress_;
    StopAsked stop_;
    TTaxExportResult result_;
    QStringList usedVehicleParts_;
};

/// A text as a piece of a file name: safe, without blanks or square brackets, and never empty.
QString FileNamePart(const QString& text);

/// What the user is told at the end, with every warning.
Problem ResultMessage(const TTaxExportResult& result);

} // namespace karvon::tax
