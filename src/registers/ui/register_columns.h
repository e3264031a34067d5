#pragma once

#include "registers/contacts.h"
#include "registers/drivers.h"
#include "ui/grid/record_grid.h"

// The columns that a register and its picker share.
namespace karvon {

Columns<Driver> DriverColumns();
Columns<Contact> ContactColumns();
Columns<Company> CompanyColumns();
Columns<CodeEntry> LicenceGroupColumns();

} // namespace karvon
