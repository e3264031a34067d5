#pragma once

namespace karvon {

/// Has the C library keep the memory that a large logbook or report frees for the next one. A fleet's whole logbook
/// and its reports take and free a few hundred MB at a time; handing that back to the system after each means that
/// every page of it is faulted in and zeroed again by the next. Called once, first thing in the program.
void KeepFreedMemoryForReuse();

} // namespace karvon
