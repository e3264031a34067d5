#include "foundation/common/pdf.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace karvon {
namespace {

/// Ten years of trips make hundreds of pages, so only a browser that hangs should hit this.
constexpr std::chrono::minutes BrowserTimeout{5};
/// The parts of a long page print side by side; more browsers would only take each other's turns on a small machine.
constexpr int BrowsersAtOnce = 3;

QStringList BrowserArguments(const QString& htmlFile, const QString& output, const QString& profile) {
    QStringList arguments{"--headless=new",
                          "--disable-gpu",
                          "--no-pdf-header-footer",
                          "--user-data-dir=" + profile,
                          "--no-first-run",
                          "--disable-extensions",
                          "--disable-background-networking",
                          "--disable-component-update",
                          "--password-store=basic"};
    // The browser refuses to start its sandbox as root.
    if (geteuid() == 0)
        arguments << "--no-sandbox";
    const QUrl page = QUrl::fromLocalFile(QFileInfo(htmlFile).absoluteFilePath());
    return arguments << "--print-to-pdf=" + output << page.toString(QUrl::FullyEncoded);
}

/// Has `write` make a file beside `pdfFile`, which takes its place only when it is a whole PDF and the job was not
/// stopped meanwhile.
bool WriteInPlaceOf(const QString& pdfFile, const std::function<void(const QString& output)>& write,
                    const StopAsked& stop) {
    const QDir folder = QFileInfo(pdfFile).absoluteDir();
    EnsureFolder(folder.path());
    const QString output = AsidePathIn(folder.path()) + ".pdf";
    const auto removeOutput = qScopeGuard([&] { QFile::remove(output); });
    write(output);
    if (IsStopAsked(stop))
        return false;
    if (!IsCompletePdf(output)) {
        ThrowWhenUnwritable(folder.path());
        return false;
    }
    RenameOver(output, pdfFile);
    return true;
}

/// Says why no PDF came out when the folder that the job worked in is to blame.
void ThrowWhenFolderFailed(const PdfFolder& folder, const StopAsked& stop) {
    if (!IsStopAsked(stop))
        ThrowWhenUnwritable(folder.isValid() ? folder.path() : QDir::tempPath());
}

/// The browser keeps temporary files of its own, which it leaves behind when it is ended; they go into `folder`,
/// which is removed after it. Its helpers name `profile` in their arguments, which tells them from those of the
/// browsers beside it even once they have left their browser.
ProcessOptions BrowserOptions(const PdfFolder& folder, const StopAsked& stop, const QString& profile) {
    return {.timeout = BrowserTimeout, .environment = {{"TMPDIR", folder.path()}}, .stop = stop, .ownFolder = profile};
}

bool PrintWithBrowser(const QString& browser, const QString& htmlFile, const QString& pdfFile, const StopAsked& stop) {
    const PdfFolder profile;
    const auto print = [&](const QString& output) {
        RunProcess(browser, BrowserArguments(htmlFile, output, profile.path()),
                   BrowserOptions(profile, stop, profile.path()));
    };
    const bool printed = profile.isValid() && WriteInPlaceOf(pdfFile, print, stop);
    if (!printed)
        ThrowWhenFolderFailed(profile, stop);
    return printed;
}

QString FindPdfJoiner() {
    return QStandardPaths::findExecutable("pdfunite");
}

/// The pages hold the user's records, so only the user may read them.
void WritePage(const QString& html, const QString& path) {
    WriteNewFile(path, html.toUtf8(), FileAccess::Private);
}

} // namespace

PdfFolder::PdfFolder() {
    if (QDir().mkpath(QDir::tempPath()))
        path_ = NewShortMarkedFolder(QDir::tempPath(), PdfFolderPrefix);
}

PdfFolder::~PdfFolder() {
    if (autoRemove_ && isValid())
        RemoveMarkedFolder(path_, PdfFolderPrefix);
}

QString PdfFolder::filePath(const QString& name) const {
    return path_ + '/' + name;
}

bool IsCompletePdf(const QString& path) {
    constexpr qint64 TrailerSize = 32;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > TrailerSize && file.seek(file.size() - TrailerSize) &&
           file.readAll().contains("%%EOF");
}

QString FindBrowser() {
    for (const char* name :
         {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable", "microsoft-edge", "brave-browser"}) {
        if (const QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    }
    return {};
}

bool HtmlToPdf(const QString& htmlFile, const QString& pdfFile, const FileOpener& openAfter, const StopAsked& stop) {
    if (!QFile::exists(htmlFile))
        return false;
    const QString browser = FindBrowser();
    if (browser.isEmpty()) {
        if (openAfter)
            openAfter(htmlFile);
        return false;
    }
    if (!PrintWithBrowser(browser, htmlFile, pdfFile, stop))
        return false;
    QFile::remove(htmlFile);
    if (openAfter)
        openAfter(pdfFile);
    return true;
}

bool StringsToPdf(const QString& html, const QString& pdfFile, const FileOpener& openAfter, const StopAsked& stop) {
    PdfFolder folder;
    if (!folder.isValid()) {
        ThrowWhenFolderFailed(folder, stop);
        return false;
    }
    const QString page = folder.filePath("export.html");
    WritePage(html, page);

    // Without a browser the user is shown the page itself, which then has to outlive this call.
    folder.setAutoRemove(!openAfter || !FindBrowser().isEmpty());
    return HtmlToPdf(page, pdfFile, openAfter, stop);
}

bool CanPrintPdfInParts() {
    return !FindBrowser().isEmpty() && !FindPdfJoiner().isEmpty();
}

bool PartsToPdf(const QStringList& parts, const QString& pdfFile, const FileOpener& openAfter,
                const StepProgress& progress, const StopAsked& stop) {
    if (parts.size() == 1)
        return StringsToPdf(parts.front(), pdfFile, openAfter, stop);
    const QString browser = FindBrowser();
    const QString joiner = FindPdfJoiner();
    const PdfFolder folder;
    if (browser.isEmpty() || joiner.isEmpty())
        return false;
    if (!folder.isValid()) {
        ThrowWhenFolderFailed(folder, stop);
        return false;
    }
    // Each browser has a profile of its own, so that several print at once.
    std::vector<ProcessRun> runs;
    QStringList printed;
    for (qsizetype part = 0; part < parts.size(); ++part) {
        const QString page = folder.filePath(QString("part%1.html").arg(part));
        const QString profile = folder.filePath(QString("profile%1").arg(part));
        printed << folder.filePath(QString("part%1.pdf").arg(part));
        WritePage(parts[part], page);
        // The browser writes into the file it finds, which keeps its rights.
        CreatePrivateFile(printed.back());
        EnsureFolder(profile, FileAccess::Private);
        runs.push_back({BrowserArguments(page, printed.back(), profile), profile});
    }
    const qsizetype steps = parts.size() + 1;
    RunProcesses(browser, runs, BrowsersAtOnce, BrowserOptions(folder, stop, {}),
                 [&](qsizetype done, qsizetype) { TellProgress(progress, done, steps); });
    if (IsStopAsked(stop))
        return false;
    if (!std::ranges::all_of(printed, IsCompletePdf)) {
        ThrowWhenFolderFailed(folder, stop);
        return false;
    }
    const bool joined = WriteInPlaceOf(
        pdfFile,
        [&](const QString& output) {
            RunProcess(joiner, QStringList(printed) << output, {.timeout = BrowserTimeout, .stop = stop});
        },
        stop);
    TellProgress(progress, steps, steps);
    if (joined && openAfter)
        openAfter(pdfFile);
    return joined;
}

} // namespace karvon
