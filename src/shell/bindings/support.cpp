#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {

void BindSupport(TfmMain&) {}

} // namespace karvon
