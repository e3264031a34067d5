#pragma once

namespace karvon {

/// The pages of the main window, in the order of the left-hand menu.
enum class PageId { Dashboard, Refuelling, Logbook, Maintenance, Expenses };

} // namespace karvon
