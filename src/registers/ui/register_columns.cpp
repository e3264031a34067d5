/*
 * Defines the columns of the driver, contact, company and licence group lists in one place, so
 * that a register and its picker look alike. Each function returns a fresh set in display order,
 * with a caption, a width and the source of the cell for each column. Contacts and companies pass
 * their own columns through WithAddressColumns, which adds the shared address part.
 */
#include "registers/ui/register_columns.h"

namespace karvon {
namespace {

// Works for any entry type that has all the members named below. Callers spell out the type,
// because it cannot be deduced from a braced list.
template <typename Entry>
Columns<Entry> WithAddressColumns(Columns<Entry> columns) {
    columns.insert(columns.end(), {{lng::Other("ColWeb"), 150, &Entry::web},
                                   {lng::Other("ColAddressStreet"), 100, &Entry::street},
                                   {lng::Other("ColAddressCity"), 100, &Entry::city},
                                   {lng::Other("ColAddressZIPCode"), 100, &Entry::postalCode},
                                   {lng::Other("ColAddressCountry"), 100, &Entry::country},
                                   {lng::Other("ColNote"), 100, &Entry::note}});
    return columns;
}

} // namespace

// The driver picker sorts by column number 0, so putting another column first changes its initial
// order.
Columns<Driver> DriverColumns() {
    return {{lng::Other("ColName(Person)"), 150, &Driver::firstName},
            {lng::Other("ColSurName"), 150, &Driver::surname},
            {lng::Other("ColDLGroups"), 150, LicenceGroupsText},
            {lng::Other("ColDateOfBirth"), 150, &Driver::bornOn}};
}

// Ten columns of its own and six from the address part make sixteen.
Columns<Contact> ContactColumns() {
    return WithAddressColumns<Contact>({{lng::Other("ColName(Person)"), 150, &Contact::firstName},
                                        {lng::Other("ColSurName"), 150, &Contact::surname},
                                        {lng::Other("ColCompany"), 150, &Contact::companyName},
                                        {lng::Other("ColPosition"), 100, &Contact::positionName},
                                        {lng::Other("ColPhoneMobile"), 100, &Contact::mobilePhone},
                                        {lng::Other("ColPhoneHome"), 100, &Contact::homePhone},
                                        {lng::Other("ColPhoneWork"), 100, &Contact::workPhone},
                                        {lng::Other("ColFax"), 100, &Contact::fax},
                                        {lng::Other("ColEmailHome"), 190, &Contact::homeEmail},
                                        {lng::Other("ColEmailWork"), 190, &Contact::workEmail}});
}

Columns<Company> CompanyColumns() {
    return WithAddressColumns<Company>({{lng::Other("ColName"), 150, &Company::name},
                                        {lng::Other("ColCategory"), 100, &Company::categoryName},
                                        {lng::Other("ColPhone"), 100, &Company::phone},
                                        {lng::Other("ColFax"), 100, &Company::fax},
                                        {lng::Other("ColEmail"), 190, &Company::email}});
}

// The description is built as a named Column because stretching() has to be called on it, which a
// plain braced entry does not allow.
Columns<CodeEntry> LicenceGroupColumns() {
    return {{lng::Other("ColDLGroups"), 80, &CodeEntry::name},
            Column<CodeEntry>(lng::Other("ColDescription"), 170, &CodeEntry::note).stretching()};
}

} // namespace karvon
