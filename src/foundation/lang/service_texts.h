#pragma once

#include "foundation/common/http.h"
#include "foundation/common/settings/setting.h"

namespace karvon {

/// Tells the user which key of `karvon.ini` a command needs.
QString MissingSettingText(const Setting<QString>& setting);

QString HttpErrorText(const HttpFailure& failure);

/// "HTTP 404".
QString HttpStatusText(int status);

} // namespace karvon
