#include "statistics/tax/exporter.h"

#include "foundation/common/clock.h"
#include "foundation/common/error.h"
#include "foundation/common/paths.h"
#include "foundation/common/pdf.h"
#include "foundation/common/zip_writer.h"
#include "report/export_file.h"
#include "statistics/tax/pdf_reports.h"
#include "statistics/tax/wording.h"
#include "statistics/tax/workbook.h"

#include <QDir>
#include <QScopeGuard>

namespace karvon::tax {
namespace {

struct PdfReport {
    TaxReport report;
    const char* nameStart;
    QString (*buildHtml)(const TTaxVehicleDataset&, const TTaxExportOptions&);
};

constexpr PdfReport PdfReports[]{
    {TaxReportLogbook, "Kniha_jizd_", BuildLogbookHtml},
    {TaxReportFuel, "Prehled_PHM_", BuildFuelHtml},
    {TaxReportTravel, "Cestovni_nahrady_", BuildTravelHtml},
    {TaxReportExpenses, "Provozni_vydaje_", BuildExpensesHtml},
};

const QString PackNameStart = "Podklady_FU_";

constexpr int ZipPercent = 92;

/// The vehicles share the first 85 per cent, and loading one is a fifth of its work.
int LoadedPercent(size_t index, size_t count) {
    return RoundHalfEven((static_cast<double>(index) + 0.2) / static_cast<double>(count) * 85);
}

QString FailureText(const QString& text, const QString& path, const QString& reason = {}) {
    return Joined({text + " (" + BareFileName(path) + ')', reason}, "\n");
}

/// Throws the system's own reason, which the browser would never tell.
void RequireWritable(const QString& folder) {
    const report::FileAside probe(folder);
}

} // namespace

TTaxReportExporter::TTaxReportExporter(db::Connection& db, const TTaxExportOptions& options, TTaxProgressEvent progress)
    : db_(db), options_(options),
      progress_(std::move(progress)), result_{.OutputFolder = WithTrailingSlash(options.OutputFolder)} {}

TTaxExportResult TTaxReportExporter::Export(db::Connection& db, const TTaxExportOptions& options,
                                            TTaxProgressEvent progress) {
    if (const std::optional<Problem> problem = CheckOptions(options))
        return {.ErrorText = problem->message};
    TTaxReportExporter run(db, options, std::move(progress));
    RequireWritable(run.result_.OutputFolder);
    if (options.MakeZip) {
        const QString folder = NewTempFolder();
        const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        run.exportVehicles(WithTrailingSlash(folder));
        run.ZipFiles();
    } else {
        run.exportVehicles(run.result_.OutputFolder);
    }
    if (run.result_.ErrorText.isEmpty())
        run.DoProgress(lng::Dialogs("Done"), 100);
    return run.result_;
}

void TTaxReportExporter::exportVehicles(const QString& folder) {
    const bool makePdf = options_.MakePdf && !FindBrowser().isEmpty();
    if (options_.MakePdf && !makePdf)
        result_.Warnings << lng::Dialogs("dlgTaxPdfEngineMissing").format("PDF");
    DoProgress(lng::Dialogs("dlgTaxProgressPrepare"), 0);

    const size_t count = options_.VehicleIds.size();
    for (size_t index = 0; index < count; ++index) {
        const std::optional<TTaxVehicleDataset> data = db::Read(db_, LoadDataset, options_.VehicleIds[index], options_);
        if (!data)
            continue;
        DoProgress(lng::Dialogs("dlgTaxProgressVehicle").format(data->Info.Name, index + 1, count),
                   LoadedPercent(index, count));
        if (!data->Info.applicable(options_.Reports))
            continue;
        const QString nameEnd = uniqueVehiclePart(data->Info) + '_' + FileNamePart(options_.PeriodLabel);
        if (makePdf)
            writePdfReports(*data, folder, nameEnd);
        if (options_.MakeXlsx)
            writeWorkbook(*data, folder + PackNameStart + nameEnd + ".xlsx");
        addDataWarnings(*data);
    }
}

/// Letter case does not count, since it does not on the computer that the pack may be opened on.
QString TTaxReportExporter::uniqueVehiclePart(const TTaxVehicleInfo& vehicle) {
    QString part = FileNamePart(vehicle.Plate.isEmpty() ? vehicle.Name : vehicle.Plate);
    while (usedVehicleParts_.contains(part, Qt::CaseInsensitive))
        part += '_' + QString::number(vehicle.Id);
    usedVehicleParts_ << part;
    return part;
}

void TTaxReportExporter::writePdfReports(const TTaxVehicleDataset& data, const QString& folder,
                                         const QString& nameEnd) {
    for (const PdfReport& pdf : PdfReports) {
        if (!data.Info.applicable(options_.Reports).testFlag(pdf.report))
            continue;
        const QString path = folder + pdf.nameStart + nameEnd + ".pdf";
        if (StringsToPdf(pdf.buildHtml(data, options_), path))
            result_.Files << path;
        else
            result_.Warnings << FailureText(lng::Dialogs("CantExportPDF"), path);
    }
}

void TTaxReportExporter::writeWorkbook(const TTaxVehicleDataset& data, const QString& path) {
    try {
        WriteWorkbook(data, options_, path);
        result_.Files << path;
    } catch (const Error& error) {
        result_.Warnings << FailureText(lng::Dialogs("CantCreateXLSFile"), path, error.message());
    }
}

void TTaxReportExporter::addDataWarnings(const TTaxVehicleDataset& data) {
    constexpr TextKey Recalculated = lng::Dialogs(
        "dlgTaxWarnTravelRecalc",
        "%s: U %d jízd se uložená celková náhrada lišila od přepočtu (v sestavě byl použit přepočet ze složek).");
    const TaxReports reports = data.Info.applicable(options_.Reports);
    if (reports.testFlag(TaxReportFuel) && data.ForeignVatCount > 0)
        result_.Warnings << lng::Dialogs("dlgTaxPreflightForeignVat").format(data.Info.Name, data.ForeignVatCount);
    if (reports.testFlag(TaxReportTravel) && data.AllowanceMismatchCount > 0)
        result_.Warnings << Recalculated.format(data.Info.Name, data.AllowanceMismatchCount);
}

void TTaxReportExporter::ZipFiles() {
    if (result_.Files.isEmpty())
        return;
    DoProgress(lng::Dialogs("dlgTaxProgressZip"), ZipPercent);
    const QString archive = result_.OutputFolder + PackNameStart + FileNamePart(options_.PeriodLabel) +
                            Now().toString("_yyyyMMdd_HHmmss") + ".zip";
    std::vector<ZipEntry> entries;
    for (const QString& file : std::as_const(result_.Files))
        entries.push_back({file, BareFileName(file)});
    try {
        WriteZip(archive, entries, [this](double) { DoProgress(lng::Dialogs("dlgTaxProgressZip"), ZipPercent); });
        result_.ZipFile = archive;
        result_.Files = {archive};
    } catch (const Error& error) {
        result_ = {.ErrorText = FailureText(lng::Dialogs("CantCreateFile"), archive, error.message())};
    }
}

void TTaxReportExporter::DoProgress(const QString& text, int percent) const {
    if (progress_)
        progress_(text, percent);
}

QString FileNamePart(const QString& text) {
    const QString part = SafeFileName(text.trimmed()).replace(u' ', u'_').remove(u'[').remove(u']');
    return part.isEmpty() ? "NA" : part;
}

Problem ResultMessage(const TTaxExportResult& result) {
    const QString warnings = result.Warnings.isEmpty() ? QString() : "• " + result.Warnings.join("\n• ");
    if (!result.Success())
        return {Joined({lng::Dialogs("dlgTaxExportFailed"), result.ErrorText, warnings}, "\n"), {}, Severity::Error};
    const QString place = result.ZipFile.isEmpty() ? result.OutputFolder : result.ZipFile;
    const QString success = lng::Dialogs("dlgTaxExportSuccess").format(result.Files.size(), place);
    if (warnings.isEmpty())
        return {success, {}, Severity::Information};
    return {success + "\n\n" + lng::Dialogs("dlgTaxExportPartialWarn").format(warnings), {}, Severity::Warning};
}

} // namespace karvon::tax
