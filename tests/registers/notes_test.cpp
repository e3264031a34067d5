/*
 * Works the notes window from opening to closing: its order, filters and summary, writing and
 * deleting by keyboard, the question about unsaved changes, and a load that fails. The fixture
 * adds notes directly to the table, opens the window with a queued script and reads the list back
 * by its text column. Dates depend on the test clock, which one test moves forward while the
 * window is open.
 */
#include "registers/notes.h"
#include "registers/registers_test.h"
#include "ui/prompts.h"

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

class Notes : public DatabaseTest {
protected:
    // The text and today's date are appended to the given columns, so callers must not pass those
    // two themselves.
    int addNote(const QString& text, db::Parameters columns = {}) {
        columns.insert(columns.end(), {{"poznamka", text}, {"datum", Today()}});
        return addRow("poznamky", columns);
    }

    // Passes on the result of ManageNotes, which is expected to be false after mere browsing and
    // true once notes were written.
    bool use(int vehicleId, std::function<void(QDialog&)> operate) {
        user_.willUse<QDialog>(std::move(operate));
        return ManageNotes(nullptr, db_, vehicleId);
    }

    static QStringList listed(const QDialog& window) { return Listed(window, "vstPoznamky", 2); }

    // Initialised after the DatabaseTest base, whose database addVehicle needs.
    int vehicle_ = addVehicle("Škoda", {{"spz", "1AB"}});
};

TEST_F(Notes, AreOrderedFilteredAndCounted) {
    addNote("done", {{"vyrizeno", 1}, {"termin", Today().addDays(-9)}, {"datum_vyrizeni", Today()}});
    addNote("undated\r\nsecond line", {{"pro_ucetni", 1}});
    addNote("important", {{"termin", Today()}, {"priorita", 1}, {"aid", vehicle_}});
    addNote("today", {{"termin", Today()}});
    addNote("late", {{"termin", Today().addDays(-1)}, {"aid", vehicle_}});

    EXPECT_FALSE(use(-1, [&](QDialog& window) {
        // Done notes are hidden at first. The rest go by deadline, the important one first among
        // those of the same day and the undated one last; a note of several lines shows its first
        // line and dots.
        EXPECT_THAT(listed(window), ElementsAre("late", "[!] important", "today", "undated ..."));
        Choose(window, "cboStav", lng::Dialogs("dlgNoteStatusAll"));
        // Five notes less the done one leave four open. Only "late" is overdue: "today" is due
        // today, and "done" is nine days past its deadline but finished.
        EXPECT_EQ(TextOf(window, "lblSouhrn"), "Notes: 5, open: 4 (overdue: 1)");
        Snapshot(window, "notes");
        // No note contains this text. Both hits come through their vehicle, Škoda, with case
        // ignored; the plate searched for next finds nothing.
        Type(window, "edHledat", "šKOD");
        EXPECT_THAT(listed(window), ElementsAre("late", "[!] important"));
        Type(window, "edHledat", "1AB");
        EXPECT_THAT(listed(window), ElementsAre());
        // Escape empties the search and leaves the window open, otherwise the lists below would
        // stay empty.
        Press(window, "edHledat", Qt::Key_Escape);
        Choose(window, "cboVozidlo", lng::Dialogs("dlgNoteGeneralOnly"));
        EXPECT_THAT(listed(window), ElementsAre("today", "undated ...", "done"));
        Click(window, "cbJenProUcetni");
        EXPECT_THAT(listed(window), ElementsAre("undated ..."));
    }));
}

TEST_F(Notes, AreWrittenTickedAndDeletedByKeyboard) {
    EXPECT_TRUE(use(vehicle_, [&](QDialog& window) {
        Choose(window, "cboStav", lng::Dialogs("dlgNoteStatusAll"));
        Type(window, "moPoznamka", " Tyres ");
        // Ticking the deadline without entering a date gives the clock's day, 2026-06-15.
        Click(window, "cbMaTermin");
        Press(window, "moPoznamka", Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(count("poznamky WHERE poznamka = 'Tyres' AND aid > 0 AND termin = '2026-06-15'"), 1);

        SelectRow(window, "vstPoznamky", "Tyres", 2);
        Press(window, "vstPoznamky", Qt::Key_Space);
        // A day later, a save that wrote the completion date anew would store 2026-06-16. The
        // query expects the 15th, so editing a done note must keep its date.
        FixClock(Now().addDays(1));
        Type(window, "moPoznamka", "Winter tyres");
        Click(window, "btnUlozit");
        EXPECT_EQ(count("poznamky WHERE poznamka = 'Winter tyres' AND datum_vyrizeni = '2026-06-15'"), 1);

        user_.willAnswerYes();
        Press(window, "vstPoznamky", Qt::Key_Delete);
        EXPECT_EQ(count("poznamky"), 0);
    }));
}

TEST_F(Notes, UnsavedChangesAreNeverLostWithoutAQuestion) {
    addNote("second");
    addNote("first");
    use(-1, [&](QDialog& window) {
        Type(window, "moPoznamka", "changed");
        // One Cancel for each of the three ways to leave the note: another row, another vehicle
        // filter and closing the window.
        for (int i = 0; i < 3; ++i)
            user_.willAnswer(static_cast<int>(Answer::Cancel));
        SelectRow(window, "vstPoznamky", "second", 2);
        Choose(window, "cboVozidlo", "Škoda");
        Click(window, "btZavrit");
        EXPECT_TRUE(window.isVisible());
        // After a cancelled move the selection and the filter must return to where they were, so
        // that they still match the text being edited.
        EXPECT_EQ(Find<GridView>(window, "vstPoznamky").currentIndex().row(), 0);
        EXPECT_EQ(TextOf(window, "cboVozidlo"), lng::Other("AllVehicles").text());
        EXPECT_EQ(TextOf(window, "moPoznamka"), "changed");

        user_.willAnswerYes();
        // Answering yes saves the first note and then completes the move to the second.
        SelectRow(window, "vstPoznamky", "second", 2);
        EXPECT_THAT(listed(window), ElementsAre("changed", "second"));
        EXPECT_EQ(TextOf(window, "moPoznamka"), "second");
    });
}

TEST_F(Notes, AFailedLoadListsNothing) {
    addNote("kept");
    use(-1, [&](QDialog& window) {
        EXPECT_THAT(listed(window), ElementsAre("kept"));
        execute("DROP TABLE poznamky");
        // Changing the filter reloads the list from the table that is now gone. The old row must
        // disappear, not remain as if it were current.
        Choose(window, "cboStav", lng::Dialogs("dlgNoteStatusAll"));
        EXPECT_EQ(user_.takeMessages().size(), 1);
        EXPECT_THAT(listed(window), ElementsAre());
    });
}

} // namespace
} // namespace karvon
