#pragma once

#include "foundation/common/problem.h"

#include <optional>

namespace karvon {

/// Copies the installed rate files that the folder lacks. One that is there may be the user's own, and stays.
std::optional<Problem> CopyRateFiles(const QString& folder);

} // namespace karvon
