#pragma once

class QWidget;

namespace karvon {

/// The menu command: checks now and tells the outcome, whatever it is.
void ShowUpdateCheckResult(QWidget* window);

/// When the settings ask for it, checks in the background and speaks only of a newer version.
void CheckForUpdateAtStart(QWidget* window);

} // namespace karvon
