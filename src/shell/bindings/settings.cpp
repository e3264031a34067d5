#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {

void BindSettings(TfmMain&) {}

} // namespace karvon
