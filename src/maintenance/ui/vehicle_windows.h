#pragma once

#include "maintenance/due_counts.h"

class QWidget;

// Modal windows beside the maintenance page.
namespace karvon {

// Each commits its own changes and reports its own failures; the caller reloads what it shows afterwards.
void ManageTyreChanges(QWidget* parent, db::Connection& db, int vehicleId);
void ManageOdometerExchanges(QWidget* parent, db::Connection& db, int vehicleId);

/// The id of the vehicle that the user wants to see; a single one is taken without asking.
std::optional<int> ChooseDueVehicle(QWidget* parent, const std::vector<TDotceneVozidlo>& vehicles);

} // namespace karvon
