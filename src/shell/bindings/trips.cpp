#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {

void BindTrips(TfmMain&) {}

} // namespace karvon
