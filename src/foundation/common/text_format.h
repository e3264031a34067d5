#pragma once

#include <QString>

#include <concepts>
#include <initializer_list>
#include <variant>

namespace karvon {

/// One value for a placeholder.
struct FormatArgument {
    FormatArgument(std::integral auto number) : value(static_cast<qint64>(number)) {}
    FormatArgument(std::floating_point auto number) : value(static_cast<double>(number)) {}
    FormatArgument(const std::convertible_to<QString> auto& text) : value(QString(text)) {}

    std::variant<qint64, double, QString> value;
};

QString FormatArguments(const QString& pattern, std::initializer_list<FormatArgument> arguments);

/// Fills the placeholders of a language text: %s, %d, %.2f, %.0n (grouped), %-35s, %0:s and %%.
/// Translators make mistakes, so a placeholder of the wrong type still shows its value, and one without a value
/// stays as it is. Inserted text is never scanned again.
template <typename... Arguments>
QString FormatText(const QString& pattern, const Arguments&... arguments) {
    return FormatArguments(pattern, {FormatArgument(arguments)...});
}

} // namespace karvon
