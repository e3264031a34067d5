#pragma once

#include "support/scripted_user.h"

#include <QPrintDialog>
#include <QPrinter>

namespace karvon::test {

/// Confirms the next print dialog with an A4 PDF file in place of a printer.
inline void WillPrintTo(ScriptedUser& user, const QString& pdfFile) {
    user.willUse<QPrintDialog>([pdfFile](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdfFile);
        dialog.printer()->setPageSize(QPageSize(QPageSize::A4));
        dialog.done(QDialog::Accepted);
    });
}

} // namespace karvon::test
