#pragma once

#include <QString>

#include <functional>

namespace karvon {

enum class Severity { Information, Warning, Error };

/// Why a rule refuses its input. Rules return `std::optional<Problem>`; windows pass it to `ShowProblem`.
struct Problem {
    QString message;
    QString field; ///< Object name of the control that gets the focus, if any.
    Severity severity = Severity::Warning;
};

/// How a rule asks a yes-or-no question without knowing about windows.
using Confirmation = std::function<bool(const QString& question)>;

} // namespace karvon
