#pragma once

#include "registers/code_lists.h"

namespace karvon {

struct Driver {
    int id = 0; ///< 0 for a new one.
    QString firstName;
    QString surname;
    int positionId = 0;
    QDate bornOn; ///< Invalid when unknown.
    QString note;
    std::vector<CodeEntry> licenceGroups;
};

/// Ordered by surname and first name.
std::vector<Driver> LoadDrivers(db::Transaction& tx);
Driver LoadDriver(db::Transaction& tx, int id);

std::optional<Problem> CheckDriver(const Driver& driver);

/// Replaces the driver's licence groups too. Returns the id.
int SaveDriver(db::Transaction& tx, const Driver& driver);

/// Deletes the driver unless a trip or a refuelling names them.
std::optional<Problem> DeleteDriver(db::Transaction& tx, int id);

/// "A, B".
QString LicenceGroupsText(const Driver& driver);

/// Appends the groups that are not held yet.
void AddLicenceGroups(std::vector<CodeEntry>& held, const std::vector<CodeEntry>& added);

} // namespace karvon
