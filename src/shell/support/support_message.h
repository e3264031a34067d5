#pragma once

#include "foundation/common/problem.h"

#include <optional>

namespace karvon {

struct SupportMessage {
    QString email;
    QString subject;
    QString text;
    QString diagnostics;
};

bool IsValidEmail(const QString& text);

std::optional<Problem> CheckSupportMessage(const SupportMessage& message);

struct SupportOutcome {
    /// Cancelled: the user gave up waiting, and needs no message about it.
    enum class State { Accepted, Refused, NotDelivered, Cancelled };

    State state = State::NotDelivered;
    QString text; ///< The service's answer for the user, or why none came.
};

/// Waits for the answer. Never throws.
SupportOutcome SendSupportMessage(const SupportMessage& message);

} // namespace karvon
