#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {

void BindStatistics(TfmMain&) {}

} // namespace karvon
