#pragma once

#include "foundation/common/error.h"

namespace karvon {

/// Why the system refused a file operation, in the interface's language for the reasons that users meet, such as a
/// full disk or a missing folder, and in the system's own words for the rest.
QString SystemReason(int code);

/// What a failed write means to the user, and where it happened: "There is not enough space in …".
QString WriteFailureText(const WriteError& failure);

/// A failed file operation with its path and reason, the reason in the interface's language where the system gave
/// its number.
QString FileFailureText(const FileError& failure);

} // namespace karvon
