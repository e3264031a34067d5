#pragma once

#include "foundation/vehicle_rules/vehicle_start.h"

class QWidget;

namespace karvon {

/// Puts the question of `ConfirmVehicleStart` to the user.
VehicleStartPrompt AskVehicleStart(QWidget* parent);

} // namespace karvon
