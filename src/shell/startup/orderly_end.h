#pragma once

namespace karvon {

/// From now on a request of the desktop or the terminal to end ends the program as Main › Exit does, without a
/// question: pop-up menus close, dialogs and messages are cancelled from the topmost down, an editor's unsaved input
/// is dropped, and the main loop ends, so that the settings are written, the opened documents removed and the
/// database closed. A job that holds this up for longer than a logout waits ends as a kill would end it.
void EndOrderlyOnRequest();

/// Whether an end was asked for, after which the start goes no further.
bool EndRequested();

} // namespace karvon
