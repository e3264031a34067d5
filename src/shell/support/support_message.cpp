/*
 * Checks a support message, posts it as a web form and turns the reply into an outcome that the
 * form can act on. SendSupportMessage does not check the message itself, so its caller runs
 * CheckSupportMessage first.
 */
#include "shell/support/support_message.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "foundation/common/version.h"
#include "foundation/lang/service_texts.h"
#include "foundation/lang/texts.h"
#include "shell/support/product_site.h"

namespace karvon {
namespace {

using State = SupportOutcome::State;

constexpr int MinMessageLength = 5;

QString ContactFormUrl() {
    // An address set for the contact form wins over the one on the product's site. An empty result
    // is reported by SendSupportMessage as a missing setting.
    const QString own = ServiceUrl(settings::ContactFormUrl);
    return own.isEmpty() ? ServiceUrl(settings::ProductSite, "/api_kontakt.php") : own;
}

QByteArray FormOf(const SupportMessage& message) {
    const std::pair<QString, QString> fields[]{
        {"akce", "kontakt"},       {"klic", settings::ContactFormKey.get()},
        {"email", message.email},  {"predmet", message.subject},
        {"zprava", message.text},  {"diag", message.diagnostics},
        {"verze", ProductVersion}, {"jazyk", CurrentLanguage()},
    };
    QStringList pairs;
    // Each value is encoded before the joining, or an & or = typed in the message would read as
    // the start of another field.
    for (const auto& [name, value] : fields)
        pairs << name + '=' + UrlEncodeForm(value);
    return pairs.join('&').toLatin1();
}

} // namespace

bool IsValidEmail(const QString& text) {
    const QString address = text.trimmed();
    const qsizetype at = address.indexOf('@');
    const qsizetype dot = address.lastIndexOf('.');
    return at > 0 && address.count('@') == 1 && !address.contains(' ') && dot >= at + 2 && dot < address.size() - 1;
}

std::optional<Problem> CheckSupportMessage(const SupportMessage& message) {
    // The second value is the name the support form gives to its field, so the two have to be
    // renamed together.
    if (!IsValidEmail(message.email))
        return Problem{lng::Dialogs("dlgLicErrEnterValidEmail"), "edEmail"};
    if (TextLength(message.text) < MinMessageLength)
        return Problem{lng::Dialogs("dlgContactErrEmptyMessage"), "moZprava"};
    return std::nullopt;
}

SupportOutcome SendSupportMessage(const SupportMessage& message) {
    const QString url = ContactFormUrl();
    if (url.isEmpty())
        return {State::NotDelivered, MissingSettingText(settings::ProductSite)};
    const HttpReply reply = SendHttp(SiteRequest(url, FormOf(message)));
    if (reply.cancelled())
        return {State::Cancelled, {}};
    const SiteAnswer answer = ReadSiteAnswer(reply);
    // An unusable answer counts as refused, since something did arrive. Only a failed transfer is
    // NotDelivered, for which the form offers to copy the text.
    if (!answer.error.isEmpty())
        return {reply.failure ? State::NotDelivered : State::Refused, answer.error};

    const QString text = answer.members["zprava"].toString().trimmed();
    // A missing ok, or one that is not a boolean, reads as false, so only a clear yes counts as
    // accepted.
    if (answer.members["ok"].toBool())
        return {State::Accepted, text.isEmpty() ? lng::Dialogs("dlgContactSuccess").text() : text};
    return {State::Refused, text.isEmpty() ? lng::Dialogs("dlgLicErrServerInvalidResponse").text() : text};
}

} // namespace karvon
