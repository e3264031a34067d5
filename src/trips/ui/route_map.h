#pragma once

#include "ui/icons.h"

class QAction;
class QObject;
class QWidget;

// A trip's route on the web map, as the logbook and the trip editor offer it.
namespace karvon {

inline constexpr IconName RouteMapIcon{"globe"};

/// The menu item that names the map service.
QAction* MakeRouteMapAction(QObject* owner);

/// Does nothing without both ends of the route. `query` follows the address.
void OpenRouteMap(QWidget* parent, const QString& from, const QString& via, const QString& to,
                  const QString& query = {});

} // namespace karvon
