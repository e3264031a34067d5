/*
 * Drives the address book windows and the driver and contact pickers through scripted dialogs,
 * then compares the lists on screen with the rows in the database. The call that opens a dialog
 * returns after the dialog has closed, so a test queues the function that will work the dialog
 * first and makes the opening call second; an editor opened from a window is scripted inside that
 * window's function. Answers to questions are queued the same way, while messages and opened links
 * collect in user_ for checking. Two tests open no dialog on success: they call the delete and
 * edit functions directly and check the refusals.
 */
#include "registers/contacts.h"
#include "registers/drivers.h"
#include "registers/registers_test.h"
#include "registers/ui/address_book_editors.h"
#include "registers/ui/pickers.h"

#include <QMenu>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

class AddressBook : public DatabaseTest {
protected:
    // Must be called before the click or key that opens the dialog, because that call does not
    // return until the dialog is done.
    void next(std::function<void(QDialog&)> operate) { user_.willUse<QDialog>(std::move(operate)); }

    void pickAllGroups(QDialog& editor) {
        next([](QDialog& picker) {
            Find<GridView>(picker, "lvSeznam").selectAll();
            Click(picker, "btOk");
        });
        Click(editor, "btPridatSkupiny");
    }
};

TEST_F(AddressBook, ADriverNeedsALicenceGroupAndHoldsEachOnce) {
    addRow("ridicaky", {{"skupina", "B"}, {"popis", "Osobní automobily"}});
    addRow("ridicaky", {{"skupina", "A"}, {"popis", "Motocykly"}});
    next([&](QDialog& window) {
        next([&](QDialog& editor) {
            Type(editor, "ledJmeno", "Jan");
            Type(editor, "ledPrijmeni", "Novák");
            Click(editor, "btOk");
            // With both names filled and no licence group, OK is refused. The editor stays open,
            // so the steps below go on with the same one.
            EXPECT_THAT(user_.takeMessages(), ElementsAre(lng::Dialogs("dlgDrvEditChooseDLGroups").text()));
            pickAllGroups(editor);
            // Adding the same groups again must change nothing: the window later shows "A, B", not
            // "A, B, A, B".
            pickAllGroups(editor);
            Snapshot(editor, "driver");
            Press(editor, "ledJmeno", Qt::Key_Return);
        });
        Press(window, "lvRidici", Qt::Key_Insert);
        // The groups were stored as B, then A, so this order does not come from the order of
        // insertion.
        EXPECT_THAT(Listed(window, "lvRidici", 2), ElementsAre("A, B"));
        // Nobody is born on the day their record is made.
        EXPECT_EQ(count("ridici WHERE narozen IS NULL"), 1);

        next([&](QDialog& editor) {
            SelectRow(editor, "lvSkupinyRO", "A");
            Click(editor, "btOdebratSkupiny");
            Click(editor, "btOk");
        });
        Press(window, "lvRidici", Qt::Key_Return);
        EXPECT_THAT(Listed(window, "lvRidici", 2), ElementsAre("B"));
        EXPECT_EQ(count("ridici WHERE narozen IS NULL"), 1);

        // The deletion asks first, so the answer has to be waiting before the click.
        user_.willAnswerYes();
        Click(window, "btSmazat");
    });
    ManageAddressBook(nullptr, db_, AddressBookList::Drivers);
    // Counts cannot be negative, so a sum of 0 proves that both tables are empty: the links to
    // licence groups went with the driver.
    EXPECT_EQ(count("ridici") + count("ridici_ridicaky"), 0);
}

TEST_F(AddressBook, AContactGetsItsCompanyOnTheSpotAndOffersItsLinks) {
    next([&](QDialog& window) {
        next([&](QDialog& editor) {
            next([](QDialog& company) {
                Type(company, "ledNazev", "Stavby s.r.o.");
                Click(company, "btOk");
            });
            Click(editor, "cboFirmaUpravit");
            // The new company is offered in the box but not chosen by itself; without the next
            // step the contact would have none.
            EXPECT_EQ(TextOf(editor, "cboFirma"), "");
            Choose(editor, "cboFirma", "Stavby s.r.o.");
            // The blanks are there to be trimmed: the query at the end looks for 'Eva' exactly.
            Type(editor, "ledJmeno", " Eva ");
            Type(editor, "ledPrijmeni", "Černá");
            Type(editor, "ledWeb", "example.org");
            Type(editor, "ledEmailPrace", "eva@example.org");
            Click(editor, "btOk");
        });
        Click(window, "btPridat");
        EXPECT_THAT(Listed(window, "lvKontakty", 2), ElementsAre("Stavby s.r.o."));
        Snapshot(window, "contacts");

        QMenu menu;
        Find<GridView>(window, "lvKontakty").fillMenu(menu);
        // Only ledEmailPrace was filled, so the action for the other address has nothing to open.
        EXPECT_FALSE(Find<QAction>(menu, "pmEmailDomu").isEnabled());
        Click(menu, "pmJitNaWWW");
        Click(menu, "pmEmailPrace");
        Click(window, "btFirmy");
        EXPECT_THAT(Listed(window, "lvFirmy"), ElementsAre("Stavby s.r.o."));
    });
    ManageAddressBook(nullptr, db_, AddressBookList::Contacts);
    EXPECT_THAT(user_.opened, ElementsAre(QUrl("https://example.org"), QUrl("mailto:eva@example.org")));
    EXPECT_EQ(count("kontakty WHERE jmeno = 'Eva' AND pozice IS NULL AND pridan_dne IS NOT NULL"), 1);
}

TEST_F(AddressBook, EntriesInUseStay) {
    const int vehicle = addVehicle();
    const int driver = addDriver();
    const int company = addRow("firmy", {{"nazev", "Firma"}});
    const int contact = addRow("kontakty", {{"jmeno", "Eva"}, {"prijmeni", "Černá"}, {"firma", company}});
    // A delete that succeeds yields no problem; value_or then supplies a default one, so the
    // comparison never reads an empty optional.
    const auto refusal = [&](auto remove, int id) { return db::Write(db_, remove, id).value_or(Problem()).message; };

    addRefuelling(vehicle, Today(), 10, 40, {{"rid", driver}});
    EXPECT_EQ(refusal(DeleteDriver, driver), lng::Dialogs("dlgOfcCantDelUsedDriverRefuelings").text());
    addTrip(vehicle, Today(), 0, 10, {{"rid", driver}, {"kid", contact}});
    // The driver now has both a refuelling and a trip, and the trip is the reason reported, so
    // trips take precedence.
    EXPECT_EQ(refusal(DeleteDriver, driver), lng::Dialogs("dlgOfcCantDelUsedDriverTrips").text());
    EXPECT_EQ(refusal(DeleteContact, contact), lng::Dialogs("dlgOfcCantDelUsedContactTrips").text());
    EXPECT_EQ(refusal(DeleteCompany, company), lng::Dialogs("dlgOfcCantDelUsedCompanyContacts").text());
    EXPECT_EQ(count("ridici") + count("kontakty") + count("firmy"), 3);
}

TEST_F(AddressBook, AnEditorThatCannotLoadItsRecordNeverOpens) {
    // No record was added, so id 99 cannot be loaded. Each editor then returns 0 and shows one
    // message; no dialog is scripted, as none may open.
    for (const auto edit : {EditDriver, EditContact, EditCompany}) {
        EXPECT_EQ(edit(nullptr, db_, 99), 0);
        EXPECT_EQ(user_.takeMessages().size(), 1);
    }
}

TEST_F(AddressBook, TheDriverPickerSortsNamesByAlphabetAndDatesAsDates) {
    addDriver("Zdeněk", "Malý", {{"narozen", QDate(1990, 1, 2)}});
    const int chosen = addDriver("Čeněk", "Velký", {{"narozen", QDate(1970, 12, 30)}});
    addDriver("david", "Starý");
    next([](QDialog& picker) {
        // Letter case is ignored and Č sorts as a Czech letter. By character code the order would
        // be Zdeněk, david, Čeněk.
        EXPECT_THAT(Listed(picker, "lvRidici"), ElementsAre("Čeněk", "david", "Zdeněk"));
        Find<GridView>(picker, "lvRidici").setSort({3, Qt::AscendingOrder});
        // david has no birth date and comes first. Compared as day-first text, the 2nd of January
        // 1990 would precede the 30th of December 1970; as dates, 1970 comes first.
        EXPECT_THAT(Listed(picker, "lvRidici"), ElementsAre("david", "Čeněk", "Zdeněk"));
        SelectRow(picker, "lvRidici", "Čeněk");
        Press(picker, "lvRidici", Qt::Key_Return);
    });
    EXPECT_EQ(PickDriver(nullptr, db_), (LookupItem{chosen, "Čeněk Velký"}));
}

TEST_F(AddressBook, TheOnlyContactIsPickedByEnterAlone) {
    const int contact = addRow("kontakty", {{"jmeno", "Eva"}, {"prijmeni", "Černá"}});
    // No row is selected beforehand, so the picker itself must open with its row current for
    // Return to accept it.
    next([](QDialog& picker) { Press(picker, "lvKontakty", Qt::Key_Return); });
    EXPECT_EQ(PickContact(nullptr, db_), (LookupItem{contact, "Eva Černá"}));
}

} // namespace
} // namespace karvon
