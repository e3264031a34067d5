#pragma once

#include "foundation/common/lookup.h"
#include "foundation/db/transaction.h"

#include <QStringList>

// What other features offer in their lists. Everything comes sorted by name as the locale sorts.
namespace karvon {

/// A table of named entries that records point to.
struct CodeTable {
    const char* name;
    const char* nameColumn;
};

namespace codes {
inline constexpr CodeTable VehicleTypes{"typy_vozidel", "typ_vozidla"};
inline constexpr CodeTable Owners{"majitele", "majitel"};
inline constexpr CodeTable FuelKinds{"paliva", "palivo"};
inline constexpr CodeTable FuelNames{"nazvy_paliv", "nazev"};
inline constexpr CodeTable PaymentTypes{"typy_plateb", "typ_platby"};
inline constexpr CodeTable Stations{"pumpy", "nazev"};
inline constexpr CodeTable ExpenseCategories{"typy_vydaju", "popis"};
inline constexpr CodeTable IncomeCategories{"typy_prijmu", "popis"};
inline constexpr CodeTable Positions{"pozice", "nazev"};
inline constexpr CodeTable CompanyCategories{"kategorie_firem", "nazev"};
inline constexpr CodeTable Companies{"firmy", "nazev"};
inline constexpr CodeTable LicenceGroups{"ridicaky", "skupina"};
} // namespace codes

LookupItems LoadCodeItems(db::Transaction& tx, const CodeTable& table);

/// A vehicle as lists show it.
struct VehicleSummary {
    int id = 0;
    QString name;
    QString plate;
    int modelYear = 0;
    int typeId = 0;
    bool decommissioned = false;
};

/// Decommissioned vehicles included.
std::vector<VehicleSummary> LoadVehicleSummaries(db::Transaction& tx);

/// The name, after "[plate] " when the settings ask for plates in vehicle lists.
QString VehicleLabel(const QString& name, const QString& plate);

/// Every vehicle under its `VehicleLabel`, in the order of `LoadVehicleSummaries`.
LookupItems LoadVehicleItems(db::Transaction& tx);

/// The same without trailers.
LookupItems LoadMotorVehicleItems(db::Transaction& tx);

/// "First name Surname".
QString PersonName(const QString& firstName, const QString& surname);

/// Every driver under the `PersonName`, ordered by surname.
LookupItems LoadDriverItems(db::Transaction& tx);

// One person under the `PersonName`; id 0 and no name when there is none.
LookupItem LoadDriverItem(db::Transaction& tx, int id);
LookupItem LoadContactItem(db::Transaction& tx, int id);

} // namespace karvon
