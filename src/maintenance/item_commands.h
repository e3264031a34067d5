#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/transaction.h"
#include "maintenance/list_description.h"

// What happens to an item of a maintenance list without its editor.
namespace karvon {

/// Writes the service history, and moves a repeating item on from today and the present reading; any other item is
/// deleted. A first-aid kit leaves no history. False when nothing changed: the item is gone, or the history already
/// holds the same entry.
bool MarkItemDone(db::Transaction& tx, MaintenanceMode mode, int id);

/// Deletes the item, unless it is a repair that is linked to expenses.
std::optional<Problem> DeleteMaintenanceItem(db::Transaction& tx, MaintenanceMode mode, int id);

} // namespace karvon
