#pragma once

#include "foundation/common/error.h"

namespace karvon {

/// What a failed write means to the user, and where it happened: "There is not enough space in …".
QString WriteFailureText(const WriteError& failure);

} // namespace karvon
