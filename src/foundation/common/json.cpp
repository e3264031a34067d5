/*
 * Parses with QJsonDocument and tells malformed text, which yields the parser's message, from
 * well-formed JSON that is no object, which yields neither.
 */
#include "foundation/common/json.h"

#include <QJsonDocument>

namespace karvon {

ParsedJson ParseJsonObject(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return {.syntaxError = error.errorString()};
    return document.isObject() ? ParsedJson{.object = document.object()} : ParsedJson{};
}

} // namespace karvon
