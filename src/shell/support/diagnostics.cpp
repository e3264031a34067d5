/*
 * Gathers plain text about the installation: system, screen, settings and the state of the
 * database. BuildDiagnostics needs no connection, while DiagnosticSummary takes one and reads the
 * schema version through a helper that swallows database errors.
 */
#include "shell/support/diagnostics.h"

#include "foundation/common/formats.h"
#include "foundation/common/pdf.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "foundation/db/upgrade.h"
#include "foundation/lang/texts.h"
#include "shell/startup/language.h"
#include "shell/startup/options.h"
#include "shell/support/release.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace karvon {
namespace {

QString TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

QString DisplayLine() {
    constexpr double standardDpi = 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt gives the size in device-independent pixels, so the ratio is multiplied back in: 1536x864
    // at a ratio of 1.25 is reported as 1920x1080. The DPI below is scaled alike, so 96 becomes
    // 120, which is 125 % of the standard.
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    const int dpi = RoundHalfEven(screen->logicalDotsPerInch() * screen->devicePixelRatio());
    return FormatText("Displej: %dx%d | %d DPI (%d %%)", pixels.width(), pixels.height(), dpi,
                      RoundHalfEven(dpi * 100 / standardDpi));
}

QString PdfEngine() {
    const QString browser = FindBrowser();
    if (browser.isEmpty())
        return "Nenalezen";
    // Only the file name is reported, without its folders. The Snap mark has to come from the full
    // path, since the name alone does not show it.
    return QFileInfo(browser).fileName() + (browser.contains("/snap/") ? " (Snap)" : "");
}

db::SchemaVersion StoredSchemaVersion(db::Connection& db) {
    try {
        // A missing version and a database error both end as the default SchemaVersion, so the
        // summary can still be put together.
        return db::Read(db, db::ReadSchemaVersion).value_or(db::SchemaVersion());
    } catch (const db::DatabaseError&) {
        return {};
    }
}

} // namespace

QString SystemDescription() {
    // WordSize is that of the program's build, so a 32-bit build shows 32 even beside a 64-bit
    // processor.
    return FormatText("%s (%s, %d-bit)", QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(),
                      int{QSysInfo::WordSize});
}

QString BuildDiagnostics() {
    const QStringList lines{
        "Aplikace: " + ReleaseText(),
        FormatText("OS: %s (%d-bit) - %s %s", QSysInfo::prettyProductName(), int{QSysInfo::WordSize},
                   QSysInfo::kernelType(), QSysInfo::kernelVersion()),
        DisplayLine(),
        "PDF engine: " + PdfEngine(),
        "Jazyk: " + CurrentLanguage() + " | Jednotky: " + ConsumptionUnitLabel(),
        "Sitova DB: False | Platce DPH: " + TrueOrFalse(VatPayer()),
    };
    // join puts CR LF only between the lines, so the last one is added here. The support form
    // appends its own lines directly after it.
    return lines.join("\r\n") + "\r\n";
}

QString DiagnosticSummary(db::Connection& db, qsizetype vehicleCount) {
    const db::SchemaVersion version = StoredSchemaVersion(db);
    return FormatText(
        "DB pripojena: %s | Verze DB: %d.%d | Vozidel: %d\r\nWebLng: %s | Charset: %s | Mena: %s | Flash: %s",
        TrueOrFalse(db.isOpen()), version.major, version.minor, vehicleCount, WebLanguage(), ExportCharset(),
        CurrencySymbol(), TrueOrFalse(PortableMode()));
}

} // namespace karvon
