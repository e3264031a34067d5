#include "foundation/common/pdf.h"

#include "foundation/common/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <cstdio>
#include <unistd.h>

namespace karvon {
namespace {

/// Ten years of trips make hundreds of pages, so only a browser that hangs should hit this.
constexpr std::chrono::minutes BrowserTimeout{5};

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

/// On a full disk the browser leaves a cut file and still exits normally.
bool IsCompletePdf(const QString& path) {
    constexpr qint64 TrailerSize = 32;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > TrailerSize && file.seek(file.size() - TrailerSize) &&
           file.readAll().contains("%%EOF");
}

bool PrintWithBrowser(const QString& browser, const QString& htmlFile, const QString& pdfFile) {
    const QDir folder = QFileInfo(pdfFile).absoluteDir();
    const QTemporaryDir profile;
    if (!folder.mkpath(".") || !profile.isValid())
        return false;

    const QString output = folder.filePath("kv_tmp_" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".pdf");
    const auto removeOutput = qScopeGuard([&] { QFile::remove(output); });
    RunProcess(browser, BrowserArguments(htmlFile, output, profile.path()), {.timeout = BrowserTimeout});
    return IsCompletePdf(output) && std::rename(QFile::encodeName(output), QFile::encodeName(pdfFile)) == 0;
}

} // namespace

QString FindBrowser() {
    for (const char* name :
         {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable", "microsoft-edge", "brave-browser"}) {
        if (const QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    }
    return {};
}

bool HtmlToPdf(const QString& htmlFile, const QString& pdfFile, const FileOpener& openAfter) {
    if (!QFile::exists(htmlFile))
        return false;
    const QString browser = FindBrowser();
    if (browser.isEmpty()) {
        if (openAfter)
            openAfter(htmlFile);
        return false;
    }
    if (!PrintWithBrowser(browser, htmlFile, pdfFile))
        return false;
    QFile::remove(htmlFile);
    if (openAfter)
        openAfter(pdfFile);
    return true;
}

bool StringsToPdf(const QString& html, const QString& pdfFile, const FileOpener& openAfter) {
    QTemporaryDir folder;
    QFile page(folder.filePath("export.html"));
    const QByteArray bytes = html.toUtf8();
    if (!folder.isValid() || !page.open(QIODevice::WriteOnly) || page.write(bytes) != bytes.size() || !page.flush())
        return false;
    page.close();

    // Without a browser the user is shown the page itself, which then has to outlive this call.
    folder.setAutoRemove(!openAfter || !FindBrowser().isEmpty());
    return HtmlToPdf(page.fileName(), pdfFile, openAfter);
}

} // namespace karvon
