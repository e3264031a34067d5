/*
 * Drives the main window as a user would, through its commands and named widgets, and checks
 * selection, search, toolbars, side menu, help and database handling. A probe page takes the place
 * of a real one where a test has to count what the window asks of a page. Answers to dialogs are
 * prepared in user_ before the command that opens them, because the dialog is handled while the
 * command runs. Calling start() a second time stands for a restart, so what holds afterwards must
 * have been stored.
 */
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/services.h"
#include "foundation/db/backup.h"
#include "shell/database/backup_manager_dialog.h"
#include "shell/shell_test.h"
#include "shell/window/no_vehicle_dialog.h"
#include "shell/window/status_strip.h"

#include <QTest>
#include <QtWidgets>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

/// Offers everything, and counts what the window asks of it.
class ProbePage : public Page {
public:
    using Page::Page;

    // Both the filtered flag and the text come from the one field, so they cannot disagree: an
    // empty search is no filter.
    PageState state() const override {
        return {.canDelete = true,
                .canFilter = true,
                .canSearch = true,
                .usesPeriod = true,
                .filtered = !searchText.isEmpty(),
                .searchText = searchText};
    }
    // Keeps the text exactly as handed over, so a test sees what the window did to it first, such
    // as trimming.
    void search(const QString& text) override { searchText = text; }
    void clearFilter() override { searchText.clear(); }
    void chooseFilter() override { ++filterDialogs; }
    void deleteRecords() override { ++deletions; }
    void applySettings() override {}

    QString searchText;
    int filterDialogs = 0;
    int deletions = 0;
    // A test sets this to 0 just before the step it measures, since showing the page may already
    // have loaded it.
    int loads = 0;

private:
    void load() override { ++loads; }
    void clear() override {}
};

// Helpers shared by the window tests; they look widgets up by object name, so renaming a widget
// breaks them.
class MainWindow : public ShellTest {
protected:
    // Starts the window with a probe as its expenses page. The page is added before it is shown,
    // so that the window finds the probe under that id. Tests that need vehicles add them before
    // this call.
    ProbePage& startOnProbe() {
        auto* page = start().addPage<ProbePage>(PageId::Expenses);
        window_->showPage(PageId::Expenses);
        return *page;
    }

    // The texts in the order of the box, so that a comparison checks the sorting as well as the
    // content.
    QStringList items(const QString& name) {
        const auto& combo = Find<QComboBox>(*window_, name);
        QStringList texts;
        for (int index = 0; index < combo.count(); ++index)
            texts << combo.itemText(index);
        return texts;
    }

    QToolBar& bar(const QString& name) { return Find<QToolBar>(*window_, name); }
    // Asks the action itself, so the answer does not depend on a menu being open.
    bool isShown(Command command) { return window_->commands().action(command)->isVisible(); }
};

// An icon can be set and still yield no picture, so a pixmap is requested instead of testing the
// icon alone.
TEST_F(MainWindow, EveryCommandHasAnIconUnlessItIsATick) {
    start();
    for (const CommandInfo& info : CommandTable()) {
        const QAction* action = window_->commands().action(info.id);
        EXPECT_TRUE(action->isCheckable() || !action->icon().pixmap(22).isNull()) << info.name;
    }
    // A menu may go without an icon, but one that is set must give a picture.
    for (const QMenu* menu : window_->menuBar()->findChildren<QMenu*>())
        EXPECT_TRUE(menu->icon().isNull() || !menu->icon().pixmap(16).isNull()) << menu->objectName();
}

// Years come from refuellings, expenses and trips together, each listed once whatever the number
// of its records.
TEST_F(MainWindow, ListsYearsNewestFirstAndDropsAPeriodThatVanishes) {
    const int car = addVehicle("Astra");
    const int other = addVehicle("Berlingo");
    addRefuelling(car, {2029, 1, 1}, 2000);
    addExpense(car, {2024, 3, 1}, 100);
    // Years with gaps between them, several trips in one, and the first and last day of a year.
    for (const QDate day : {QDate(2021, 12, 31), QDate(2021, 1, 1), QDate(2021, 6, 1), QDate(2018, 1, 1)})
        addTrip(car, day, 100, 120);
    addTrip(other, QDate(2015, 5, 1), 10, 20);
    ProbePage& page = startOnProbe();
    // 2029 comes from the refuelling, 2024 from the expense, 2021 and 2018 from the trips. 2026 is
    // listed although no record falls in it, and 2015 is missing because it belongs to the other
    // vehicle.
    EXPECT_THAT(items("cboRok"), ElementsAre("All", "2029", "2026", "2024", "2021", "2018"));
    // A month can be chosen only within a year, and the year is still "All".
    EXPECT_FALSE(Find(*window_, "cboMesic").isEnabled());

    Choose(*window_, "cboRok", "2024");
    Choose(*window_, "cboMesic", MonthName(3));
    EXPECT_EQ(window_->selection().period(), (Period{2024, 3}));

    // Cleared here so that the loads caused by choosing the period do not count.
    page.loads = 0;
    Choose(*window_, "cboAuto", "Berlingo");
    // The vehicle and the period change together, since Berlingo has no record in 2024, yet the
    // page loads once.
    EXPECT_EQ(page.loads, 1);
    EXPECT_EQ(window_->selection().period(), Period());
    EXPECT_EQ(TextOf(*window_, "cboMesic"), "All");
}

// Each change is written to the database first and announced afterwards; the window is judged by
// what it shows after the notice.
TEST_F(MainWindow, ReadsTheYearsAndTheReadingAgainAfterEachKindOfChange) {
    const int car = addVehicle("Astra");
    const int other = addVehicle("Berlingo");
    const int expense = addExpense(car, {2024, 3, 1}, 100);
    addTrip(car, QDate(2021, 6, 1), 100, 120);
    startOnProbe();
    Selection& selection = window_->selection();

    selection.notifyDataChanged(DataChange::trips(car, {addTrip(car, QDate(2012, 5, 1), 10, 20)}));
    EXPECT_THAT(items("cboRok"), ElementsAre("All", "2026", "2024", "2021", "2012"));
    // Deleted directly in the table, so the notice that follows is all the window hears of it.
    // 2024 had no other record and disappears.
    execute("DELETE FROM vydaje WHERE id = :id", {{"id", expense}});
    selection.notifyDataChanged(DataChange::expenses(car, {expense}));
    EXPECT_THAT(items("cboRok"), ElementsAre("All", "2026", "2021", "2012"));
    // A change to a vehicle that is not selected must not bring its year, 2015, into the list.
    selection.notifyDataChanged(DataChange::trips(other, {addTrip(other, QDate(2015, 5, 1), 10, 20)}));
    EXPECT_THAT(items("cboRok"), ElementsAre("All", "2026", "2021", "2012"));
    addRefuelling(car, {2010, 1, 1}, 5);
    // A notice without details stands for any change, so the refuelling of 2010 is found although
    // nothing names it.
    selection.notifyDataChanged();
    EXPECT_THAT(items("cboRok"), ElementsAre("All", "2026", "2021", "2012", "2010"));

    // Takes what follows the last ": " of the info line, which is the odometer. Non-breaking
    // blanks are replaced first, so that the expected texts can be written with plain ones.
    const auto reading = [&] { return TextOf(*window_, "lblVehicleInfo").replace(QChar::Nbsp, ' ').section(": ", -1); };
    EXPECT_EQ(reading(), "120 km");
    selection.notifyDataChanged(DataChange::trips(car, {addTrip(car, QDate(2026, 1, 2), 120, 1'500)}));
    EXPECT_EQ(reading(), "1 500 km");
    // 9 000 km is higher and later than the reading shown, but it belongs to the other vehicle.
    selection.notifyDataChanged(DataChange::refuellings(other, {addRefuelling(other, {2026, 1, 3}, 9'000)}));
    EXPECT_EQ(reading(), "1 500 km");
}

TEST_F(MainWindow, ShowsTheFactsOfTheVehicleAndCopiesItsPlate) {
    const int car = addVehicle("Octavia", {{"spz", "5B5 1234"}, {"vyrobeno", 2019}, {"nadrz", 0}});
    start();
    addRefuelling(car, Today(), 12'345);
    // The record was added behind the window's back after the start, so the window has to be told
    // to read again.
    refresh();
    EXPECT_EQ(TextOf(*window_, "lblVehicleInfo").replace(QChar::Nbsp, ' '),
              "Number plate: 5B5 1234   |   Model year: 2019   |   Fuel: Petrol   |   Odometer: 12 345 km");
    // Earlier versions stored a year and an engine size that were never entered as 0.
    execute("UPDATE auta SET vyrobeno = 0, motorizace = 0");
    // A zero takes away the whole part, its label and separator included, and not just the number.
    refresh();
    EXPECT_EQ(TextOf(*window_, "lblVehicleInfo").replace(QChar::Nbsp, ' '),
              "Number plate: 5B5 1234   |   Fuel: Petrol   |   Odometer: 12 345 km");
    Click(*window_, "btnCopyPlate");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "5B5 1234");
    EXPECT_TRUE(TextOf(*window_, "lblStatusText").endsWith(": 5B5 1234"));
}

// The page being shown may not exist for the next vehicle, so the window has to leave it by
// itself.
TEST_F(MainWindow, ATrailerHasNoRefuellingPage) {
    addVehicle("Car");
    addVehicle("Trailer", {{"typ_vozidla", TypeId(VehicleType::Trailer)}});
    start();
    Click(*window_, "btnUkazTankovani");
    EXPECT_TRUE(isEnabled(Command::NewRecord));
    // Chosen while the refuelling page is open: the window falls back to the dashboard, where no
    // new record can be made.
    Choose(*window_, "cboAuto", "Trailer");
    EXPECT_EQ(window_->currentPageId(), PageId::Dashboard);
    EXPECT_FALSE(Find(*window_, "btnUkazTankovani").isVisible());
    EXPECT_FALSE(isEnabled(Command::NewRecord));
}

TEST_F(MainWindow, SearchesOnRequestAndClearsInEveryWay) {
    addVehicle();
    ProbePage& page = startOnProbe();
    // With nothing typed, the button asks for a text and does not start an empty search.
    Click(*window_, "btnHledat");
    EXPECT_THAT(user_.takeMessages(), ElementsAre(lng::Dialogs("dlgRBEnterText").text()));
    // Typing alone does not search; the page hears of the text only when the user asks for it.
    Type(*window_, "edHledat", "oil");
    EXPECT_EQ(page.searchText, "");

    // The search button and the filter command are listed because they clear a search that is
    // active. Emptying the box and Escape do the same from the keyboard.
    const std::function<void()> waysToClear[] = {
        [&] { Click(*window_, "btnHledat"); }, [&] { run(Command::FilterButton); },
        [&] { Type(*window_, "edHledat", ""); }, [&] { QTest::keyClick(&Find(*window_, "edHledat"), Qt::Key_Escape); }};
    for (const auto& clear : waysToClear) {
        // The line break acts as Enter and starts the search; the blanks around the word are
        // dropped on the way to the page.
        Type(*window_, "edHledat", " oil \n");
        EXPECT_EQ(page.searchText, "oil");
        clear();
        EXPECT_EQ(page.searchText, "");
        EXPECT_EQ(TextOf(*window_, "edHledat"), "");
    }
    // While a search is active, the filter command clears it and does not open the filter dialog.
    EXPECT_EQ(page.filterDialogs, 0);
    EXPECT_EQ(page.deletions, 0) << "Delete in the search box edits its text";

    // Delete goes by the focus: with the focus on the page the same key removes records.
    page.setFocus();
    QTest::keyClick(&page, Qt::Key_Delete);
    EXPECT_EQ(page.deletions, 1);
}

// The box shows what narrows the page shown, whatever happened while another page was shown.
TEST_F(MainWindow, ThePageShownShowsItsSearchInTheBox) {
    addVehicle("Astra");
    addVehicle("Berlingo");
    // Two probes with a search of their own each, so that a text leaking from one page to the
    // other would show.
    ProbePage& searched = startOnProbe();
    window_->addPage<ProbePage>(PageId::Logbook);
    Type(*window_, "edHledat", "kem 95\n");
    window_->showPage(PageId::Logbook);
    EXPECT_EQ(TextOf(*window_, "edHledat"), "");
    // The vehicle changes while the searched page is hidden; its search must outlast that too.
    Choose(*window_, "cboAuto", "Berlingo");
    window_->showPage(PageId::Expenses);
    EXPECT_EQ(searched.searchText, "kem 95");
    EXPECT_EQ(TextOf(*window_, "edHledat"), "kem 95");

    // The text being typed for the next search stays while the page follows another vehicle.
    Type(*window_, "edHledat", "oil");
    Choose(*window_, "cboAuto", "Astra");
    EXPECT_EQ(TextOf(*window_, "edHledat"), "oil");
}

// A narrower strip puts the parts of its summary on more lines: every separator as wide as it was written, none at
// the end or start of a line, and a figure on one line with its unit.
TEST(StatusSummary, KeepsItsSeparatorsAndFiguresWhole) {
    const QFontMetrics metrics(QApplication::font());
    const QString expenses =
        QString("Výdaje: 242 000,00 Kč   |   Příjmy: 0,00 Kč   |   Celkem: -242 000,00 Kč").replace("0 K", "0\u00A0K");
    // Binds each figure to its unit: the blank in "6,50 l" becomes non-breaking. The one in "100
    // km" stays plain, because the pattern looks for l or K only.
    const QString refuelling = QString("Průměrná spotřeba: 6,50 l/100 km | Natankováno: 41,20 l | Celkem: 1 620,00 Kč")
                                   .replace(QRegularExpression("(\\d) (?=[lK])"), "\\1\u00A0");
    for (const auto& [text, separator] : {std::pair{expenses, "   |   "}, {refuelling, " | "}}) {
        int widest = 0;
        for (const QString& part : text.split(separator))
            widest = std::max(widest, metrics.horizontalAdvance(part));
        // From a little wider than the whole text down to the widest part, the range in which no
        // part has to be broken.
        for (int width = metrics.horizontalAdvance(text) + 10; width >= widest; width -= 7) {
            const QStringList lines = SummaryLines(text, metrics, width);
            // Joining the lines with the separator gives back the text only if every break
            // replaced exactly one separator and nothing was lost.
            EXPECT_EQ(lines.join(separator), text) << width << " wide: " << lines.join(" ¦ ").toStdString();
            for (const QString& line : lines)
                EXPECT_FALSE(line.startsWith(' ') || line.endsWith(' ') || line.startsWith('|') || line.endsWith('|'))
                    << width << " wide: " << lines.join(" ¦ ").toStdString();
        }
    }
    // What the lines hold is painted whole: none ends in an ellipsis while it fits the strip.
    const QString logbook = QString("Total: 193,964 km   |   Business: 161,702 km (83.4 %)   |   Private: 32,262 km "
                                    "(16.6 %)   |   Odometer: 225,373 km   |   Allowances: 351,592.00")
                                .replace(QRegularExpression("(\\d) (?=[k%])"), "\\1\u00A0");
    for (const QString& text : {logbook, expenses, refuelling}) {
        // Goes below the width of the parts as well, pixel by pixel, since an error of rounding
        // may show at a single width.
        for (int width = metrics.horizontalAdvance(text) + 10; width >= 150; --width) {
            for (const QString& line : SummaryLines(text, metrics, width))
                EXPECT_EQ(metrics.elidedText(line, Qt::ElideRight, width), line) << width << " wide";
        }
    }
    // A part wider than the strip breaks between its words only.
    const QString card = "oproti výrobci: 0,00\u00A0% (6,50\u00A0l/100\u00A0km)";
    // Stops before the bracketed group no longer fits, as its non-breaking blanks make it one word
    // that cannot be divided.
    for (int width = metrics.horizontalAdvance(card); width > metrics.horizontalAdvance("(6,50 l/100 km)");
         width -= 5) {
        const QStringList lines = SummaryLines(card, metrics, width);
        // A plain blank is all that a break may replace, so joining with one restores the text.
        EXPECT_EQ(lines.join(' '), card) << width << " wide: " << lines.join(" ¦ ").toStdString();
    }
}

TEST_F(MainWindow, ACommandWithoutAVehicleLeadsToTheVehicles) {
    QStringList done;
    // Both commands are bound to recorders, so the list tells which of them ran and in what order.
    start().bindForVehicle(Command::NewTrip, [&](const SelectedVehicle&) { done << "trip"; });
    window_->bind(Command::Vehicles, [&] { done << "vehicles"; });
    user_.willUse<TfmNevybranoVozidlo>([](auto& notice) { Click(notice, "btOK"); });
    run(Command::NewTrip);
    // OK only closes the notice, while its link goes on to the vehicles. The trip runs in neither
    // case, which leaves "vehicles" as the single entry.
    user_.willUse<TfmNevybranoVozidlo>([](auto& notice) { emit Find<QLabel>(notice, "lbOdkaz").linkActivated("#"); });
    run(Command::NewTrip);
    EXPECT_THAT(done, ElementsAre("vehicles"));
}

TEST_F(MainWindow, TheLayoutSurvivesTwoRestartsAndAReset) {
    addVehicle("Astra");
    addVehicle("Berlingo");
    settings::StartWithLastVehicle.set(true);
    start().resize(760, 540);
    Choose(*window_, "cboAuto", "Berlingo");
    run(Command::ToggleExportBar);
    // Qt puts the second bar before the first, so the year bar moves ahead of the main one. The
    // break then sends the editing bar to a row below.
    window_->insertToolBar(&bar("tbHlavni"), &bar("tbRok"));
    window_->insertToolBarBreak(&bar("tbUpravy"));
    // The first restart reads the layout and the second reads what the restarted window stored in
    // turn, so a loss in either direction shows.
    start();
    start();
    EXPECT_EQ(window_->size(), QSize(760, 540));
    EXPECT_EQ(TextOf(*window_, "cboAuto"), "Berlingo");
    EXPECT_TRUE(bar("tbExport").isHidden());
    EXPECT_LT(bar("tbRok").x(), bar("tbHlavni").x());
    EXPECT_GT(bar("tbUpravy").y(), bar("tbHlavni").y());

    run(Command::ResetToolBars);
    EXPECT_GT(bar("tbHledat").y(), bar("tbHlavni").y()) << "A narrow window wraps the row";
    // The wrap comes from the width of the window and must not be stored as a break, or the bar
    // would stay on its own row in a wide window.
    EXPECT_EQ(ReadSetting<bool>("panely", "tbHledat_Break"), false);
    window_->resize(1920, 1080);
    Settle();
    // Looks at the bars of the window itself and leaves out those that lie deeper, inside pages.
    for (const QToolBar* each : window_->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(each->isVisible());
        EXPECT_EQ(each->y(), bar("tbHlavni").y()) << each->objectName();
    }
}

// The height alone decides whether the menu scrolls: at 280 pixels it needs its buttons, at 600
// the one for scrolling down is gone.
TEST_F(MainWindow, TheSideMenuScrollsInALowWindow) {
    startOnProbe();
    window_->addPage<ProbePage>(PageId::Logbook);
    window_->showPage(PageId::Dashboard);
    window_->resize(800, 280);
    Settle();
    // The menu starts at its top, so there is nothing to scroll up to until Down was clicked.
    EXPECT_FALSE(Find(*window_, "btnMenuUp").isEnabled());
    Click(*window_, "btnMenuDown");
    EXPECT_TRUE(Find(*window_, "btnMenuUp").isEnabled());
    window_->resize(800, 600);
    Settle();
    EXPECT_FALSE(Find(*window_, "btnMenuDown").isVisible());
}

TEST_F(MainWindow, OpensHelpDocumentsAndFolders) {
    start();
    run(Command::Help);
    // No site for the help is set yet, so the command answers with a message and opens nothing.
    EXPECT_THAT(user_.takeMessages().join(' ').toStdString(), HasSubstr("sluzby"));
    EXPECT_FALSE(isShown(Command::AccidentRecord));

    settings::ProductSite.set("example.org");
    // The stored folder differs from the one in use on purpose: browsing must open the current
    // data folder, as checked below.
    settings::DatabaseFolder.set(path("from the next start"));
    SetCurrentLanguage("czech");
    // Makes the window take over the new language, which also brings in the accident record that
    // was hidden in English.
    window_->nastavJazyk();
    for (const Command command : {Command::Help, Command::AccidentRecord, Command::FirstAidCard, Command::AlcoholSheet,
                                  Command::BrowseDatabase, Command::BrowseTemplates})
        run(command);
    // One opening for each command, in the order of the list, so index 0 is the help and index 4
    // the database folder.
    ASSERT_EQ(user_.opened.size(), 6);
    EXPECT_EQ(user_.opened[0], QUrl("https://example.org/help/napoveda.html"));
    EXPECT_EQ(user_.opened[4].toLocalFile(), DataDir());
    EXPECT_TRUE(QDir(path("templates")).exists());
}

TEST_F(MainWindow, OffersTheLoyaltyPointsOnlyToThoseWhoCollectThem) {
    start();
    EXPECT_FALSE(isShown(Command::LoyaltyPoints));
    settings::UseLoyaltyPoints.set(1);
    // The language is unchanged; the call is needed because it also decides anew which commands
    // are visible.
    window_->nastavJazyk();
    ASSERT_TRUE(isShown(Command::LoyaltyPoints));
    EXPECT_TRUE(
        Find<QMenu>(*window_, "mmOstatni").actions().contains(window_->commands().action(Command::LoyaltyPoints)));
    bool opened = false;
    user_.willUse<QDialog>([&](QDialog& points) {
        opened = points.findChild<QWidget*>() != nullptr;
        // Closes the dialog from inside the handler, so that the command that opened it can
        // return.
        points.reject();
    });
    run(Command::LoyaltyPoints);
    EXPECT_TRUE(opened);
}

TEST_F(MainWindow, DeletesTheDatabaseOnlyThroughShiftAndYes) {
    auto& mainMenu = Find<QMenu>(start(), "mmHlavni");
    // The menu is not really opened, so its signal is sent by hand: that is when the window looks
    // at the keys held.
    emit mainMenu.aboutToShow();
    EXPECT_FALSE(isShown(Command::DeleteDatabase));
    user_.heldKeys = Qt::ShiftModifier;
    emit mainMenu.aboutToShow();
    // Holding Shift does not bring this command into view.
    EXPECT_FALSE(isShown(Command::Diagnostics));

    user_.willAnswerNo();
    run(Command::DeleteDatabase);
    EXPECT_TRUE(db_.isOpen());
    db_.close(); // As a failed reconnection leaves it.
    user_.willAnswerYes();
    run(Command::DeleteDatabase);
    // The file is removed although the connection was already closed.
    EXPECT_FALSE(QFile::exists(db_.path()));
    EXPECT_TRUE(window_->restartWanted());
}

// A file that is damaged while the program runs is found out at a later read, which says so as the start would, and
// offers the backups or the end.
TEST_F(MainWindow, ADamagedFileOffersTheBackupsOrTheEnd) {
    addTrip(addVehicle("Fabia"), QDate(2026, 1, 5), 100, 200);
    SetDataDir(path("data"));
    std::ignore = db::BackupDatabase(db_, "good", db::BackupKind::User);
    // The backup gets its file name when it is made, so the name is looked up; the folder holds no
    // other backup.
    const QString good = BackupDir() + QDir(BackupDir()).entryList({"*.bak"}).value(0);
    for (const bool restore : {true, false}) {
        // Each round starts from the good copy. The connection is closed first, because an open
        // file cannot be removed on every system.
        db_.close();
        QFile::remove(db_.path());
        ASSERT_TRUE(QFile::copy(good, db_.path()));
        db_.open();
        start();
        // Cut to a quarter behind the open connection, so the start succeeds and the damage is met
        // at the next read.
        QFile(db_.path()).resize(QFileInfo(db_.path()).size() / 4);
        // Answer 0 leads to the backups and 1 to the end of the program.
        user_.willAnswer(restore ? 0 : 1);
        if (restore) {
            user_.willUse<TfmZaloha>([](auto& manager) { Click(manager, "btZvolit"); });
            user_.willAnswerYes();
        }
        refresh();
        run(Command::ShowLogbook);
        // Takes the messages and leaves the list empty for the next round.
        const std::vector<Message> messages = std::exchange(user_.messages, {});
        ASSERT_FALSE(messages.empty()) << restore;
        EXPECT_EQ(messages.front().title, lng::Dialogs("DBFileDamagedTitle").text());
        EXPECT_EQ(window_->isVisible(), restore);
        if (restore) {
            EXPECT_EQ(messages.back().text, lng::Dialogs("DBBackupRestored").text());
            // The vehicle is back in the list, so the window has read the restored file.
            EXPECT_EQ(window_->vehicles().size(), 1);
        }
    }
}

} // namespace
} // namespace karvon
