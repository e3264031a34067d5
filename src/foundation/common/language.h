#pragma once

#include <QString>

namespace karvon {

/// The name of the language file in use, without its extension.
QString CurrentLanguage();
void SetCurrentLanguage(const QString& language);

} // namespace karvon
