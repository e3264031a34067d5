/*
 * Runs one export: checks the options, tests the output folder, then loads each vehicle, writes
 * its PDF reports and workbook, and packs them into one archive if asked. The steps share result_,
 * which gathers files and warnings as they go; a single failed file adds a warning, while a failed
 * archive sets errorText. A request to stop is kept in result_.stopped and makes the remaining
 * steps give up. The options are held by reference and must outlive the run.
 */
#include "statistics/tax/exporter.h"

#include "foundation/common/clock.h"
#include "foundation/common/error.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/paths.h"
#include "foundation/common/pdf.h"
#include "foundation/common/zip_writer.h"
#include "foundation/lang/failure_texts.h"
#include "report/export_file.h"
#include "statistics/tax/pdf_reports.h"
#include "statistics/tax/wording.h"
#include "statistics/tax/workbook.h"

#include <QDir>
#include <QScopeGuard>

namespace karvon::tax {
namespace {

// Ties a report's flag to the start of its file name and the function that builds its page. The
// table's order is the order in which the files are written.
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

// Lies above the 85 that the vehicles stay under and below the final 100, so progress does not run
// backwards.
constexpr int ZipPercent = 92;

/// The vehicles share the first 85 per cent, and loading one is a fifth of its work.
int LoadedPercent(size_t index, size_t count) {
    // The third of four vehicles has index 2: 2.2 / 4 * 85 = 46.75, shown as 47. The count cannot
    // be zero, as the only call is inside the loop over the vehicles.
    return RoundHalfEven((static_cast<double>(index) + 0.2) / static_cast<double>(count) * 85);
}

QString FailureText(const QString& text, const QString& path, const QString& reason = {}) {
    return Joined({text + " (" + BareFileName(path) + ')', reason}, "\n");
}

/// A failed write in words, such as a full disk and where it is.
QString Reason(const Error& error) {
    const auto* file = dynamic_cast<const FileError*>(&error);
    return file ? FileFailureText(*file) : error.message();
}

/// Throws the system's own reason, which the browser would never tell.
void RequireWritable(const QString& folder) {
    const report::FileAside probe(folder);
}

} // namespace

TTaxReportExporter::TTaxReportExporter(db::Connection& db, const TTaxExportOptions& options, TTaxProgressEvent progress,
                                       StopAsked stop)
    : db_(db), options_(options), progress_(std::move(progress)),
      stop_(std::move(stop)), result_{.outputFolder = WithTrailingSlash(options.outputFolder)} {}

TTaxExportResult TTaxReportExporter::exportReport(db::Connection& db, const TTaxExportOptions& options,
                                                  TTaxProgressEvent progress, StopAsked stop) {
    // Nothing has been touched yet: the message comes back as errorText and, with no files listed,
    // success() is false.
    if (const std::optional<Problem> problem = CheckOptions(options))
        return {.errorText = problem->message};
    TTaxReportExporter run(db, options, std::move(progress), std::move(stop));
    // Tested before any vehicle is read, so that an unusable folder ends the export at once
    // instead of coming back as a warning for each file.
    RequireWritable(run.result_.outputFolder);
    if (options.makeZip) {
        const QString folder = NewTempFolder(PackFolderPrefix);
        // Removes the single files on leaving this block, even through an exception, so packing
        // has to happen inside it.
        const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        run.exportVehicles(WithTrailingSlash(folder));
        if (!run.stopAsked())
            run.zipFiles();
    } else {
        run.exportVehicles(run.result_.outputFolder);
    }
    // A stopped run returns a fresh result with only the folder and the flag; the files and
    // warnings gathered so far are not passed on.
    if (run.stopAsked())
        return {.outputFolder = run.result_.outputFolder, .stopped = true};
    if (run.result_.errorText.isEmpty())
        run.doProgress(lng::Dialogs("Done"), 100);
    return run.result_;
}

void TTaxReportExporter::exportVehicles(const QString& folder) {
    // A missing browser costs only the PDFs: one warning is given for the whole run and workbooks
    // are still written.
    const bool makePdf = options_.makePdf && !FindBrowser().isEmpty();
    if (options_.makePdf && !makePdf)
        result_.warnings << lng::Dialogs("dlgTaxPdfEngineMissing").format("PDF");
    doProgress(lng::Dialogs("dlgTaxProgressPrepare"), 0);

    const size_t count = options_.vehicleIds.size();
    for (size_t index = 0; index < count && !stopAsked(); ++index) {
        const std::optional<TTaxVehicleDataset> data = db::Read(db_, LoadDataset, options_.vehicleIds[index], options_);
        // A vehicle that no longer exists is passed over without a warning.
        if (!data)
            continue;
        doProgress(lng::Dialogs("dlgTaxProgressVehicle").format(data->info.name, index + 1, count),
                   LoadedPercent(index, count));
        if (!data->info.applicable(options_.reports))
            continue;
        // Asked for once per vehicle, because each call reserves a name; the PDFs and the workbook
        // then share it.
        const QString nameEnd = uniqueVehiclePart(data->info) + '_' + FileNamePart(options_.periodLabel);
        if (makePdf)
            writePdfReports(*data, folder, nameEnd);
        if (options_.makeXlsx && !stopAsked())
            writeWorkbook(*data, folder + PackNameStart + nameEnd + ".xlsx");
        addDataWarnings(*data);
    }
}

/// Letter case does not count, since it does not on the computer that the pack may be opened on.
QString TTaxReportExporter::uniqueVehiclePart(const TTaxVehicleInfo& vehicle) {
    QString part = FileNamePart(vehicle.plate.isEmpty() ? vehicle.name : vehicle.plate);
    // After "Van", a vehicle "van" with id 7 becomes "van_7". The id is added again while the
    // result is still taken, and as each round makes the part longer, the loop ends.
    while (usedVehicleParts_.contains(part, Qt::CaseInsensitive))
        part += '_' + QString::number(vehicle.id);
    usedVehicleParts_ << part;
    return part;
}

void TTaxReportExporter::writePdfReports(const TTaxVehicleDataset& data, const QString& folder,
                                         const QString& nameEnd) {
    for (const PdfReport& pdf : PdfReports) {
        if (!data.info.applicable(options_.reports).testFlag(pdf.report))
            continue;
        if (stopAsked())
            return;
        const QString path = folder + pdf.nameStart + nameEnd + ".pdf";
        // False means either a failure or a stop, so only a failure without a stop becomes a
        // warning.
        if (StringsToPdf(pdf.buildHtml(data, options_), path, {}, stop_))
            result_.files << path;
        else if (!stopAsked())
            result_.warnings << FailureText(lng::Dialogs("CantExportPDF"), path);
    }
}

void TTaxReportExporter::writeWorkbook(const TTaxVehicleDataset& data, const QString& path) {
    try {
        // The path is listed only once the workbook is written. An Error becomes a warning; any
        // other exception leaves the export.
        WriteWorkbook(data, options_, path);
        result_.files << path;
    } catch (const Error& error) {
        result_.warnings << FailureText(lng::Dialogs("CantCreateXLSFile"), path, Reason(error));
    }
}

void TTaxReportExporter::addDataWarnings(const TTaxVehicleDataset& data) {
    constexpr TextKey Recalculated = lng::Dialogs(
        "dlgTaxWarnTravelRecalc",
        "%s: U %d jízd se uložená celková náhrada lišila od přepočtu (v sestavě byl použit přepočet ze složek).");
    // A warning is given only along with the report whose figures it concerns.
    const TaxReports reports = data.info.applicable(options_.reports);
    if (reports.testFlag(TaxReportFuel) && data.foreignVatCount > 0)
        result_.warnings << lng::Dialogs("dlgTaxPreflightForeignVat").format(data.info.name, data.foreignVatCount);
    if (reports.testFlag(TaxReportTravel) && data.allowanceMismatchCount > 0)
        result_.warnings << Recalculated.format(data.info.name, data.allowanceMismatchCount);
}

void TTaxReportExporter::zipFiles() {
    // Without files there is no archive and no errorText; success() is false, and the warnings
    // tell why.
    if (result_.files.isEmpty())
        return;
    doProgress(lng::Dialogs("dlgTaxProgressZip"), ZipPercent);
    // The time, down to the second, lets a later pack of the same period keep the earlier one.
    const QString archive = result_.outputFolder + PackNameStart + FileNamePart(options_.periodLabel) +
                            Now().toString("_yyyyMMdd_HHmmss") + ".zip";
    std::vector<ZipEntry> entries;
    // Entries carry bare names and so lie side by side in the archive, which is why the vehicle
    // parts must be unique.
    for (const QString& file : std::as_const(result_.files))
        entries.push_back({file, BareFileName(file)});
    try {
        if (!WriteZip(
                archive, entries, [this](double) { doProgress(lng::Dialogs("dlgTaxProgressZip"), ZipPercent); },
                stop_)) {
            result_.stopped = true;
            return;
        }
        result_.zipFile = archive;
        // The single files are about to vanish with the temporary folder, so their paths must not
        // stay in the result.
        result_.files = {archive};
    } catch (const Error& error) {
        // Replaces the whole result, which also drops the paths into the temporary folder and
        // makes success() false.
        result_ = {.errorText = FailureText(lng::Dialogs("CantCreateFile"), archive, Reason(error))};
    }
}

bool TTaxReportExporter::stopAsked() {
    // Once a stop is seen it is kept, and stop_ is not asked again, so a run cannot resume
    // halfway.
    if (!result_.stopped)
        result_.stopped = IsStopAsked(stop_);
    return result_.stopped;
}

void TTaxReportExporter::doProgress(const QString& text, int percent) const {
    if (progress_)
        progress_(text, percent);
}

QString FileNamePart(const QString& text) {
    // Trims before replacing, so outer blanks leave no underscores: " AB 12 " gives "AB_12".
    // Emptiness is checked last, since removing the brackets may leave nothing.
    const QString part = SafeFileName(text.trimmed()).replace(u' ', u'_').remove(u'[').remove(u']');
    return part.isEmpty() ? "NA" : part;
}

Problem ResultMessage(const TTaxExportResult& result) {
    // join() puts bullets only between the warnings, so the first one is added by hand.
    const QString warnings = result.warnings.isEmpty() ? QString() : "• " + result.warnings.join("\n• ");
    // A stopped export is told here too, since success() is false for it.
    if (!result.success())
        return {Joined({lng::Dialogs("dlgTaxExportFailed"), result.errorText, warnings}, "\n"), {}, Severity::Error};
    const QString place = result.zipFile.isEmpty() ? result.outputFolder : result.zipFile;
    const QString success = lng::Dialogs("dlgTaxExportSuccess").format(result.files.size(), place);
    if (warnings.isEmpty())
        return {success, {}, Severity::Information};
    return {success + "\n\n" + lng::Dialogs("dlgTaxExportPartialWarn").format(warnings), {}, Severity::Warning};
}

} // namespace karvon::tax
