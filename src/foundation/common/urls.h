#pragma once

#include "foundation/common/settings/setting.h"

namespace karvon {

/// The address of a setting followed by the path; empty while the setting is. A bare host name means HTTPS.
QString ServiceUrl(const Setting<QString>& service, const QString& path = {});

/// Whether this is an http or https address. Nothing else that a server names may be fetched or opened.
bool IsWebUrl(const QString& url);

/// Percent-encodes every UTF-8 byte except letters, digits and "-._~".
QString UrlEncode(const QString& text);

/// As `UrlEncode`, with "+" for a blank.
QString UrlEncodeForm(const QString& text);

} // namespace karvon
