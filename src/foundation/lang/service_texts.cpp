/*
 * Words the messages about a missing setting and about failed HTTP requests, filling in the key,
 * code or reason that the caller's object carries.
 */
#include "foundation/lang/service_texts.h"

#include "foundation/lang/texts.h"

namespace karvon {

QString MissingSettingText(const Setting<QString>& setting) {
    return lng::Dialogs("dlgServiceSettingMissing").format(setting.key, setting.section);
}

// The kinds with a text of their own are tested before the reason, so an empty reason does not
// turn a cancelled request into a failed connection.
QString HttpErrorText(const HttpFailure& failure) {
    if (failure.kind == HttpFailure::Kind::InvalidUrl)
        return lng::Dialogs("dlgLicErrInvalidServerUrl");
    if (failure.kind == HttpFailure::Kind::TooLarge)
        return lng::Dialogs("dlgHttpTooLarge").format(failure.code);
    if (failure.kind == HttpFailure::Kind::Cancelled)
        return lng::Dialogs("dlgHttpCancelled");
    if (failure.reason.isEmpty())
        return lng::Dialogs("dlgLicErrConnectionFailed");
    return lng::Dialogs("dlgLicErrServerComm").format(failure.code, failure.reason);
}

QString HttpStatusText(int status) {
    return FormatText("HTTP %d", status);
}

} // namespace karvon
