#pragma once

#include "ui/prompts.h"

#include <optional>

namespace karvon {

/// Shows the problem that a rule found, if any, and tells whether there was one.
inline bool Refused(QWidget* parent, const std::optional<Problem>& problem) {
    if (problem)
        ShowProblem(parent, *problem);
    return problem.has_value();
}

} // namespace karvon
