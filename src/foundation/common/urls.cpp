/*
 * Builds service addresses from settings, tells web addresses from others and encodes text for use
 * in them.
 */
#include "foundation/common/urls.h"

#include <QUrl>

namespace karvon {

QString ServiceUrl(const Setting<QString>& service, const QString& path) {
    QString base = service.get().trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains("://"))
        base.prepend("https://");
    while (!path.isEmpty() && base.endsWith('/'))
        base.chop(1);
    return base + path;
}

bool IsWebUrl(const QString& url) {
    const QUrl parsed(url);
    return parsed.isValid() && !parsed.host().isEmpty() && (parsed.scheme() == "http" || parsed.scheme() == "https");
}

QString UrlEncode(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString UrlEncodeForm(const QString& text) {
    // A real plus sign is already "%2B" at this point, so it cannot be confused with a blank.
    return UrlEncode(text).replace("%20", "+");
}

} // namespace karvon
