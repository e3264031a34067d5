#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {

void BindReconstruction(TfmMain&) {}

} // namespace karvon
