#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {

void BindRegisters(TfmMain&) {}

} // namespace karvon
