/*
 * Asks the web service whether newer rates exist and fetches them. CheckRatesManifest answers
 * through a callback, while DownloadRates returns the result itself; both turn the reply into
 * content or an error text by ContentOf. The manifest is a JSON object with its entries under
 * country codes.
 */
#include "trips/rates/rate_update.h"

#include "foundation/common/json.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "foundation/lang/service_texts.h"
#include "trips/rates/rate_json.h"

namespace karvon {
namespace {

using State = RatesUpdate::State;

RatesDownload ContentOf(const HttpReply& reply) {
    // A cancelled wait also arrives as a failure; the flag tells the two apart.
    if (reply.failure)
        return {.error = HttpErrorText(*reply.failure), .cancelled = reply.cancelled()};
    if (reply.status != HttpOk)
        return {.error = HttpStatusText(reply.status)};
    return {.content = reply.body};
}

RatesUpdate ReadManifest(const RatesDownload& download, Jurisdiction country, QDate current) {
    if (!download.error.isEmpty())
        return {.error = download.error};
    const ParsedJson manifest = ParseJsonObject(download.content);
    if (!manifest.object)
        return {.error = manifest.syntaxError.isEmpty() ? "Neplatný formát manifestu." : manifest.syntaxError};

    const QJsonValue entry = manifest.object->value(JurisdictionCode(country));
    if (!entry.isObject())
        return {.state = State::UpToDate};
    const std::optional<QDate> validFrom = TryParseIsoDate(entry["platnost_od"].toString());
    if (!validFrom)
        return {};
    const QString url = entry["url"].toString().trimmed();
    // Equal days are no news: with 2026-10-01 on both sides the set is up to date, with 2027-01-01
    // in the manifest newer rates are available.
    return {.state = current < *validFrom ? State::Available : State::UpToDate,
            .validFrom = *validFrom,
            .description = entry["popis"].toString(),
            .url = IsWebUrl(url) ? url : QString()};
}

} // namespace

bool RatesUpdate::isRatesFile() const {
    return url.endsWith(".json", Qt::CaseInsensitive);
}

void CheckRatesManifest(Jurisdiction country, QDate current, QObject* owner,
                        const std::function<void(const RatesUpdate&)>& done) {
    const QString url = ServiceUrl(settings::RatesService, "/updates/sazby/sazby_manifest.json");
    // With no service address, done runs before this function returns.
    if (url.isEmpty())
        return done({.state = State::NoService, .error = MissingSettingText(settings::RatesService)});
    // Captures by value, because the caller's arguments may be gone when the reply comes.
    SendHttpInBackground({.url = url}, owner,
                         [=](const HttpReply& reply) { done(ReadManifest(ContentOf(reply), country, current)); });
}

RatesDownload DownloadRates(const QString& url) {
    return ContentOf(SendHttp({.url = url}));
}

} // namespace karvon
