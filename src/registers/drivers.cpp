/*
 * Reads, checks and writes drivers together with the licence groups they hold. Drivers sit in
 * ridici, groups in ridicaky, and ridici_ridicaky links the two, so a load joins through the link
 * table and a save rewrites the driver's links. CheckDriver and DeleteDriver hand back a Problem
 * when they refuse; SaveDriver runs no check itself, so CheckDriver has to come before it. The
 * queries run in the caller's transaction, which keeps a driver and its links in step.
 */
#include "registers/drivers.h"

#include "foundation/common/clock.h"
#include "foundation/common/collation.h"

namespace karvon {

namespace {

const QString Columns = "id, jmeno, prijmeni, pozice, narozen, poznamka";
const QString HeldGroups = "SELECT r.id, r.skupina, r.popis, rr.ridic_id FROM ridici_ridicaky rr "
                           "JOIN ridicaky r ON r.id = rr.ridicak_id ";

constexpr Reference References[] = {
    {"jizdy", "rid", lng::Dialogs("dlgOfcCantDelUsedDriverTrips")},
    {"tankovani", "rid", lng::Dialogs("dlgOfcCantDelUsedDriverRefuelings")},
};

// The values follow the field order of Driver. The groups stay empty here, and the loaders fill
// them from a second query.
Driver ReadDriver(const db::Row& row) {
    return {row.integer("id"),
            row.text("jmeno"),
            row.text("prijmeni"),
            row.integer("pozice"),
            row.date("narozen"),
            row.text("poznamka"),
            {}};
}

CodeEntry ReadGroup(const db::Row& row) {
    return {row.integer("id"), row.text("skupina"), row.text("popis")};
}

void DeleteLicenceGroups(db::Transaction& tx, int driverId) {
    tx.execute("DELETE FROM ridici_ridicaky WHERE ridic_id = :id", {{"id", driverId}});
}

} // namespace

std::vector<Driver> LoadDrivers(db::Transaction& tx) {
    std::map<int, std::vector<CodeEntry>> groups;
    tx.forEach(HeldGroups + "ORDER BY r.skupina", {},
               [&](const db::Row& row) { groups[row.integer("ridic_id")].push_back(ReadGroup(row)); });

    auto drivers = tx.all("SELECT " + Columns + " FROM ridici", {}, ReadDriver);
    // A driver without links gets an empty list, because operator[] creates the missing entry.
    for (Driver& driver : drivers)
        driver.licenceGroups = std::move(groups[driver.id]);
    // First name goes before surname: the second sort decides the order, and the first shows only
    // among equal surnames, provided SortByText leaves equal keys in place.
    SortByText(drivers, &Driver::firstName);
    SortByText(drivers, &Driver::surname);
    return drivers;
}

Driver LoadDriver(db::Transaction& tx, int id) {
    Driver driver = ReadRecord(tx, "ridici", Columns, id, ReadDriver);
    driver.licenceGroups = tx.all(HeldGroups + "WHERE rr.ridic_id = :id ORDER BY r.skupina", {{"id", id}}, ReadGroup);
    return driver;
}

std::optional<Problem> CheckDriver(const Driver& driver) {
    // An invalid date compares as earlier than a valid one, so an unknown birth date passes.
    if (driver.bornOn > Today())
        return Problem{lng::Dialogs("dlgDrvEditFutureDate"), "dtpNarozeni", Severity::Error};
    if (driver.firstName.isEmpty() || driver.surname.isEmpty())
        return Problem{lng::Dialogs("dlgDrvEditEnterNameSurname"),
                       driver.firstName.isEmpty() ? "ledJmeno" : "ledPrijmeni", Severity::Error};
    if (driver.licenceGroups.empty())
        return Problem{lng::Dialogs("dlgDrvEditChooseDLGroups"), {}, Severity::Error};
    return std::nullopt;
}

int SaveDriver(db::Transaction& tx, const Driver& driver) {
    const int id = StoreRecord(tx, "ridici", driver.id,
                               {{"jmeno", driver.firstName},
                                {"prijmeni", driver.surname},
                                {"pozice", db::IdOrNull(driver.positionId)},
                                {"narozen", driver.bornOn},
                                {"poznamka", driver.note}});
    // The links hang on the id that StoreRecord returned, since driver.id is still 0 for a new
    // driver. Old links go first, so groups dropped in the editor disappear.
    DeleteLicenceGroups(tx, id);
    for (const CodeEntry& group : driver.licenceGroups)
        tx.insert("ridici_ridicaky", {{"ridic_id", id}, {"ridicak_id", group.id}});
    return id;
}

std::optional<Problem> DeleteDriver(db::Transaction& tx, int id) {
    if (auto problem = CheckUnused(tx, References, id, {}, Severity::Error))
        return problem;
    DeleteLicenceGroups(tx, id);
    tx.remove("ridici", id);
    return std::nullopt;
}

QString LicenceGroupsText(const Driver& driver) {
    QStringList names;
    std::ranges::transform(driver.licenceGroups, std::back_inserter(names), &CodeEntry::name);
    return names.join(", ");
}

// The search covers what this call has already appended, so repeats within the added groups are
// dropped too: held 1, 2 with added 2, 3, 3 gives 1, 2, 3.
void AddLicenceGroups(std::vector<CodeEntry>& held, const std::vector<CodeEntry>& added) {
    for (const CodeEntry& group : added) {
        if (std::ranges::find(held, group.id, &CodeEntry::id) == held.end())
            held.push_back(group);
    }
}

} // namespace karvon
