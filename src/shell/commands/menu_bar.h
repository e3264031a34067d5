#pragma once

class QMenuBar;

namespace karvon {

class Commands;

/// Fills the bar anew in the present language. A menu without a bound command is left out.
void BuildMenuBar(QMenuBar& bar, Commands& commands);

} // namespace karvon
