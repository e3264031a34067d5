#pragma once

// The export and print commands, from the user's click to the opened file. Each reports its own failures.

#include "foundation/common/steps.h"
#include "report/report.h"

#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace karvon {

/// Writes the report that `build` describes to the export folder and opens it, or asks for a printer and prints it.
void RunReport(QWidget* parent, report::Format format, const std::function<report::Report()>& build);

/// With Shift held, lets the user pick one of these sets of columns for a printout. Returns 0 for the standard set,
/// n for the nth of `choices`, and nothing when cancelled.
std::optional<int> ChoosePrintColumns(QWidget* parent, const QStringList& choices);

// The same steps for documents that are not lists.

void ExportCsv(QWidget* parent, const QString& path, const QByteArray& content);
void ExportPdf(QWidget* parent, const QString& path, const QString& html);
/// Asks for a printer, then draws under a notice that shows how far `draw` has come.
void PrintDocument(QWidget* parent, const QString& title, QPageLayout::Orientation orientation,
                   const std::function<void(QPagedPaintDevice&, const StepProgress&)>& draw);

} // namespace karvon
