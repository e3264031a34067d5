#pragma once

class QWidget;

namespace karvon {

/// Keeps a window with its frame within its screen's free area. The window system adds the frame only once the window
/// is shown, so the window is moved, and shrunk if need be, when it first appears after each show.
void KeepFrameOnScreen(QWidget& window);

/// Moves and shrinks a window at once so that it lies with the frame it has now within its screen's free area.
void FitFrameOnScreen(QWidget& window);

} // namespace karvon
