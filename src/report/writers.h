#pragma once

// The five writers of a report. Failures throw.

#include "foundation/common/steps.h"
#include "report/report.h"

#include <QByteArray>
#include <QStringList>

class QPagedPaintDevice;

namespace karvon::report {

/// A spreadsheet-friendly file: UTF-8 with its mark, quoted fields, semicolons and CR LF.
QByteArray CsvContent(const std::vector<QStringList>& lines);
/// The captions and the records; no headings and no totals.
QByteArray CsvContent(const Report& report);
/// The same straight into a file, written whole or not at all; its folder is created when missing.
void WriteCsv(const Report& report, const QString& path);

/// A page to read in a browser.
QByteArray HtmlContent(const Report& report);

/// A page laid out for A4, to hand to `StringsToPdf`.
QString PdfPage(const Report& report);

/// About as many records as a browser lays out in a few seconds; its time grows faster than the rows of a page.
int RecordsPerPdfPart();
/// For tests, which print small reports in several parts; returns the count before.
int SetRecordsPerPdfPart(int records);

/// `PdfPage` in parts of about `records` records each, to hand to `PartsToPdf`: the heading opens the first, the
/// totals and the footer close the last, and each has the columns' header. A part ends before a heading once it is
/// full, and anywhere at half as much again.
QStringList PdfParts(const Report& report, int records = RecordsPerPdfPart());

using Progress = std::function<void(int percent)>;
void WriteWorkbook(const Report& report, const QString& path, const Progress& progress = {});

/// Draws the report as one job, telling how many of its rows are drawn; the device must already have the report's
/// orientation.
void Print(const Report& report, QPagedPaintDevice& device, const StepProgress& progress = {});

} // namespace karvon::report
