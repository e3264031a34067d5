/*
 * Builds the window anew in the caller's optional, which ends any window it held before.
 */
#include "harness/main_window.h"

namespace karvon::bench {

void ShowMainWindow(std::optional<TfmMain>& window, Run& run, PageId page) {
    window.emplace(run.db);
    window->selectVehicle(FirstVehicle);
    window->showPage(page);
    Paint(*window);
}

} // namespace karvon::bench
