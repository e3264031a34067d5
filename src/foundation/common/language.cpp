/*
 * Keeps one language name for the whole process, "english" until another is set.
 */
#include "foundation/common/language.h"

namespace karvon {
namespace {

QString currentLanguage = QStringLiteral("english");

} // namespace

QString CurrentLanguage() {
    return currentLanguage;
}

void SetCurrentLanguage(const QString& language) {
    currentLanguage = language;
}

} // namespace karvon
