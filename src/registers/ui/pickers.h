#pragma once

#include "foundation/common/lookup.h"
#include "foundation/db/connection.h"

#include <optional>

class QWidget;

// Windows that let the user choose from a register. Each reports its own failures and gives nothing when cancelled.
namespace karvon {

struct CodeEntry;
class PickerField;

std::optional<LookupItem> PickDriver(QWidget* parent, db::Connection& db);
std::optional<LookupItem> PickContact(QWidget* parent, db::Connection& db);
std::vector<CodeEntry> PickLicenceGroups(QWidget* parent, db::Connection& db);

// A field that opens the picker over `window`.
PickerField* MakeDriverField(const QString& name, QWidget* window, db::Connection& db);
PickerField* MakeContactField(const QString& name, QWidget* window, db::Connection& db);

} // namespace karvon
