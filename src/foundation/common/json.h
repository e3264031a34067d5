#pragma once

#include <QJsonObject>

#include <optional>

namespace karvon {

struct ParsedJson {
    /// Nothing when the text is no JSON, or holds something other than an object.
    std::optional<QJsonObject> object;
    /// The parser's message; empty for well-formed JSON.
    QString syntaxError;
};

/// Reads UTF-8 text, with or without a byte-order mark, that should hold one object.
ParsedJson ParseJsonObject(const QByteArray& text);

} // namespace karvon
