#pragma once

#include "foundation/lang/common_texts.h"

#include <optional>

// Reading the fields of a bulk edit. Each function gives nothing for a field that is to stay as it is.
namespace karvon {

/// The id of the entry that leaves a field as it is.
inline constexpr int KeepUnchanged = -1;

inline std::optional<int> ChangedId(int id) {
    return id == KeepUnchanged ? std::nullopt : std::optional(id);
}

inline std::optional<QString> ChangedText(const QString& text) {
    return text.trimmed() == KeepUnchangedText() ? std::nullopt : std::optional(text.trimmed());
}

} // namespace karvon
