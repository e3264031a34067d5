#pragma once

#include "registers/code_lists.h"

class QWidget;

// The windows in which the user keeps the registers. Each is modal, commits its own changes and reports its own
// failures; the caller reloads what it shows afterwards.
namespace karvon {

void ManageVehicles(QWidget* parent, db::Connection& db);
void ManageCodeList(QWidget* parent, db::Connection& db, CodeListKind kind);
void ManageLoyaltyPoints(QWidget* parent, db::Connection& db);

/// Starts with the notes of this vehicle, or with all when there is no such vehicle. Returns whether any changed.
bool ManageNotes(QWidget* parent, db::Connection& db, int vehicleId);

enum class AddressBookList { Drivers, Contacts, Companies };
void ManageAddressBook(QWidget* parent, db::Connection& db, AddressBookList start);

} // namespace karvon
