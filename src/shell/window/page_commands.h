#pragma once

#include "shell/commands/commands.h"
#include "ui/page.h"

namespace karvon {

/// Binds the commands that act on whichever page is shown: records, filter, exports and printing.
void BindPageCommands(Commands& commands, const std::function<Page&()>& currentPage);

/// Enables those commands as the page shown offers them.
void ApplyPageState(Commands& commands, const PageState& state);

} // namespace karvon
