#pragma once

#include "foundation/common/steps.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace karvon {

/// Shows a file in its default program. The conversions below open nothing without one.
using FileOpener = std::function<void(const QString& path)>;

/// A private folder of this run in the temporary folder, in which a PDF is printed, marked as this run's so that the
/// start after a kill removes it. Its name stays short: the browser puts its sockets there, whose paths must.
class PdfFolder {
public:
    PdfFolder();
    ~PdfFolder();
    Q_DISABLE_COPY_MOVE(PdfFolder)

    bool isValid() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }
    QString filePath(const QString& name) const;
    /// Whether the folder goes with this object; it does unless told otherwise.
    void setAutoRemove(bool remove) { autoRemove_ = remove; }

private:
    QString path_;
    bool autoRemove_ = true;
};

/// Whether the file ends as a PDF does: on a full disk a writer may leave a cut file and still report success.
bool IsCompletePdf(const QString& path);

/// The full path of a Chromium-family browser on PATH, or an empty text.
QString FindBrowser();

/// Has the browser print a page to `pdfFile`, whose folder is created when missing. On success the
/// page is deleted and the PDF opened; without a browser the page itself is opened. A failure, or a
/// print that `stop` ends, leaves no new file and an older `pdfFile` as it was. Throws `WriteError` when the
/// PDF's folder or the temporary folder took no more.
bool HtmlToPdf(const QString& htmlFile, const QString& pdfFile, const FileOpener& openAfter = {},
               const StopAsked& stop = {});

/// `HtmlToPdf` for a page held in memory.
bool StringsToPdf(const QString& html, const QString& pdfFile, const FileOpener& openAfter = {},
                  const StopAsked& stop = {});

/// Whether `PartsToPdf` can work here: it needs the browser and poppler's pdfunite on PATH.
bool CanPrintPdfInParts();

/// `StringsToPdf` for a long page given in parts: the browser prints each part on pages of its own, and the pages
/// are joined into `pdfFile` in their order. `progress` counts the parts printed and the joining. Once `stop` says so,
/// the browsers still printing are ended and no further part is started. A failure or a stop leaves no new file and
/// an older `pdfFile` as it was.
bool PartsToPdf(const QStringList& parts, const QString& pdfFile, const FileOpener& openAfter = {},
                const StepProgress& progress = {}, const StopAsked& stop = {});

} // namespace karvon
