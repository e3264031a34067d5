#include "ui/report_commands.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/pdf.h"
#include "report/export_file.h"
#include "report/writers.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>

namespace karvon {
namespace {

using report::Format;

TextKey FailureText(Format format) {
    switch (format) {
    case Format::Csv:
        return lng::Dialogs("CantCreateCSVFile");
    case Format::Html:
        return lng::Dialogs("CantCreateHTMFile");
    case Format::Pdf:
        return lng::Dialogs("CantExportPDF");
    case Format::Xlsx:
        return lng::Dialogs("CantCreateFile");
    case Format::Print:
        break;
    }
    return lng::Dialogs("CantPrintRecords");
}

QString ExportingText() {
    return lng::Dialogs("ExportingData");
}

/// Says that the file is written and shows its folder.
void ShowCsvWritten(QWidget* parent, const QString& path, WaitNotice& notice) {
    notice.close();
    ShowInformation(parent, lng::Dialogs("CSVCreatedSaved"));
    OpenFile(parent, QFileInfo(path).absolutePath());
}

/// Writes a PDF aside and opens it; says why when no PDF came out, unless the user cancelled it. A long page is
/// printed in parts where it can be.
void WritePdf(QWidget* parent, const QString& path, const QStringList& parts, WaitNotice& notice) {
    EnsureFolder(QFileInfo(path).absolutePath());
    notice.offerCancel();
    QString written;
    const bool converted = PartsToPdf(
        parts, path, [&written](const QString& file) { written = file; }, notice.progress(), notice.stopAsked());
    notice.close();
    if (!written.isEmpty())
        OpenFile(parent, written);
    if (converted || notice.cancelled())
        return;
    QStringList lines{FailureText(Format::Pdf)};
    if (FindBrowser().isEmpty())
        lines << lng::Dialogs("PdfNeedsBrowser");
    ShowErrorMessage(parent, lines.join('\n'), lng::Dialogs("Error"));
}

/// Builds the report and writes it to a file, under one notice from the click to the file's opening; reading a few
/// years of records and laying them out takes its time before any file is written.
void Export(QWidget* parent, Format format, const std::function<report::Report()>& build) {
    WaitNotice notice(parent, ExportingText() + "…");
    // A cancel while the report is built stops it before the first part is printed.
    if (format == Format::Pdf)
        notice.offerCancel();
    const report::Report report = build();
    const QString path = report::ExportPath(report.fileName.isEmpty() ? report.title : report.fileName, format);
    switch (format) {
    case Format::Csv:
        report::WriteCsv(report, path);
        return ShowCsvWritten(parent, path, notice);
    case Format::Html:
        report::SaveExportFile(path, report::HtmlContent(report));
        notice.close();
        return OpenFile(parent, path);
    case Format::Pdf:
        return WritePdf(parent, path,
                        CanPrintPdfInParts() ? report::PdfParts(report) : QStringList{report::PdfPage(report)}, notice);
    case Format::Xlsx:
        report::WriteWorkbook(report, path, [&notice](int percent) { notice.setProgress(percent, 100); });
        notice.close();
        return OpenFile(parent, path);
    case Format::Print:
        break;
    }
}

void Deliver(QWidget* parent, Format format, const std::function<report::Report()>& build) {
    if (format != Format::Print)
        return Export(parent, format, build);
    const report::Report report = [&] {
        const WaitCursor wait;
        return build();
    }();
    PrintDocument(
        parent, report.title, report.style.orientation,
        [&](QPagedPaintDevice& printer, const StepProgress& progress) { report::Print(report, printer, progress); });
}

} // namespace

void RunReport(QWidget* parent, Format format, const std::function<report::Report()>& build) {
    RunGuarded(parent, FailureText(format), [&] { Deliver(parent, format, build); });
}

std::optional<int> ChoosePrintColumns(QWidget* parent, const QStringList& choices) {
    if (!IsShiftDown())
        return 0;
    const int standard = static_cast<int>(choices.size());
    const int button =
        Ask(parent, {Message::Kind::Question, lng::Dialogs("ChoosePrintColumns"), lng::Dialogs("PrintOptions"),
                     choices + QStringList{lng::Buttons("Standard"), lng::Buttons("Cancel")}, standard});
    if (button > standard)
        return std::nullopt;
    return button == standard ? 0 : button + 1;
}

void ExportCsv(QWidget* parent, const QString& path, const QByteArray& content) {
    RunGuarded(parent, FailureText(Format::Csv), [&] {
        WaitNotice notice(parent, ExportingText() + "…");
        report::SaveExportFile(path, content);
        ShowCsvWritten(parent, path, notice);
    });
}

void ExportPdf(QWidget* parent, const QString& path, const QString& html) {
    RunGuarded(parent, FailureText(Format::Pdf), [&] {
        WaitNotice notice(parent, ExportingText() + "…");
        WritePdf(parent, path, {html}, notice);
    });
}

void PrintDocument(QWidget* parent, const QString& title, QPageLayout::Orientation orientation,
                   const std::function<void(QPagedPaintDevice&, const StepProgress&)>& draw) {
    RunGuarded(parent, FailureText(Format::Print), [&] {
        QPrinter printer(QPrinter::HighResolution);
        // The dialog makes a file name of it, in which a slash would name a folder that does not exist.
        printer.setDocName(QString(title).replace(u'/', u'-'));
        printer.setPageOrientation(orientation);
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QPrintDialog::PrintPageRange, false);
        if (!RunModal(dialog))
            return;
        // The columns are laid out for this orientation, whatever the dialog was left with.
        printer.setPageOrientation(orientation);
        // A PDF printer writes straight into the file, so it writes aside and takes the file's place only when whole.
        const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
        std::optional<report::FileAside> pdf;
        if (!target.isEmpty()) {
            pdf.emplace(target);
            printer.setOutputFileName(pdf->path());
        }
        WaitNotice notice(parent, lng::Dialogs("PrintingRecords"));
        const auto throwWhenUnwritable = [&] {
            if (pdf)
                ThrowWhenUnwritable(QFileInfo(target).absolutePath());
        };
        try {
            draw(printer, notice.progress());
        } catch (const Error&) {
            // A printer that refuses the job may be a file on a full disk.
            throwWhenUnwritable();
            throw;
        }
        if (!pdf)
            return;
        if (!IsCompletePdf(pdf->path())) {
            throwWhenUnwritable();
            throw WriteError(target, EIO);
        }
        pdf->commit();
    });
}

} // namespace karvon
