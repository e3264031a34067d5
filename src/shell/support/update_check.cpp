/*
 * Asks the product's site for its manifest and decides whether it names a later release than this
 * one. The waiting check and the background check share ManifestRequest and ReadManifest, so the
 * same reply gives both the same result. Where ReadManifest returns just an error, the state stays
 * at its default, Failed.
 */
#include "shell/support/update_check.h"

#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "foundation/lang/texts.h"
#include "shell/support/product_site.h"
#include "shell/support/release.h"

namespace karvon {
namespace {

using State = TAktualizaceInfo::State;

/// "yyyy-mm-dd" with any separators; invalid for a day that no release can have.
QDate ParseIsoDate(const QString& text) {
    // "2026-12-15" is cut into 2026, 12 and 15. A part that is not a number becomes 0, which makes
    // the date invalid.
    const QDate date(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    return text.size() >= 10 && date.year() > 2000 ? date : QDate();
}

bool IsNewer(const QString& version, QDate released) {
    // The date decides only within the same main version: against 2027 of 2026-12-15, version 2028
    // is newer whatever its date, and 2027 is newer from 2026-12-16 on.
    return version.toInt() > MainVersion ||
           (version == QString::number(MainVersion) && released > ParseIsoDate(ReleaseDate));
}

HttpRequest ManifestRequest() {
    return SiteRequest(ServiceUrl(settings::ProductSite, "/updates/verze.json"));
}

TAktualizaceInfo ReadManifest(const HttpReply& reply) {
    if (reply.failure && reply.failure->kind == HttpFailure::Kind::Cancelled)
        return {.state = State::Cancelled};
    const SiteAnswer manifest = ReadSiteAnswer(reply);
    if (!manifest.error.isEmpty())
        return {.error = manifest.error};
    const auto text = [&](const char* key) { return manifest.members[key].toString().trimmed(); };
    const QString version = text("hlavni_verze");
    const QDate released = ParseIsoDate(text("datum_vydani"));
    // The comparison needs both values, so a manifest lacking either is a failure and not a sign
    // of being up to date.
    if (version.isEmpty() || !released.isValid())
        return {.error = lng::Dialogs("dlgLicErrServerMissingData")};
    const QString url = text("url");
    return {.state = IsNewer(version, released) ? State::Available : State::UpToDate,
            .version = version,
            .releaseDate = released,
            .downloadUrl = IsWebUrl(url) ? url : ServiceUrl(settings::ProductSite)};
}

} // namespace

TAktualizaceInfo CheckForUpdate() {
    return ReadManifest(SendHttp(ManifestRequest()));
}

void CheckForUpdateInBackground(QObject* owner, const std::function<void(const TAktualizaceInfo&)>& done) {
    // The handler holds a copy of done, as the caller's object may be gone when the reply comes.
    SendHttpInBackground(ManifestRequest(), owner, [done](const HttpReply& reply) { done(ReadManifest(reply)); });
}

} // namespace karvon
