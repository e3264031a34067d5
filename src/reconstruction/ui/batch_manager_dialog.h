#pragma once

#include "foundation/common/lookup.h"
#include "foundation/db/connection.h"

class QWidget;

namespace karvon {

/// Lists a vehicle's generated batches and lets the user delete them; true when one was deleted.
bool ShowBatchManager(QWidget* parent, db::Connection& db, const LookupItem& vehicle);

/// Yes or No under a warning sign.
bool ConfirmDespiteWarning(QWidget* parent, const QString& question, const QString& title);

} // namespace karvon
