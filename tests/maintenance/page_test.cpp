/*
 * Drives the maintenance page the way a user does, through its buttons, menu entries and dialogs,
 * and checks the grid, the stored rows, the messages and the exported files. A dialog blocks until
 * it is closed, so what happens in it is registered first with willUse or an answer, and only then
 * comes the call that opens it. The expected results rest on a present day of 15 June 2026 and on
 * the odometer reading of 100000 from the fixture.
 */
#include "foundation/common/files.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/version.h"
#include "maintenance/due_counts.h"
#include "maintenance_test.h"
#include "support/printing.h"
#include "support/readers.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace karvon::test {
namespace {

using enum MaintenanceMode;
using MaintenancePage = MaintenanceTest;

// Both limits are included. An item is overdue from its own day or reading on and warns 30 days or
// 500 km ahead: 15 July still warns and 16 July does not, and so with 100500 and 100501. Where
// both are watched, the worse one decides: 100400 alone would only warn, but its date has passed.
// A watched date that is not set and an unknown kind of watch are never due.
TEST_F(MaintenancePage, MarksAndCountsWhatIsDueUpToTheHorizons) {
    const std::vector<std::pair<MaintenanceInterval, DueState>> cases{
        {{.reading = 0, .date = {2020, 1, 1}}, DueState::NotDue},
        {{.reading = 1, .watch = Watch::Date}, DueState::NotDue},
        {{.reading = 2, .date = {2026, 6, 15}, .watch = Watch::Date}, DueState::Overdue},
        {{.reading = 3, .date = {2026, 7, 15}, .watch = Watch::Date}, DueState::Warning},
        {{.reading = 4, .date = {2026, 7, 16}, .watch = Watch::Date}, DueState::NotDue},
        {{.reading = 5, .date = {2020, 1, 1}, .watch = Watch(7)}, DueState::NotDue},
        {{.reading = 100000, .description = "Olej a filtr"}, DueState::Overdue},
        {{.reading = 100400, .date = {2026, 1, 1}, .watch = Watch::Both}, DueState::Overdue},
        {{.reading = 100500, .description = "Brzdová kapalina"}, DueState::Warning},
        {{.reading = 100501}, DueState::NotDue},
    };
    for (const auto& entry : cases)
        addInterval(entry.first);
    addRow("lekarnicky", {{"aid", vehicle_}, {"datum", QDate(2026, 7, 1)}});
    open(Intervals);
    Snapshot(page_, "intervals");

    ASSERT_EQ(grid_.rows().size(), cases.size());
    // Rows are matched with cases by position, so the readings of the cases have to keep rising
    // when one is added.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(grid_.rows()[i].state, cases[i].second) << i;
    EXPECT_EQ(ColumnTexts(grid_, 1)[1], "-");
    // Three overdue and two with a warning. The count for the vehicle adds the two up to 5.
    EXPECT_EQ(page_.status().summary, "Maintenance   |   Warning: 3 / 2");
    EXPECT_EQ(db::Read(db_, CountDueMaintenance, vehicle_).text(), "Maintenance (5), First-aid kit (1)");
    // The first-aid kit expires within the 30 days, so its button is bold; no inspection is
    // stored, so that one stays plain.
    EXPECT_TRUE(Find(page_, "btnUdrzbaRezimLekarnicka").font().bold());
    EXPECT_FALSE(Find(page_, "btnUdrzbaRezimProhlidky").font().bold());

    // The search ignores case and outer spaces.
    page_.search(" BRZDOVÁ ");
    EXPECT_EQ(page_.status().count, "1 / 10 items");
}

// After each change the open page, which is only told what changed, has to show the same as a new
// page that loads everything. The changes run in order on one database and build on each other,
// first with the intervals shown and then with the repairs.
TEST_F(MaintenancePage, TakesUpEachKindOfChangeAsAFullReloadWould) {
    addInterval({.reading = 100500, .description = "Olej"});
    addInterval({.reading = 101000, .description = "Rozvody"});
    const int brakes = addExpense(vehicle_, {2026, 5, 1}, 3000, {{"popis", "Brzdy"}});
    addRow("opravy", {{"aid", vehicle_}, {"datum", QDate(2026, 5, 1)}, {"popis", "Brzdy"}, {"vid", brakes}});
    const int other = addVehicle("Fabia");
    // All that a change could leave stale, as lines of text: the status, each row with its state
    // and sum, and which buttons are bold because something is due.
    const auto shown = [](const TfraUdrzba& shownPage) {
        QStringList lines{shownPage.status().summary, shownPage.status().count};
        for (const TUdrzbaZaznam& row : Find<RecordGrid<TUdrzbaZaznam>>(shownPage, "VSTS").rows())
            lines << FormatText("%d|%s|%d|%s|%.2f|%d", row.id, row.dateText(), row.tachometr, row.popis, row.soucet,
                                static_cast<int>(row.state));
        for (QWidget* button : shownPage.findChildren<QPushButton*>())
            lines << button->objectName() + (button->font().bold() ? " due" : "");
        return lines;
    };
    // The changes capture this by reference. It rises by 1000 after each of them, so the next trip
    // or refuelling moves the odometer again.
    int odometer = 100000;
    // Each function first writes to the database and then returns the notice of it. The notices
    // differ in how much they tell: ids of records, a vehicle without ids, another vehicle, or
    // nothing at all, when anything may have changed.
    const std::vector<std::pair<const char*, std::function<DataChange()>>> changes{
        {"trip that moves the odometer",
         [&] { return DataChange::trips(vehicle_, {addTrip(vehicle_, QDate(2026, 6, 2), odometer, odometer + 300)}); }},
        {"refuelling that moves it",
         [&] {
             addRefuelling(vehicle_, {2026, 6, 3}, odometer + 400);
             return DataChange::refuellings(vehicle_);
         }},
        {"trip before the last reading",
         [&] { return DataChange::trips(vehicle_, {addTrip(vehicle_, QDate(2026, 5, 2), 10, 20)}); }},
        {"expense of a repair",
         [&] {
             execute("UPDATE vydaje SET cena = cena + 100 WHERE id = :id", {{"id", brakes}});
             return DataChange::expenses(vehicle_, {brakes});
         }},
        {"new interval", [&] { return DataChange::maintenance(vehicle_, {addInterval({.reading = odometer + 200})}); }},
        {"intervals of a template",
         [&] {
             for (const int reading : {odometer + 100, odometer + 5000})
                 addInterval({.reading = reading, .description = "Šablona"});
             return DataChange::maintenance(vehicle_, {});
         }},
        {"another vehicle's trip",
         [&] { return DataChange::trips(other, {addTrip(other, QDate(2026, 6, 2), 0, 900'000)}); }},
        {"a change of anything",
         [&] {
             addRow("lekarnicky", {{"aid", vehicle_}, {"datum", QDate(2026, 6, 20)}});
             return DataChange();
         }},
    };
    for (const MaintenanceMode mode : {Intervals, Repairs}) {
        open(mode);
        for (const auto& [name, change] : changes) {
            selection_.notifyDataChanged(change());
            odometer += 1000;
            // Brings the page up to date with the notified change before it is compared.
            page_.ensureLoaded();
            TfraUdrzba reloaded(db_, selection_, {});
            reloaded.setMode(mode);
            EXPECT_EQ(shown(page_), shown(reloaded)) << name;
        }
    }
}

TEST_F(MaintenancePage, AFailedLoadLeavesNoRowToActOn) {
    addInterval({.reading = 120000});
    open(Intervals);
    ASSERT_EQ(grid_.rows().size(), 1);
    int changes = 0;
    QObject::connect(&page_, &Page::viewChanged, [&] { ++changes; });
    // Without the view and the table the next load has to fail. The empty search below sets it
    // off.
    execute("DROP VIEW V_SEMAFOR");
    execute("DROP TABLE udrzba");
    page_.search({});
    expectMessage(lng::Dialogs("CantObtainData"));
    // The row loaded before must go: left in the grid, it could still be edited or deleted. The
    // page reports the change of view just once.
    EXPECT_TRUE(grid_.isEmpty());
    EXPECT_FALSE(page_.state().canDelete || page_.state().canEdit);
    EXPECT_EQ(changes, 1);
}

// The period is March 2025. The interval of 2027 shows all the same, while the history holds only
// the entry of 2025.
TEST_F(MaintenancePage, FollowsThePeriodOnlyInListsOfThePastAndKeepsALayoutForEach) {
    addInterval({.date = {2027, 1, 1}});
    for (const int year : {2025, 2026}) {
        addRow("historie_servis",
               {{"aid", vehicle_}, {"typ", 5}, {"datum", QDate(year, 3, 31)}, {"popis", "STK"}, {"poznamka", " ok "}});
    }
    selection_.setPeriod({2025, 3});
    open(Intervals);
    EXPECT_EQ(grid_.rows().size(), 1);
    grid_.setColumnWidth(0, 222);

    open(Repairs);
    EXPECT_NE(grid_.columnWidth(0), 222);
    open(History);
    // The note is trimmed and put in brackets behind the description.
    EXPECT_EQ(ColumnTexts(grid_, 1) + ColumnTexts(grid_, 3), QStringList({"Inspections", "STK (ok)"}));
    EXPECT_FALSE(page_.state().canCreate || page_.state().canEdit);
    user_.willAnswerYes();
    page_.deleteRecords();
    // Deleting takes the one entry shown; that of 2026, outside the period, stays.
    EXPECT_EQ(count("historie_servis"), 1);

    open(Intervals);
    // The width set earlier belongs to the list of intervals and comes back with it.
    EXPECT_EQ(grid_.columnWidth(0), 222);
}

// The next reading counts from the present odometer and not from the missed one: 100000 + 15000 =
// 115000, and the date is 12 months from today. The second click finds the item already moved on
// and must not write the history again.
TEST_F(MaintenancePage, DoneWritesHistoryAndMovesTheItemOnOnce) {
    const int oil = addInterval({.reading = 90000, .repeatFlag = 1, .repeatKm = 15000, .repeatMonths = 12});
    for (int attempt = 0; attempt < 2; ++attempt) {
        open(Intervals);
        Click(page_, "btnUdrzbaSplneno");
    }
    const MaintenanceInterval next = db::Read(db_, LoadInterval, oil).value();
    EXPECT_EQ(std::tie(next.reading, next.date, next.watch), std::tuple(115000, QDate(2027, 6, 15), Watch::Both));
    EXPECT_EQ(count("historie_servis WHERE typ = 0 AND tachometr = 100000 AND datum = '2026-06-15'"), 1);

    // Neither of these repeats, so being done takes them out of their lists.
    addRow("prohlidky", {{"aid", vehicle_}, {"popis", "STK"}, {"opakovat_mesice", 0}});
    addRow("lekarnicky", {{"aid", vehicle_}});
    for (const MaintenanceMode mode : {Inspections, Kits}) {
        open(mode);
        chooseFromMenu("Done");
        EXPECT_TRUE(grid_.isEmpty());
    }
    // The interval's entry from above and one more from the inspection and the kit together.
    EXPECT_EQ(count("historie_servis"), 2);
}

// 100000 + INT_MAX does not fit an int. The history entry and the next reading stand or fall
// together, so the refusal leaves no entry behind.
TEST_F(MaintenancePage, DoneKeepsNoHistoryWhenTheNextReadingDoesNotFit) {
    addInterval({.reading = 1, .repeatFlag = 1, .repeatKm = INT_MAX});
    open(Intervals);
    Click(page_, "btnUdrzbaSplneno");
    expectMessage("too large");
    EXPECT_EQ(count("historie_servis"), 0);
}

TEST_F(MaintenancePage, IntervalEditorRefusesThePastUnlessTheItemRepeats) {
    open(Intervals);
    // The dialog stays open after each refusal, so one visit runs through all the stages: a
    // reading in the past without repetition, repetition without its months, and at last a
    // complete entry.
    user_.willUse<Dialog>([&](Dialog& editor) {
        Type(editor, "ledTachometr", "80000");
        Click(editor, "btOk");
        expectMessage("100000");
        Find<QAbstractButton>(editor, "rbOboji").click();
        Find<QAbstractButton>(editor, "cbOpakovat").click();
        Find(editor, "ledKM").actions().at(7)->trigger();
        Click(editor, "btOk");
        expectMessage("needs its interval");
        // The refused field shows the 0 it was read as.
        EXPECT_EQ(TextOf(editor, "ledMesice"), "0") << "What was taken for 0";
        Type(editor, "ledMesice", "1");
        Find<QDateEdit>(editor, "dtpDatum").setDate({2026, 1, 31});
        Click(editor, "btOk");
    });
    page_.createRecord();
    ASSERT_TRUE(grid_.current());
    // A repeating item may start in the past and is moved on to the first value not yet passed.
    // The date goes month by month from 31 January: February cuts it to the 28th, which then
    // stays, so it arrives at 28 June and not at the 30th.
    EXPECT_EQ(std::tie(grid_.current()->tachometr, grid_.current()->datum), std::tuple(110000, QDate(2026, 6, 28)));
}

// The date is yesterday. With the interval emptied nothing repeats, so the past date is refused.
// The letter in "1a44" is dropped, and 144 months are 12 years, which leads from 14 June 2026 to
// 14 June 2038.
TEST_F(MaintenancePage, InspectionEditorKeepsALongIntervalAndTakesAnEmptyOneForNone) {
    addRow("prohlidky", {{"aid", vehicle_}, {"datum", QDate(2026, 6, 14)}, {"opakovat_mesice", 180}});
    open(Inspections);
    user_.willUse<Dialog>([&](Dialog& editor) {
        // The spin box has to allow 180, or opening the dialog would already cut the stored
        // interval down.
        EXPECT_EQ(Find<QSpinBox>(editor, "ledOpakovat").value(), 180);
        Find<QSpinBox>(editor, "ledOpakovat").selectAll();
        QTest::keyClick(&Find(editor, "ledOpakovat"), Qt::Key_Backspace);
        Click(editor, "btOk");
        expectMessage("in the past");
        Type(editor, "ledOpakovat", "1a44");
        Click(editor, "btOk");
    });
    page_.editRecord();
    EXPECT_EQ(count("prohlidky WHERE datum = '2038-06-14' AND opakovat_mesice = 144"), 1);
}

// A kit may expire today at the earliest; yesterday is refused.
TEST_F(MaintenancePage, AnExpiredKitIsRefused) {
    open(Kits);
    user_.willUse<Dialog>([&](Dialog& editor) {
        Find<QDateEdit>(editor, "dtpDatum").setDate({2026, 6, 14});
        Click(editor, "btOk");
        expectMessage("in the past");
        Find<QDateEdit>(editor, "dtpDatum").setDate({2026, 6, 15});
        Click(editor, "btOk");
    });
    page_.createRecord();
    EXPECT_EQ(count("lekarnicky"), 1);
}

TEST_F(MaintenancePage, ARepairStaysWhileLinkedAndADisconnectOutlivesCancel) {
    addExpense(vehicle_, {2026, 2, 3}, 250.5, {{"popis", "Spojka"}});
    open(Repairs);
    user_.willUse<Dialog>([&](Dialog& editor) {
        // Registered inside the first dialog, because the picker opens from it and blocks in the
        // click below.
        user_.willUse<Dialog>([](Dialog& picker) {
            Find<GridView>(picker, "lvVydaje").selectAll();
            Click(picker, "btZvolit");
        });
        Click(editor, "PropojitSVydajem");
        // With the link made, the entry for loading from an expense is no longer offered.
        EXPECT_FALSE(Find<QAction>(editor, "NacistZVydaje").isEnabled());
        Click(editor, "btOk");
    });
    page_.createRecord();
    // Description and date come from the linked expense, and a single one fills only the first
    // slot.
    EXPECT_EQ(count("opravy WHERE popis = 'Spojka' AND datum = '2026-02-03' AND vid2 IS NULL"), 1);
    EXPECT_TRUE(page_.status().summary.contains("Total: 250,50"));

    user_.willAnswerYes();
    page_.deleteRecords();
    // Even a confirmed deletion is refused as long as the expense is linked.
    expectMessage("cannot be deleted");

    // The dialog is left without its OK button, yet the link is gone for good: the repair's price
    // drops to 0,00.
    user_.willUse<Dialog>([](Dialog& editor) { Click(editor, "PropojitSVydajem"); });
    page_.editRecord();
    Settle();
    EXPECT_EQ(ColumnTexts(grid_, 2), QStringList{"0,00"});
}

TEST_F(MaintenancePage, DocumentsOfARepairLandInTheFolderUnderDistinctNames) {
    // Stores an expense with one document under the given name and returns its id, which a slot of
    // the repair then refers to.
    const auto expense = [&](const char* name, const char* content) {
        return addExpense(vehicle_, {2026, 1, 1}, 1, {{"dokument1", QByteArray(content)}, {"dokument1_nazev", name}});
    };
    const auto exportDocuments = [&] {
        open(Repairs);
        user_.willChoose(path(""));
        chooseFromMenu("Export the repair's documents");
    };
    // A name that is no file name gives way to the slot's own, with the suffix of what the document holds.
    addRow("opravy", {{"aid", vehicle_}, {"vid", expense("x/..", "%PDF-1.4")}});
    exportDocuments();
    expectMessage("has been saved");
    EXPECT_EQ(ReadFile(path("Document 1.pdf")), "%PDF-1.4");

    // Both names carry a path and come down to bill.pdf. The first document replaces the old file
    // of that name in the folder; the second, being of the same export, gets a number instead of
    // overwriting the first.
    addRow("opravy", {{"aid", vehicle_}, {"vid", expense("../bill.pdf", "a")}, {"vid4", expense("C:\\bill.pdf", "b")}});
    WriteFile(path("bill.pdf"), "old");
    exportDocuments();
    EXPECT_EQ(ReadFile(path("bill.pdf")) + ReadFile(path("bill (2).pdf")), "ab");
}

TEST_F(MaintenancePage, EachFormatShowsTheListInItsOwnWay) {
    addInterval({.reading = 99000, .description = "Olej \"5W\" <a>"});
    addInterval({.reading = 100200, .date = {2026, 9, 1}, .description = "Brzdy"});
    open(Intervals);
    // Exports the list and returns the path that the page opened afterwards. For CSV that is the
    // folder and not the file, so the file name is added there.
    const auto exported = [&](report::Format format) {
        page_.report(format);
        return user_.opened.last().toLocalFile();
    };

    const QString csv =
        exported(report::Format::Csv) + "/Maintenance intervals Octavia (1A1) (15-06-2026 12-00-00).csv";
    EXPECT_EQ(ReadFile(csv).split('\n').at(1), "\"99000\";\"-\";\"Olej \"\"5W\"\" <a>\"\r");

    const SheetContent sheet = ReadWorkbook(exported(report::Format::Xlsx)).at(0);
    // In the workbook only the overdue row is red; the one with a warning has no colour of its
    // own.
    EXPECT_EQ(sheet["A4"].color + '|' + sheet["A5"].color, "FF0000|");
    EXPECT_EQ(sheet["A7"].text(), "---");

    const QString text = PdfText(exported(report::Format::Pdf));
    for (const char* part : {"Maintenance intervals - Octavia [1A1]", "OK", "<a>", "Total: 2 items"})
        EXPECT_TRUE(text.contains(part)) << part;

    // The file is the page for paper, as the PDF is.
    settings::ProductSite.set("https://karvon.example");
    const QString html = QString::fromUtf8(ReadFile(exported(report::Format::Html)));
    const QStringList lines = html.split("\r\n");
    // Guards the line positions used below: a line added to the page shifts all that follow it.
    ASSERT_EQ(lines.size(), 39) << qPrintable(html);
    EXPECT_EQ(lines.first(), R"(<!DOCTYPE html><html><head><meta charset="utf-8">)");
    EXPECT_EQ(lines.mid(2, 3).join('\n'), "<style>\n  @page { size: A4 portrait; margin: 12mm 10mm; }\n"
                                          "  body { font-family: -apple-system, BlinkMacSystemFont, \"Segoe UI\", "
                                          "Roboto, Arial, sans-serif; font-size: 8.5pt; margin: 0; color: #111; }");
    EXPECT_EQ(lines.at(10),
              "  th, td { border: 1px solid #777; padding: 4px 6px; overflow: hidden; white-space: nowrap; "
              "text-overflow: ellipsis; }");
    EXPECT_EQ(lines.at(18), "  .overdue { color: #b00000 !important; font-weight: bold; background-color: #ffe4e1 "
                            "!important; -webkit-print-color-adjust: exact; print-color-adjust: exact; }");
    EXPECT_EQ(lines.at(20), "  .total-row { font-weight: bold; background-color: #fafafa !important; border-top: 2px "
                            "solid #555; -webkit-print-color-adjust: exact; print-color-adjust: exact; }");
    // From here the page is compared whole. The description shows that markup is escaped, and the
    // thousands are parted by a no-break space so that a number cannot wrap.
    EXPECT_EQ(lines.mid(22).join('\n'),
              QString("</style>\n"
                      "</head><body>\n"
                      "<h2>Maintenance intervals - Octavia [1A1]</h2>\n"
                      "<table><thead><tr>\n"
                      "  <th class=\"num\" style=\"width: 15%;\">Odometer (km)</th>\n"
                      "  <th class=\"center\" style=\"width: 16%;\">Date</th>\n"
                      "  <th class=\"left\">Description</th>\n"
                      "  <th class=\"center\" style=\"width: 40px;\">OK</th>\n"
                      "</tr></thead><tbody>\n"
                      "<tr class=\"overdue\"><td class=\"num\">99\u00a0000</td><td class=\"center\">-</td>"
                      "<td class=\"left\">Olej \"5W\" &lt;a&gt;</td>"
                      "<td class=\"chk-cell\"><span class=\"checkbox\"></span></td></tr>\n"
                      "<tr class=\"warning\"><td class=\"num\">100\u00a0200</td><td class=\"center\">01.09.2026</td>"
                      "<td class=\"left\">Brzdy</td><td class=\"chk-cell\"><span class=\"checkbox\"></span></td></tr>\n"
                      "<tr class=\"total-row\"><td colspan=\"4\">Total: 2 items</td></tr>\n"
                      "</tbody></table>\n"
                      "<div class=\"footer\">\n"
                      "Created on 15.06.2026 12:00:00 with Karvon %1 &bull; https://karvon.example\n"
                      "</div></body></html>\n")
                  .arg(ProductVersion));

    // Without an address the footer has no bullet.
    settings::ProductSite.set("");
    EXPECT_EQ(QString::fromUtf8(ReadFile(exported(report::Format::Html))).split("\r\n").at(36),
              "Created on 15.06.2026 12:00:00 with Karvon " + QString(ProductVersion));
}

// Only a year is set, so the month reads "All". Unlike the intervals, the repairs have a box with
// the period above the table and a sum in the last row.
TEST_F(MaintenancePage, TheRepairsPageShowsItsPeriodAndTheirSum) {
    addRow("opravy", {{"aid", vehicle_},
                      {"datum", QDate(2026, 2, 1)},
                      {"popis", "Sklo & stěrače"},
                      {"vid", addExpense(vehicle_, {2026, 2, 1}, 1250.5)}});
    selection_.setPeriod({2026});
    open(Repairs);
    page_.report(report::Format::Html);
    const QStringList lines = QString::fromUtf8(ReadFile(user_.opened.last().toLocalFile())).split("\r\n");
    // The 39 lines of the intervals page above, plus three for the period box, less one column and
    // one row.
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines.mid(25, 12).join('\n'),
              "<div class=\"filter-box\">\n"
              "<span><strong>Year:</strong> 2026</span> | <span><strong>Month:</strong> All</span>\n"
              "</div>\n"
              "<table><thead><tr>\n"
              "  <th class=\"center\" style=\"width: 15%;\">Date</th>\n"
              "  <th class=\"left\" style=\"width: 65%;\">Description</th>\n"
              "  <th class=\"num\" style=\"width: 20%;\">Price (Kč)</th>\n"
              "</tr></thead><tbody>\n"
              "<tr><td class=\"center\">01.02.2026</td><td class=\"left\">Sklo &amp; stěrače</td>"
              "<td class=\"num\">1\u00a0250,50</td></tr>\n"
              "<tr class=\"total-row\"><td colspan=\"2\">Total: 1 item</td><td class=\"num\">1\u00a0250,50</td></tr>\n"
              "</tbody></table>\n"
              "<div class=\"footer\">");
}

TEST_F(MaintenancePage, PrintsTheRepairsOfThePeriodWithTheirTotal) {
    const auto addRepair = [&](QDate date, double price, const char* description) {
        addRow(
            "opravy",
            {{"aid", vehicle_}, {"datum", date}, {"popis", description}, {"vid", addExpense(vehicle_, date, price)}});
    };
    addRepair({2025, 12, 31}, 1000, "Výfuk");
    addRepair({2026, 1, 1}, 250.5, "Spojka");
    addRepair({2026, 2, 1}, 100, "Čelní sklo");
    selection_.setPeriod({2026});
    open(Repairs);
    // Has to be set before the report, which asks for the printer at once.
    WillPrintTo(user_, path("printout.pdf"));
    page_.report(report::Format::Print);

    // Line breaks and repeated spaces depend on how the text was laid out, so they are evened out
    // before searching.
    const QString text = PdfText(path("printout.pdf")).simplified();
    // The total is 250,50 + 100; the repair of 31 December 2025 is outside the year and must be
    // missing from both the list and the sum.
    for (const char* part : {"Repairs - Octavia [1A1]", "Year: 2026", "Čelní sklo", "Total: 2 items", "350,50 Kč"})
        EXPECT_TRUE(text.contains(part)) << part << " in " << qPrintable(text);
    EXPECT_FALSE(text.contains("Výfuk"));
}

} // namespace
} // namespace karvon::test
