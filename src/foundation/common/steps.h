#pragma once

#include <QtGlobal>

#include <functional>

namespace karvon {

/// Is told how far a long job has come: `done` of `total` steps, from 0 up to `total`.
using StepProgress = std::function<void(qsizetype done, qsizetype total)>;

/// Tells the progress, if anyone listens.
inline void TellProgress(const StepProgress& progress, qsizetype done, qsizetype total) {
    if (progress)
        progress(done, total);
}

/// Asked now and then by a long job that can stop midway: true once the user wants it stopped, and from then on.
using StopAsked = std::function<bool()>;

inline bool IsStopAsked(const StopAsked& stop) {
    return stop && stop();
}

} // namespace karvon
