#include "ui/report_commands.h"

#include "foundation/common/files.h"
#include "foundation/common/pdf.h"
#include "report/export_file.h"
#include "report/writers.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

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

void ExportWorkbook(QWidget* parent, const QString& path, const report::Report& report) {
    {
        WaitNotice notice(parent, ExportingText() + "…");
        report::WriteWorkbook(report, path, [&notice](int percent) { notice.setProgress(percent, 100); });
    }
    OpenFile(path);
}

void Deliver(QWidget* parent, Format format, const report::Report& report) {
    const QString path = report::ExportPath(report.fileName.isEmpty() ? report.title : report.fileName, format);
    switch (format) {
    case Format::Csv:
        return ExportCsv(parent, path, report::CsvContent(report));
    case Format::Html:
        report::SaveExportFile(path, report::HtmlContent(report));
        if (!OpenFile(path))
            ShowErrorMessage(parent, lng::Dialogs("CantOpenFile").text() + ": " + path);
        return;
    case Format::Pdf:
        return ExportPdf(parent, path, report::PdfPage(report));
    case Format::Xlsx:
        return ExportWorkbook(parent, path, report);
    case Format::Print:
        return PrintDocument(parent, report.title, report.style.orientation,
                             [&](QPagedPaintDevice& printer) { report::Print(report, printer); });
    }
}

} // namespace

void RunReport(QWidget* parent, Format format, const std::function<report::Report()>& build) {
    RunGuarded(parent, FailureText(format), [&] { Deliver(parent, format, build()); });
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
        report::SaveExportFile(path, content);
        ShowInformation(parent, lng::Dialogs("CSVCreatedSaved"));
        OpenFile(QFileInfo(path).absolutePath());
    });
}

void ExportPdf(QWidget* parent, const QString& path, const QString& html) {
    const auto convert = [&] {
        const WaitNotice notice(parent, ExportingText() + "…");
        EnsureFolder(QFileInfo(path).absolutePath());
        return StringsToPdf(html, path, OpenFile);
    };
    RunGuarded(parent, FailureText(Format::Pdf), [&] {
        if (convert())
            return;
        QStringList lines{FailureText(Format::Pdf)};
        if (FindBrowser().isEmpty())
            lines << lng::Dialogs("PdfNeedsBrowser");
        ShowErrorMessage(parent, lines.join('\n'), lng::Dialogs("Error"));
    });
}

void PrintDocument(QWidget* parent, const QString& title, QPageLayout::Orientation orientation,
                   const std::function<void(QPagedPaintDevice&)>& draw) {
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
        const WaitCursor wait;
        draw(printer);
    });
}

} // namespace karvon
