#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {

void BindFinances(TfmMain&) {}

} // namespace karvon
