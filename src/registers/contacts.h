#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/transaction.h"

// The contacts and companies of the address book.
namespace karvon {

/// What a contact and a company both have.
struct AddressBookEntry {
    int id = 0; ///< 0 for a new one.
    QString fax;
    QString web;
    QString street;
    QString city;
    QString postalCode;
    QString country;
    QString note;
    QDateTime addedAt; ///< Set when the entry is first saved.
};

struct Contact : AddressBookEntry {
    QString title;
    QString firstName;
    QString surname;
    int companyId = 0;
    QString companyName;
    int positionId = 0;
    QString positionName;
    QString homePhone;
    QString workPhone;
    QString mobilePhone;
    QString homeEmail;
    QString workEmail;
};

struct Company : AddressBookEntry {
    QString name;
    int categoryId = 0;
    QString categoryName;
    QString phone;
    QString email;
};

/// Ordered by surname and first name.
std::vector<Contact> LoadContacts(db::Transaction& tx);
Contact LoadContact(db::Transaction& tx, int id);
std::optional<Problem> CheckContact(const Contact& contact);
int SaveContact(db::Transaction& tx, const Contact& contact);

/// Deletes the contact unless a trip names it.
std::optional<Problem> DeleteContact(db::Transaction& tx, int id);

/// Ordered by name.
std::vector<Company> LoadCompanies(db::Transaction& tx);
Company LoadCompany(db::Transaction& tx, int id);
std::optional<Problem> CheckCompany(const Company& company);
int SaveCompany(db::Transaction& tx, const Company& company);

/// Deletes the company unless a contact belongs to it.
std::optional<Problem> DeleteCompany(db::Transaction& tx, int id);

// The link to an address as it was typed; empty for a blank one. A web address is always an HTTP or HTTPS link.
QString WebLink(const QString& address);
QString MailLink(const QString& address);

} // namespace karvon
