#pragma once

#include "harness/bench.h"
#include "shell/main_window.h"

#include <optional>

namespace karvon::bench {

/// The main window as the program shows it after a start: on the page, painted, with the first vehicle of ten years.
void ShowMainWindow(std::optional<TfmMain>& window, Run& run, PageId page);

} // namespace karvon::bench
