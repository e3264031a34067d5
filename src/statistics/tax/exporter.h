#pragma once

#include "statistics/tax/dataset.h"

namespace karvon::tax {

struct TTaxExportResult {
    QStringList files; ///< After packing, the archive alone.
    QString zipFile;
    QString outputFolder;
    QStringList warnings;
    QString errorText;

    bool success() const { return !files.isEmpty(); }
};

using TTaxProgressEvent = std::function<void(const QString& text, int percent)>;

/// Makes the tax-office pack. A file that cannot be made is a warning and the others are still made; a database or
/// an output folder that cannot be used throws.
class TTaxReportExporter {
public:
    static TTaxExportResult exportReport(db::Connection& db, const TTaxExportOptions& options,
                                         TTaxProgressEvent progress = {});

private:
    TTaxReportExporter(db::Connection& db, const TTaxExportOptions& options, TTaxProgressEvent progress);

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
    TTaxExportResult result_;
    QStringList usedVehicleParts_;
};

/// A text as a piece of a file name: safe, without blanks or square brackets, and never empty.
QString FileNamePart(const QString& text);

/// What the user is told at the end, with every warning.
Problem ResultMessage(const TTaxExportResult& result);

} // namespace karvon::tax
