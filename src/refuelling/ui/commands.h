#pragma once

#include "refuelling/refuelling_list.h"

class QWidget;

// The commands that change refuellings. Each reports its own refusals and failures, and tells whether it changed
// anything; the caller then lets the selection know.
namespace karvon {

/// Gives the id of the new refuelling.
std::optional<int> AddRefuelling(QWidget* parent, db::Connection& db, int vehicleId);
bool EditRefuelling(QWidget* parent, db::Connection& db, int id);
bool MultiEditRefuellings(QWidget* parent, db::Connection& db, int vehicleId, const std::vector<TTankovani>& rows);
/// Deletes all the rows or none: one of them in a closed period keeps every one.
bool DeleteSelectedRefuellings(QWidget* parent, db::Connection& db, int vehicleId, const std::vector<TTankovani>& rows);

} // namespace karvon
