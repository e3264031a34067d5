/*
 * Turns table rows into the id and name pairs that selection lists show. Vehicles are read once as
 * summaries, then filtered if need be and labelled; people get their name from PersonName,
 * whichever table they come from. Sorting happens here with SortByText rather than in SQL, and the
 * queries order by id only to give equal names a fixed starting order.
 */
#include "registers/lookups.h"

#include "foundation/common/collation.h"
#include "foundation/common/settings/general.h"
#include "foundation/vehicle_rules/vehicle_types.h"

namespace karvon {

namespace {

// The id in the result is the one asked for, not one read back, so a missing row has to be told by
// id 0. The table name goes straight into the SQL and must be a fixed name.
LookupItem LoadPerson(db::Transaction& tx, const QString& table, int id) {
    const auto read = [id](const db::Row& row) { return LookupItem{id, PersonName(row.text(0), row.text(1))}; };
    return tx.first("SELECT jmeno, prijmeni FROM " + table + " WHERE id = :id", {{"id", id}}, read)
        .value_or(LookupItem{});
}

LookupItems ItemsOf(const std::vector<VehicleSummary>& vehicles) {
    LookupItems items;
    for (const VehicleSummary& vehicle : vehicles)
        items.push_back({vehicle.id, VehicleLabel(vehicle.name, vehicle.plate)});
    return items;
}

} // namespace

LookupItems LoadCodeItems(db::Transaction& tx, const CodeTable& table) {
    // Identifiers cannot be bound as parameters, so the table and column names are put into the
    // text; they must come from constants such as those in codes.
    auto items = tx.all(QString("SELECT id, %1 FROM %2 ORDER BY id").arg(table.nameColumn, table.name), {},
                        [](const db::Row& row) {
                            return LookupItem{row.integer(0), row.text(1)};
                        });
    SortByText(items, &LookupItem::name);
    return items;
}

std::vector<VehicleSummary> LoadVehicleSummaries(db::Transaction& tx) {
    auto vehicles = tx.all(
        "SELECT id, nazev, spz, vyrobeno, typ_vozidla, vyrazeno FROM auta ORDER BY id", {}, [](const db::Row& row) {
            return VehicleSummary{row.integer("id"),       row.text("nazev").trimmed(), row.text("spz").trimmed(),
                                  row.integer("vyrobeno"), row.integer("typ_vozidla"),  row.flag("vyrazeno")};
        });
    SortByText(vehicles, &VehicleSummary::name);
    return vehicles;
}

QString VehicleLabel(const QString& name, const QString& plate) {
    // With the setting on, plate "AB 12" and name "Van" give "[AB 12] Van"; an empty plate leaves
    // just "Van".
    return settings::PlatesInVehicleLists.get() && !plate.isEmpty() ? "[" + plate + "] " + name : name;
}

LookupItems LoadVehicleItems(db::Transaction& tx) {
    return ItemsOf(LoadVehicleSummaries(tx));
}

LookupItems LoadMotorVehicleItems(db::Transaction& tx) {
    std::vector<VehicleSummary> vehicles = LoadVehicleSummaries(tx);
    std::erase_if(vehicles, [](const VehicleSummary& vehicle) { return IsTrailer(vehicle.typeId); });
    return ItemsOf(vehicles);
}

QString PersonName(const QString& firstName, const QString& surname) {
    // Trimming removes the joining space when either part is empty.
    return (firstName + " " + surname).trimmed();
}

LookupItems LoadDriverItems(db::Transaction& tx) {
    struct Entry {
        QString surname;
        LookupItem item;
    };
    auto drivers = tx.all("SELECT id, jmeno, prijmeni FROM ridici ORDER BY id", {}, [](const db::Row& row) {
        return Entry{row.text(2), {row.integer(0), PersonName(row.text(1), row.text(2))}};
    });
    // The full name begins with the first name, so this pass orders drivers who share a surname;
    // the surname pass must come last.
    SortByText(drivers, [](const Entry& driver) { return driver.item.name; });
    SortByText(drivers, &Entry::surname);

    LookupItems items;
    std::ranges::transform(drivers, std::back_inserter(items), &Entry::item);
    return items;
}

LookupItem LoadDriverItem(db::Transaction& tx, int id) {
    return LoadPerson(tx, "ridici", id);
}

LookupItem LoadContactItem(db::Transaction& tx, int id) {
    return LoadPerson(tx, "kontakty", id);
}

} // namespace karvon
