/*
 * Loads, checks, stores and deletes contacts and companies, two kinds of record that share an
 * address part. Each column list is paired with a reader that fetches its columns by name, and
 * ReadEntry handles the shared ones for both. Saving works the other way round: StoreEntry appends
 * the shared columns to those of the record. SaveContact and SaveCompany do not validate, so
 * callers run CheckContact or CheckCompany first. Deletion is refused while other records refer to
 * the entry.
 */
#include "registers/contacts.h"

#include "foundation/common/clock.h"
#include "foundation/common/collation.h"
#include "registers/record_rules.h"

namespace karvon {

namespace {

// Must stay above the two lists built from it, since these constants are initialised in the order
// they are written.
const QString SharedColumns = "id, fax, web, adresa_ulice, adresa_mesto, adresa_psc, adresa_stat, poznamka, ";
// The date of adding has a different column name in each table; the common alias lets ReadEntry
// read both. Names come from subqueries, so a contact without a company or position still yields a
// row.
const QString ContactColumns =
    SharedColumns + "pridan_dne AS pridano, titul, jmeno, prijmeni, firma, pozice, telefon_domu, telefon_prace, "
                    "telefon_mobilni, email_domu, email_prace, "
                    "(SELECT f.nazev FROM firmy f WHERE f.id = kontakty.firma) AS nazev_firmy, "
                    "(SELECT p.nazev FROM pozice p WHERE p.id = kontakty.pozice) AS nazev_pozice";
const QString CompanyColumns = SharedColumns +
                               "pridana_dne AS pridano, nazev, ktgid, telefon, email, "
                               "(SELECT k.nazev FROM kategorie_firem k WHERE k.id = firmy.ktgid) AS kategorie_firmy";

constexpr Reference ContactReferences[] = {{"jizdy", "kid", lng::Dialogs("dlgOfcCantDelUsedContactTrips")}};
constexpr Reference CompanyReferences[] = {{"kontakty", "firma", lng::Dialogs("dlgOfcCantDelUsedCompanyContacts")}};

// The values are matched to the members by position. Most are texts, so a swapped pair would
// compile and put data in the wrong field.
AddressBookEntry ReadEntry(const db::Row& row) {
    return {row.integer("id"),        row.text("fax"),          row.text("web"),
            row.text("adresa_ulice"), row.text("adresa_mesto"), row.text("adresa_psc"),
            row.text("adresa_stat"),  row.text("poznamka"),     row.dateTime("pridano")};
}

Contact ReadContact(const db::Row& row) {
    return {ReadEntry(row),           row.text("titul"),         row.text("jmeno"),           row.text("prijmeni"),
            row.integer("firma"),     row.text("nazev_firmy"),   row.integer("pozice"),       row.text("nazev_pozice"),
            row.text("telefon_domu"), row.text("telefon_prace"), row.text("telefon_mobilni"), row.text("email_domu"),
            row.text("email_prace")};
}

Company ReadCompany(const db::Row& row) {
    return {ReadEntry(row),      row.text("nazev"), row.integer("ktgid"), row.text("kategorie_firmy"),
            row.text("telefon"), row.text("email")};
}

// The time of adding is passed to StoreRecord apart from the other columns, and the one held in
// the entry is not written back. Taking the columns by value lets them be extended and moved on.
int StoreEntry(db::Transaction& tx, const QString& table, const char* addedColumn, const AddressBookEntry& entry,
               db::Parameters columns) {
    columns.insert(columns.end(), {{"fax", entry.fax},
                                   {"web", entry.web},
                                   {"adresa_ulice", entry.street},
                                   {"adresa_mesto", entry.city},
                                   {"adresa_psc", entry.postalCode},
                                   {"adresa_stat", entry.country},
                                   {"poznamka", entry.note}});
    return StoreRecord(tx, table, entry.id, std::move(columns), {{addedColumn, Now()}});
}

// Returns the problem and leaves the record in place when something refers to it; an empty result
// means it was removed.
std::optional<Problem> DeleteUnused(db::Transaction& tx, const QString& table, int id,
                                    std::span<const Reference> references) {
    auto problem = CheckUnused(tx, references, id, {}, Severity::Error);
    if (!problem)
        tx.remove(table, id);
    return problem;
}

} // namespace

std::vector<Contact> LoadContacts(db::Transaction& tx) {
    auto contacts = tx.all("SELECT " + ContactColumns + " FROM kontakty", {}, ReadContact);
    // The later sort decides, so the surname is the main key and the first name orders equal
    // surnames. This needs SortByText to keep the order of equals: C Y, A Z, B Y end as B Y, C Y,
    // A Z.
    SortByText(contacts, &Contact::firstName);
    SortByText(contacts, &Contact::surname);
    return contacts;
}

Contact LoadContact(db::Transaction& tx, int id) {
    return ReadRecord(tx, "kontakty", ContactColumns, id, ReadContact);
}

// Both names are required. When both are missing, the problem points to the first name.
std::optional<Problem> CheckContact(const Contact& contact) {
    if (contact.firstName.isEmpty() || contact.surname.isEmpty())
        return Problem{lng::Dialogs("dlgContEditEnterNameSurname"),
                       contact.firstName.isEmpty() ? "ledJmeno" : "ledPrijmeni", Severity::Error};
    return std::nullopt;
}

// Company and position are optional, so a contact without them stores NULL and not an id that
// matches no record.
int SaveContact(db::Transaction& tx, const Contact& contact) {
    return StoreEntry(tx, "kontakty", "pridan_dne", contact,
                      {{"titul", contact.title},
                       {"jmeno", contact.firstName},
                       {"prijmeni", contact.surname},
                       {"firma", db::IdOrNull(contact.companyId)},
                       {"pozice", db::IdOrNull(contact.positionId)},
                       {"telefon_domu", contact.homePhone},
                       {"telefon_prace", contact.workPhone},
                       {"telefon_mobilni", contact.mobilePhone},
                       {"email_domu", contact.homeEmail},
                       {"email_prace", contact.workEmail}});
}

std::optional<Problem> DeleteContact(db::Transaction& tx, int id) {
    return DeleteUnused(tx, "kontakty", id, ContactReferences);
}

std::vector<Company> LoadCompanies(db::Transaction& tx) {
    auto companies = tx.all("SELECT " + CompanyColumns + " FROM firmy", {}, ReadCompany);
    SortByText(companies, &Company::name);
    return companies;
}

Company LoadCompany(db::Transaction& tx, int id) {
    return ReadRecord(tx, "firmy", CompanyColumns, id, ReadCompany);
}

// The name is the only required field; the category may stay empty and is then stored as NULL.
std::optional<Problem> CheckCompany(const Company& company) {
    if (company.name.isEmpty())
        return Problem{lng::Dialogs("dlgCompEditEnterName"), "ledNazev", Severity::Error};
    return std::nullopt;
}

int SaveCompany(db::Transaction& tx, const Company& company) {
    return StoreEntry(tx, "firmy", "pridana_dne", company,
                      {{"nazev", company.name},
                       {"ktgid", db::IdOrNull(company.categoryId)},
                       {"telefon", company.phone},
                       {"email", company.email}});
}

// A company cannot be deleted while a contact names it as its firm, so no contact is left pointing
// to a missing record.
std::optional<Problem> DeleteCompany(db::Transaction& tx, int id) {
    return DeleteUnused(tx, "firmy", id, CompanyReferences);
}

QString WebLink(const QString& address) {
    const QString link = address.trimmed();
    const bool hasScheme =
        link.startsWith("http://", Qt::CaseInsensitive) || link.startsWith("https://", Qt::CaseInsensitive);
    return link.isEmpty() || hasScheme ? link : "https://" + link;
}

// Blank input gives an empty string and not a bare mailto: link, so callers can test for a missing
// address.
QString MailLink(const QString& address) {
    return address.trimmed().isEmpty() ? QString() : "mailto:" + address.trimmed();
}

} // namespace karvon
