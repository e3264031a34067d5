/*
 * Makes the requests to the product's site and turns each reply into either a JSON object or one
 * error text, which callers test first.
 */
#include "shell/support/product_site.h"

#include "foundation/common/json.h"
#include "foundation/lang/service_texts.h"
#include "foundation/lang/texts.h"

namespace karvon {

HttpRequest SiteRequest(const QString& url, const QByteArray& form) {
    return {.url = url, .form = form, .timeout = std::chrono::seconds(10), .confidential = !form.isEmpty()};
}

SiteAnswer ReadSiteAnswer(const HttpReply& reply) {
    // A failed transfer is named before the body is looked at, or its blank body would be reported
    // as an empty answer.
    if (reply.failure)
        return {.error = HttpErrorText(*reply.failure)};
    if (reply.body.trimmed().isEmpty())
        return {.error = lng::Dialogs("dlgLicErrServerEmptyResponse")};
    if (const std::optional<QJsonObject> object = ParseJsonObject(reply.body).object)
        return {.members = *object};
    return {.error = lng::Dialogs("dlgLicErrServerInvalidResponse")};
}

} // namespace karvon
