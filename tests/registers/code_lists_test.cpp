/*
 * Runs the code list windows, the vehicle lookup and the loyalty points window against the test
 * database. The code lists share one window and one delete function, and DescribeCodeList supplies
 * the table and the messages for a kind, so the tests loop over kinds and repeat the same steps. A
 * dialog's script is queued with willUse before the Manage function that opens it. Some tables
 * already hold rows when a test starts, which is why counts are compared with a starting number
 * and some ids are used without being added here.
 */
#include "foundation/common/settings/general.h"
#include "registers/registers_test.h"

namespace karvon {
namespace {

using namespace test;
using enum CodeListKind;
using testing::ElementsAre;
using CodeLists = DatabaseTest;

TEST_F(CodeLists, EachAddsRenamesAndDeletesByKeyboardAndRefusesNamesakes) {
    for (const CodeListKind kind :
         {FuelNames, Stations, ExpenseCategories, IncomeCategories, Positions, CompanyCategories, LicenceGroups}) {
        const QString table = DescribeCodeList(kind).table.name;
        SCOPED_TRACE(table);
        // The table may already hold entries, so later counts are relative to this one.
        const int seeded = count(table);
        user_.willUse<QDialog>([&](QDialog& window) {
            const auto save = [&](const QString& name) {
                Type(window, "ledNazev", name);
                Press(window, "ledNazev", Qt::Key_Return);
            };
            // A name of blanks is passed over without a message, and the count of seeded + 1 below
            // shows that it stored nothing.
            save("  ");
            save(" žč");
            EXPECT_THAT(user_.takeMessages(), ElementsAre());
            // Differs from the stored "žč" in case alone, yet counts as a namesake, so the
            // comparison must fold letters beyond ASCII too.
            save("ŽČ");
            EXPECT_THAT(user_.takeMessages(), ElementsAre(DescribeCodeList(kind).duplicateMessage.text()));

            SelectRow(window, "lvSeznam", "žč");
            // F2 takes the selected entry into the field, so the next save renames it instead of
            // adding another.
            Press(window, "lvSeznam", Qt::Key_F2);
            // The new name equals the entry's own old name apart from case; an entry must not be
            // refused as a namesake of itself.
            save("Žč");
            EXPECT_EQ(count(table), seeded + 1);

            SelectRow(window, "lvSeznam", "Žč");
            // In the name field this key edits text and must leave the selected entry alone. The
            // answer is queued after it, so a question raised here would find none waiting.
            Press(window, "ledNazev", Qt::Key_Delete);
            user_.willAnswerYes();
            Press(window, "lvSeznam", Qt::Key_Delete);
            user_.takeMessages();
        });
        ManageCodeList(nullptr, db_, kind);
        EXPECT_EQ(count(table), seeded);
    }
}

TEST_F(CodeLists, TheyAndTheVehiclesOpenOnTheListOrWhileItIsEmptyOnTheFirstField) {
    // Existing positions would put the focus on the list in the first round.
    execute("DELETE FROM pozice");
    const std::function<void()> windows[] = {[this] { ManageCodeList(nullptr, db_, Positions); },
                                             [this] { ManageVehicles(nullptr, db_); }};
    const char* lists[] = {"lvSeznam", "lvVozidla"};
    // The empty round has to come first, because the rows added for the filled one stay.
    for (const bool filled : {false, true}) {
        if (filled) {
            addRow("pozice", {{"nazev", "x"}});
            addVehicle();
        }
        for (int window = 0; window < 2; ++window) {
            SCOPED_TRACE(lists[window]);
            QString focused;
            // The focus can be read only while the dialog is open, so the name is carried out in a
            // variable.
            user_.willUse<QDialog>([&](QDialog& dialog) { focused = dialog.focusWidget()->objectName(); });
            windows[window]();
            EXPECT_EQ(focused, QString(filled ? lists[window] : "ledNazev"));
        }
    }
}

TEST_F(CodeLists, AProtectedOrUsedEntryStays) {
    const int vehicle = addVehicle();
    const int station = addRow("pumpy", {{"nazev", "x"}});
    const int position = addRow("pozice", {{"nazev", "x"}});
    const int category = addRow("kategorie_firem", {{"nazev", "x"}});
    const int group = addRow("ridicaky", {{"skupina", "x"}});
    // The date is fixed, not today's, because the expected refusal quotes it as 04.03.2026.
    addRefuelling(vehicle, QDate(2026, 3, 4), 10, 40, {{"phm", 1}, {"pumpa", station}});
    addExpense(vehicle, Today(), 1, {{"typ", 1}});
    addRow("prijmy", {{"aid", vehicle}, {"typ", 1}, {"cena", 1}});
    addRow("firmy", {{"nazev", "Firma"}, {"ktgid", category}});
    addRow("ridici_ridicaky", {{"ridic_id", addDriver("Jan", "Novák", {{"pozice", position}})}, {"ridicak_id", group}});

    // Each case gives a list, an entry and a piece of the expected message. Fuel 2 and station 1
    // are used by no row added above and are refused as defaults; the others are refused because a
    // row refers to them.
    const std::tuple<CodeListKind, int, const char*> cases[] = {
        {FuelNames, 2, "default fuel"},     {FuelNames, 1, "refuelling of 04.03.2026"},
        {Stations, 1, "default petrol"},    {Stations, station, "refuellings"},
        {ExpenseCategories, 1, "expenses"}, {IncomeCategories, 1, "incomes"},
        {Positions, position, "a driver"},  {CompanyCategories, category, "a company"},
        {LicenceGroups, group, "a person"},
    };
    for (const auto& [kind, id, use] : cases) {
        const CodeList& list = DescribeCodeList(kind);
        // The entry carries the name "Name", whatever the table holds, so the message must quote
        // the entry it was given.
        const auto problem = db::Write(db_, DeleteCodeEntry, list, CodeEntry{id, "Name"});
        // ASSERT ends the test here if the delete went through, before the empty problem is
        // dereferenced below.
        ASSERT_TRUE(problem) << use;
        EXPECT_TRUE(problem->message.contains("\"Name\"") && problem->message.contains(use)) << problem->message;
        EXPECT_EQ(count(QString("%1 WHERE id = %2").arg(list.table.name).arg(id)), 1);
    }
}

TEST_F(CodeLists, LookupsFollowTheAlphabetAndThePlateSetting) {
    for (const char* name : {"Volvo", "Škoda", "audi"})
        addVehicle(name, {{"spz", "1A"}});
    // Puts the plate in front of the name. All three plates are equal, so the names decide the
    // order.
    settings::PlatesInVehicleLists.set(true);
    QStringList names;
    for (const LookupItem& item : db::Read(db_, LoadVehicleItems))
        names << item.name;
    // By character code this would be Volvo, audi, Škoda; the expected order ignores case and
    // places Š after a.
    EXPECT_THAT(names, ElementsAre("[1A] audi", "[1A] Škoda", "[1A] Volvo"));
}

TEST_F(CodeLists, LoyaltyPointsKeepTheirSignAndBalance) {
    addRow("body", {{"datum", QDate(2026, 1, 1)}, {"body", 500}});
    user_.willUse<QDialog>([&](QDialog& window) {
        Type(window, "ledBody", "9999999999");
        Click(window, "btUlozit");
        EXPECT_EQ(count("body"), 1);
        // 9999999999 is more than an int can hold. The entry is refused with nothing stored, and
        // the limit is written with no-break spaces between its groups.
        EXPECT_TRUE(user_.takeMessages().value(0).contains("at most 2\u00a0147\u00a0483\u00a0647 points"));

        // The sign has a box of its own and the field takes the bare number: "-" and 150 are
        // stored as -150, leaving 500 - 150 = 350.
        Choose(window, "cboZnamenko", "-");
        Type(window, "ledBody", "150");
        Click(window, "btUlozit");
        SelectRow(window, "lvBody", "-150", 2);
        EXPECT_EQ(TextOf(window, "lblZustatek"), "350");
        Click(window, "btUpravit");
        // Editing must split the stored -150 into sign and number again, or saving it would lose
        // the sign.
        EXPECT_EQ(TextOf(window, "cboZnamenko") + TextOf(window, "ledBody"), "-150");
        Snapshot(window, "loyalty");

        // The click on btPojmenujPrazdne opens this prompt, so its script is queued first. The one
        // name given goes to both nameless entries.
        user_.willUse<QDialog>([](QDialog& prompt) {
            Type(prompt, "ledNazev", "Klub");
            Click(prompt, "btOk");
        });
        Click(window, "btPojmenujPrazdne");
        EXPECT_THAT(Listed(window, "lvBody", 1), ElementsAre("Klub", "Klub"));
    });
    ManageLoyaltyPoints(nullptr, db_);
}

} // namespace
} // namespace karvon
