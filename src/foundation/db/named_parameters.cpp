/*
 * Rewrites named parameters as positional ones and lists their names in the order of the marks, a
 * repeated name once for each use.
 */
#include "foundation/db/named_parameters.h"

#include <QRegularExpression>

namespace karvon::db {

PositionalSql ToPositional(const QByteArray& sql) {
    static const QRegularExpression procedural(
        R"(^(?:\s|--[^\n]*|/\*.*?\*/)*+(?:CREATE|ALTER|RECREATE|EXECUTE\s+BLOCK)\b)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Strings and comments match first without a capture, so a colon inside them is skipped: a =
    // :x AND b = ':y' becomes a = ? AND b = ':y' with the one name x.
    static const QRegularExpression token(R"('[^']*'|"[^"]*"|--[^\n]*|/\*.*?\*/|:([A-Za-z_]\w*))",
                                          QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromUtf8(sql);
    if (procedural.match(text).hasMatch())
        return {sql, {}};

    PositionalSql result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
        if (!match.hasCaptured(1))
            continue;
        result.sql += QStringView(text).sliced(copied, match.capturedStart() - copied).toUtf8() + '?';
        result.names << match.captured(1).toLatin1();
        copied = match.capturedEnd();
    }
    result.sql += QStringView(text).sliced(copied).toUtf8();
    return result;
}

} // namespace karvon::db
