/*
 * Exports small fixed reports to CSV, HTML, PDF, workbook and printer, then reads the results back
 * and compares them with sums and texts worked out by hand. One layout turns the purchases into a
 * flat list or a tree of years and months. The fixture passes the finished report to RunReport and
 * learns from its scripted user what was opened and said. Expected file names and the closing line
 * of a printout carry 15.06.2026 12:00:00, so the clock has to stand there. Other tests drive the
 * PDF parts, the workbook writer and the page painter directly.
 */
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/common/pdf.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/text_format.h"
#include "report/captions.h"
#include "report/export_file.h"
#include "report/page_painter.h"
#include "report/workbook.h"
#include "report/writers.h"
#include "support/app_test.h"
#include "support/desktop_opener.h"
#include "support/environment.h"
#include "support/printing.h"
#include "support/readers.h"
#include "support/widgets.h"
#include "ui/report_commands.h"

#include <QApplication>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace karvon::report {
namespace {

using testing::HasSubstr;

struct Purchase {
    QDate date;
    QString text;
    double price;
};

// Letters outside ASCII, quotes, a tag and an ampersand in one text, so that it meets the quoting
// of CSV, the escaping of HTML and the encoding of a file at once.
const QString Awkward = "Žlutý \"kůň\" <b> & syn";

// The prices add up to 1244.25: 1234.50 and 10.25 make 1244.75 in 2025, and the 0.50 of 2026 comes
// off. The second text looks like a formula and holds the CSV separator, and the third is empty.
const std::vector<Purchase> FewPurchases{
    {{2025, 1, 5}, Awkward, 1234.5}, {{2025, 2, 6}, "=a;b", 10.25}, {{2026, 2, 7}, "", -0.5}};

std::vector<Purchase> ManyPurchases() {
    std::vector<Purchase> purchases = FewPurchases;
    // The 97 extra purchases cost 1 apiece, which brings the count to 100 and the total to
    // 1341.25. Their texts have 0 to 29 words before an end mark whose number tells the rows
    // apart.
    for (int i = 0; i < 97; ++i)
        purchases.push_back({{2026, 3, 1}, QString("word ").repeated(i % 30) + QString("end%1.").arg(i), 1});
    return purchases;
}

// In a workbook the columns become A, B and C in this order, and the tests address cells by those
// letters. The unit Kč goes with the sums; single prices are shown without it.
Layout<Purchase> PurchaseLayout() {
    Layout<Purchase> layout;
    layout.add(DateColumn("Day", 15).centered(), &Purchase::date);
    layout.add(TextColumn("What & \"why\""), &Purchase::text);
    layout.add(NumberColumn("Price", 2, 20).summed("Kč").accent(), &Purchase::price);
    return layout;
}

// Title and sheet name hold brackets, a slash and a tag, characters that file names, sheet names
// or HTML have to replace.
Report EmptyReport() {
    return {.title = "Costs [1A/2] <x>",
            .sheetName = "[1A/2]",
            .filterLines = {PeriodLine("2025", "All")},
            .totalsLabel = TotalLabel(),
            .style = {.orientation = QPageLayout::Portrait, .groupSums = true}};
}

// A negative price flags its row as an error. In FewPurchases that is the third row, which the
// tests find again as row-error in HTML and as red text in cell C8.
Report ListOf(const std::vector<Purchase>& purchases) {
    Report report = EmptyReport();
    PurchaseLayout().fill(report, purchases, [](const Purchase& p) { return p.price < 0 ? Flag::Error : Flag::None; });
    return report;
}

// Flattens the groups into lines of depth 0 for a year, 1 for a month and 2 for a purchase.
// FewPurchases gives eight lines: 2025, January, a purchase, February, a purchase, 2026, February,
// a purchase.
Report TreeOf(const std::vector<Purchase>& purchases) {
    const auto years = GroupByYearAndMonth(AllRows(purchases.size()), [&](int row) { return purchases[row].date; });
    Outline outline;
    // The outline stores the addresses of the groups, so the loops must run by reference and years
    // must live until fill has returned. A copied loop variable would leave pointers to something
    // gone by the next round.
    for (const RowGroup& year : years) {
        outline.push_back({0, &year});
        for (const RowGroup& month : year.groups) {
            outline.push_back({1, &month});
            for (const int row : month.rows)
                outline.push_back({2, nullptr, row});
        }
    }
    Report report = EmptyReport();
    PurchaseLayout().fill(report, purchases, outline);
    return report;
}

class Reports : public test::AppTest {
protected:
    void run(Format format, const Report& report) {
        RunReport(nullptr, format, [&] { return report; });
    }

    /// Exports, and returns what was opened afterwards.
    QString exported(Format format, const Report& report) {
        // For CSV the folder is opened rather than the file, so the result is then the export
        // folder without its closing slash. An empty result means that nothing was opened.
        // Messages stay with user_ until a test takes them.
        run(format, report);
        return user_.opened.isEmpty() ? QString() : user_.opened.takeLast().toLocalFile();
    }

    QStringList exportedFiles() const { return QDir(ExportDir()).entryList(QDir::Files); }

    // Expects the report TreeOf(ManyPurchases()), whichever way its PDF was made. The figures
    // follow from the data: the heading of 2025 shows 1234.50 + 10.25 = 1244.75.
    void expectWholeTreeOnPages(const QString& pdf) {
        const QStringList pages = test::PdfPages(pdf);
        // Leaves this helper when there is no second page, so pages.last() below has a page to
        // return. The calling test goes on all the same.
        ASSERT_GT(pages.size(), 1);
        for (const QString& page : pages)
            EXPECT_TRUE(page.contains("Day What & \"why\" Price")) << page;
        const std::string text = pages.join('\n').toStdString();
        for (const char* expected : {"Costs [1A/2] <x>", "Year: 2025 | Month: All", "2025 1 244,75 Kč", "end96.",
                                     "05.01.2025 Žlutý \"kůň\" <b> & syn 1 234,50", "Total: 1 341,25 Kč"})
            EXPECT_THAT(text, HasSubstr(expected));
        // The closing line belongs to the last page alone: the filter keeps the pages that contain
        // it, and that must be this one page.
        EXPECT_EQ(pages.filter("Created on 15.06.2026 12:00:00 with Karvon 2027.1"), QStringList{pages.last()});
    }
};

TEST_F(Reports, CsvHoldsOnlyQuotedRecords) {
    EXPECT_EQ(exported(Format::Csv, TreeOf(FewPurchases)) + '/', ExportDir());
    EXPECT_EQ(user_.takeMessages().size(), 1);
    // The headings of the tree and the total are left out, so the captions and three records
    // remain. In the file name the slash and the angle brackets became underscores, while the
    // square brackets stayed.
    EXPECT_EQ(ReadFile(ExportDir() + "Costs [1A_2] _x_ (15-06-2026 12-00-00).csv").toStdString(),
              "\uFEFF\"Day\";\"What & \"\"why\"\"\";\"Price\"\r\n"
              "\"05.01.2025\";\"Žlutý \"\"kůň\"\" <b> & syn\";\"1\u00a0234,50\"\r\n"
              "\"06.02.2025\";\"'=a;b\";\"10,25\"\r\n"
              "\"07.02.2026\";\"\";\"-0,50\"\r\n");
}

TEST_F(Reports, ALongCsvIsWrittenWholeAndInUtf8) {
    // Texts of every length, so that quotes and letters of two bytes fall on each place of the file's pieces. A text
    // cut inside a pair of surrogates keeps a stray half, which is written as "?", as in every other file.
    std::vector<Purchase> purchases;
    QByteArray expected = "\xEF\xBB\xBF\"Day\";\"What & \"\"why\"\"\";\"Price\"\r\n";
    // The remainders by 7, 5 and 365 vary quotes, stray halves and dates separately, and the dates
    // stay within 2025. Quarters are exact in binary, so i = 3 is 0.75 and no rounding enters the
    // expected text.
    for (int i = 0; i < 20'000; ++i) {
        const QString stray = i % 5 ? QString() : QString(QChar(0xD83D));
        const QString text = QString("Žluť\"").repeated(i % 7) + stray + QString::number(i);
        purchases.push_back({QDate(2025, 1, 1).addDays(i % 365), text, i / 4.0});
        expected += FormatText("\"%s\";\"%s\";\"%s\"\r\n", FormatDate(purchases.back().date),
                               QString(text).replace("\"", "\"\""), FormatNumber(i / 4.0, 2))
                        .toUtf8();
    }
    // A shorter content would prove little about the joints between the file's pieces.
    ASSERT_GT(expected.size(), 1 << 20);
    // Where the two part, instead of a megabyte of each.
    const auto difference = [&expected](const QByteArray& written) {
        // An export cut short agrees up to its own end, so the sizes are compared too. Otherwise
        // up to 40 bytes are returned, from 20 before the first difference. With a difference at
        // byte 5 the negative start shortens this to the first 25 bytes.
        const auto [at, _] = std::ranges::mismatch(written, expected);
        return at == written.end() && written.size() == expected.size()
                   ? QByteArray()
                   : written.mid(at - written.begin() - 20, 40) + " at byte " +
                         QByteArray::number(at - written.begin());
    };
    EXPECT_EQ(exported(Format::Csv, ListOf(purchases)) + '/', ExportDir());
    EXPECT_EQ(difference(ReadFile(ExportDir() + "Costs [1A_2] _x_ (15-06-2026 12-00-00).csv")), "");
    EXPECT_EQ(difference(CsvContent(ListOf(purchases))), "");
    EXPECT_EQ(QDir(ExportDir()).entryList(QDir::Files).size(), 1);
}

TEST_F(Reports, CsvKeepsTextsFromOutsideFromRunningAsFormulas) {
    // Each pair is a text and what stands between the quotes in the file. A leading =, +, -, @,
    // tab or carriage return may start a formula, but "-12,5", "+420 123" and rows of dashes are
    // kept as they are. "--1" is none of these, so it gets the apostrophe.
    const std::pair<QString, QString> cases[] = {
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"\"http://x\"\")"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\r=x", "'\r=x"},
        {"-12,5", "-12,5"},
        {"+420 123", "+420 123"},
        {"-", "-"},
        {"---", "---"},
        {"--1", "'--1"},
        {"a=b", "a=b"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(CsvContent(std::vector{QStringList{text}}), "\xEF\xBB\xBF\"" + written.toUtf8() + "\"\r\n") << text;
    }

    // Cells that hold a number or a date are written as they are shown, whatever their text.
    Report report = EmptyReport();
    // A caption is guarded like a cell, so "=caption" gets its apostrophe too.
    report.columns = {TextColumn("=caption"), NumberColumn("Price", 2)};
    report.rows.push_back({.cells = {Cell("-x"), Cell(-1.0, "-1 Kč")}});
    EXPECT_EQ(CsvContent(report), "\xEF\xBB\xBF\"'=caption\";\"Price\"\r\n\"'-x\";\"-1 Kč\"\r\n");
}

TEST_F(Reports, HtmlEscapesEveryText) {
    // In an attribute the quote has to be escaped as well, or it would end the link's address. In
    // a table cell it may stay, as the expected texts below show.
    settings::ProductSite.set("https://example.org/?a&b\"");
    Report report = ListOf(FewPurchases);
    report.filterLines.push_back({{"<x>", "<x>"}});
    // The tag now stands in the title, the filter line, the unit of the sum and the totals label,
    // and Awkward brings <b>. A single one written unescaped fails the test.
    report.columns.back().sumUnit = report.totalsLabel = "<x>";
    const std::string page = ReadFile(exported(Format::Html, report)).toStdString();
    EXPECT_THAT(page, testing::Not(testing::AnyOf(HasSubstr("<x>"), HasSubstr("<b>"))));
    for (const char* expected : {"<td>Žlutý \"kůň\" &lt;b&gt; &amp; syn</td>", "<tr class=\"row-error\">",
                                 "href=\"https://example.org/?a&amp;b&quot;\"", "</body></html>\r\n"})
        EXPECT_THAT(page, HasSubstr(expected));
}

// The word joiners that hold a unit to its slash on screen are invisible in a file, where a search for "l/100" or
// "Kč/km" would pass them by.
TEST_F(Reports, FilesCarryUnitsWithoutTheirWordJoiners) {
    settings::Currency.set("Kč");
    const QString consumption = FigureWithUnit("6,50", "l/100 km");
    const QString costPerKm = WithCurrency("2,50", "km");
    // Without joiners in the source texts the checks below would pass for nothing.
    ASSERT_TRUE(consumption.contains(WordJoiner) && costPerKm.contains(WordJoiner));
    Report report = ListOf({{{2025, 1, 5}, consumption, 1}, {{2025, 1, 6}, "\"" + costPerKm + "\"", 2}});
    report.filterLines.push_back({{"Rate", costPerKm}});
    const QString joiner = QString(WordJoiner);
    for (const auto& [format, suffix] :
         {std::pair{Format::Csv, ".csv"}, {Format::Html, ".html"}, {Format::Xlsx, ".xlsx"}}) {
        run(format, report);
        const QStringList files = exportedFiles().filter(suffix);
        ASSERT_EQ(files.size(), 1) << suffix;
        const QString file = ExportDir() + files[0];
        QString content = QString::fromUtf8(ReadFile(file));
        if (format == Format::Xlsx) {
            // A workbook is a compressed archive, so its bytes can't be searched; the texts of its
            // cells take their place.
            content.clear();
            const test::SheetContent sheet = test::ReadWorkbook(file).at(0);
            for (const test::SheetCell& cell : sheet.cells)
                content += cell.text() + '|';
        }
        EXPECT_FALSE(content.contains(joiner)) << content.toStdString();
        for (const char* shown : {"6,50\u00a0l/100\u00a0km", "2,50\u00a0Kč/km"})
            EXPECT_TRUE(content.contains(QString::fromUtf8(shown))) << shown << " in " << content.toStdString();
    }
}

TEST_F(Reports, PdfRepeatsItsHeaderOnEveryPage) {
    expectWholeTreeOnPages(exported(Format::Pdf, TreeOf(ManyPurchases())));
}

TEST_F(Reports, PdfPrintedInPartsJoinsThemInOrder) {
    const Report report = TreeOf(ManyPurchases());
    const QStringList parts = PdfParts(report, 20);
    ASSERT_EQ(parts.size(), 4);
    const QString pdf = path("parts.pdf");
    std::vector<qsizetype> progress;
    ASSERT_TRUE(PartsToPdf(parts, pdf, {}, [&](qsizetype done, qsizetype) { progress.push_back(done); }));
    // Four parts and the joining make five steps.
    EXPECT_EQ(progress, (std::vector<qsizetype>{1, 2, 3, 4, 5}));
    expectWholeTreeOnPages(pdf);
    const QString text = test::PdfText(pdf);
    // Title and total belong to the whole report, so the joined file must not repeat them for each
    // part.
    for (const char* once : {"Costs [1A/2] <x>", "Total: 1 341,25 Kč"})
        EXPECT_EQ(text.count(once), 1) << once;
    // Short texts, which no cell cuts.
    qsizetype at = 0;
    // Visits the numbers whose text has at most six words: 0 to 6, then 6 + 24 = 30 to 36, 60 to
    // 66 and 90 to 96. A search starts at the previous find, so a text out of order gives -1 and
    // fails.
    for (int i = 0; i < 97; i += i % 30 == 6 ? 24 : 1) {
        const qsizetype found = text.indexOf(QString(" end%1. ").arg(i), at);
        ASSERT_GT(found, at) << i;
        at = found;
    }
}

// Whether it is stopped while the parts print, before they are joined, or while one page prints, the older file stays
// as it was, nothing is left beside it or among the temporary files, and no part starts after the stop.
TEST_F(Reports, AStoppedPdfLeavesNoFileAndPrintsNoFurther) {
    // The temporary files get a folder of the test's own, where leftovers can be seen. It is made
    // before TMPDIR names it.
    EnsureFolder(path("tmp"));
    const auto temporary = test::SetEnvironment("TMPDIR", path("tmp"));
    const QStringList parts = PdfParts(TreeOf(ManyPurchases()), 20);
    ASSERT_EQ(parts.size(), 4);
    const QString pdf = path("out/parts.pdf");
    EnsureFolder(path("out"));
    WriteFile(pdf, "older");
    // Three parts print at once, so the fourth starts only when one has ended; the joining would be the fifth step.
    const std::tuple<QStringList, qsizetype, qsizetype> cases[]{{parts, 1, 3}, {parts, 4, 4}, {{parts.front()}, 0, 0}};
    for (const auto& [printed, stopAfter, mostSteps] : cases) {
        std::vector<qsizetype> progress;
        // Counts the calls of stop in the case without steps: the first ten answer no and the
        // eleventh yes.
        int asked = 0;
        // A single page has no steps, so it is stopped while the browser runs.
        const auto stop = [&] { return stopAfter ? std::ssize(progress) >= stopAfter : ++asked > 10; };
        // A stopped run returns false and must not call the function that opens the file.
        EXPECT_FALSE(PartsToPdf(
            printed, pdf, [](const QString&) { ADD_FAILURE() << "opened"; },
            [&](qsizetype done, qsizetype) { progress.push_back(done); }, stop))
            << stopAfter;
        EXPECT_LE(std::ssize(progress), mostSteps) << stopAfter;
        EXPECT_EQ(ReadFile(pdf), "older") << stopAfter;
        EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList{"parts.pdf"}) << stopAfter;
        EXPECT_EQ(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << stopAfter;
    }
    ASSERT_TRUE(PartsToPdf(parts, pdf));
    expectWholeTreeOnPages(pdf);
}

// The notice of a PDF offers to cancel it; after that the user is told nothing and finds no file.
TEST_F(Reports, APdfCanBeCancelledFromItsNoticeAndPrintedAgain) {
    // The part size outlives the test, so the guard puts the old value back even when a failed
    // ASSERT returns early. With 20 records a part the report takes several steps, and there is
    // progress to wait for.
    const int before = SetRecordsPerPdfPart(20);
    const auto restore = qScopeGuard([&] { SetRecordsPerPdfPart(before); });
    bool cancelled = false;
    // The export runs inside run(), so the click has to come from a timer that fires while the
    // export handles events.
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* progress = qobject_cast<QProgressBar*>(widget);
            // A value above zero means that a step is done, so the click falls into the middle of
            // the work. The flag keeps later rounds from clicking again.
            if (cancelled || !progress || progress->objectName() != "pbWait" || progress->value() == 0)
                continue;
            auto* cancel = progress->parentWidget()->findChild<QPushButton*>("btStorno");
            // A failed ASSERT leaves the lambda alone. The flag then stays false, which is checked
            // after the run.
            ASSERT_TRUE(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
            cancelled = true;
        }
    });
    clicker.start(10);
    run(Format::Pdf, TreeOf(ManyPurchases()));
    clicker.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_THAT(user_.takeMessages(), testing::IsEmpty());
    EXPECT_THAT(user_.opened, testing::IsEmpty());
    EXPECT_THAT(exportedFiles(), testing::IsEmpty());
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_FALSE(test::NoticeShown());

    expectWholeTreeOnPages(exported(Format::Pdf, TreeOf(ManyPurchases())));
}

TEST_F(Reports, PrintoutRepeatsItsHeaderOnEveryPage) {
    // The printer writes to a PDF, so the printout goes through the same checks as an export.
    test::WillPrintTo(user_, path("printed.pdf"));
    run(Format::Print, TreeOf(ManyPurchases()));
    expectWholeTreeOnPages(path("printed.pdf"));
}

/// Notes whether the program still looked busy when it spoke to the user or opened a file.
class Witness : public test::ScriptedUser {
public:
    // The moments at which the program still looked busy; empty when cursor and notice were gone
    // in time.
    QStringList busyWhen;

    int ask(QWidget* parent, const Message& message) override {
        note("asked");
        return ScriptedUser::ask(parent, message);
    }
    void open(const QUrl& url, OpenVerdict verdict) override {
        note("opened");
        ScriptedUser::open(url, std::move(verdict));
    }

private:
    void note(const char* what) {
        if (QGuiApplication::overrideCursor() || test::NoticeShown())
            busyWhen << what;
    }
};

TEST_F(Reports, LooksBusyFromTheClickUntilTheFileOpensAndCountsThePrintedRows) {
    Witness witness;
    test::WillPrintTo(witness, path("printed.pdf"));
    for (const Format format : {Format::Csv, Format::Html, Format::Pdf, Format::Xlsx, Format::Print}) {
        const test::NoticeWatch watch;
        bool busyWhileBuilding = false;
        RunReport(nullptr, format, [&] {
            // Read inside the builder, because the busy cursor must be there before the report is
            // built, not just while it is written.
            busyWhileBuilding = QGuiApplication::overrideCursor() != nullptr;
            return TreeOf(ManyPurchases());
        });
        const int shown = static_cast<int>(format);
        EXPECT_TRUE(busyWhileBuilding) << shown;
        EXPECT_EQ(witness.busyWhen, QStringList()) << shown;
        EXPECT_FALSE(QGuiApplication::overrideCursor()) << shown;
        // Workbook and printout count up to 1000 on the notice. For the other formats the watch
        // stays at -1, though their notice is shown as well.
        const bool stepped = format == Format::Xlsx || format == Format::Print;
        EXPECT_EQ(watch.highestProgress(), stepped ? 1000 : -1) << shown;
        EXPECT_EQ(watch.texts().size(), 1) << shown;
        witness.takeMessages();
    }
    expectWholeTreeOnPages(path("printed.pdf"));
}

TEST_F(Reports, WorkbookOfAListHasTypedCellsAndLiveTotals) {
    const QString file = exported(Format::Xlsx, ListOf(FewPurchases));
    // The workbook's file name gets round brackets for the square ones that the CSV name keeps,
    // and the sheet name gets underscores.
    EXPECT_EQ(exportedFiles(), QStringList{"Costs (1A_2) _x_ (15-06-2026 12-00-00).xlsx"});
    const test::SheetContent sheet = test::ReadWorkbook(file).at(0);
    EXPECT_EQ(sheet.name, "_1A_2_");
    EXPECT_EQ(sheet["A2"].text() + sheet["B2"].text(), "Year:2025");
    EXPECT_EQ(sheet["A5"].fill, "FFE4C4");
    EXPECT_EQ(sheet.columnWidths["C"], 20);
    EXPECT_EQ(sheet["A6"].text(), "2025-01-05T00:00:00");
    EXPECT_EQ(sheet["A6"].numberFormat, "dd.mm.yyyy");
    EXPECT_EQ(sheet["B6"].text(), Awkward);
    // The text "=a;b" must be stored as text, so its cell has no formula.
    EXPECT_EQ(sheet["B7"].formula, "");
    EXPECT_EQ(sheet["C8"].color, "FF0000");
    // The range covers the three records in rows 6 to 8. The stored result beside the formula
    // gives 1244.25 to a reader that doesn't calculate.
    EXPECT_EQ(sheet["C10"].formula, "SUM(C6:C8)");
    EXPECT_EQ(sheet["C10"].number(), 1244.25);
    EXPECT_EQ(sheet["A12"].text(), "---");
}

TEST_F(Reports, WorkbookOfATreeDoesNotAddHeadingsToItsTotal) {
    const test::SheetContent sheet = test::ReadWorkbook(exported(Format::Xlsx, TreeOf(FewPurchases))).at(0);
    EXPECT_EQ(sheet["A7"].numberFormat, "0");
    EXPECT_EQ(sheet["A7"].color, "FF4500");
    // Row 7 is the year 2025 and row 8 its January. The year lines, the month lines and the
    // purchases add up to 1244.25 apiece, so a SUM over the column would give 3732.75. The total
    // is therefore a plain value.
    EXPECT_EQ(sheet["C7"].number(), 1244.75);
    EXPECT_EQ(sheet["C8"].number(), 1234.5);
    EXPECT_EQ(sheet["C17"].number(), 1244.25);
    EXPECT_EQ(sheet["C17"].formula, "");
}

TEST_F(Reports, AnUnusableFolderIsReported) {
    WriteFile(path("export"), "a file in the folder's place");
    for (const Format format : {Format::Csv, Format::Html, Format::Pdf, Format::Xlsx}) {
        EXPECT_EQ(exported(format, ListOf(FewPurchases)), "");
        EXPECT_EQ(user_.takeMessages().filter("could not be created").size(), 1);
    }
}

// The desktop's opener tells whether it found a program for the file; the user learns where the file is when not.
TEST_F(Reports, EveryExportSaysWhenItsFileCannotBeOpened) {
    using Kind = test::DesktopOpener::Kind;
    for (const Kind kind : {Kind::Opens, Kind::Fails, Kind::Missing}) {
        test::DesktopOpener opener(kind, &user_);
        for (const Format format : {Format::Csv, Format::Html, Format::Pdf, Format::Xlsx}) {
            const QString opened = exported(format, ListOf(FewPurchases));
            const bool isFolder = format == Format::Csv;
            EXPECT_EQ(opened, isFolder ? QDir::cleanPath(ExportDir()) : ExportPath(EmptyReport().title, format));
            QStringList expected;
            if (isFolder)
                expected << "The CSV file has been saved in the export folder.";
            if (kind != Kind::Opens)
                expected << QString(isFolder ? "The folder could not be opened: " : "The file could not be opened: ") +
                                opened;
            EXPECT_EQ(user_.takeMessages(), expected) << int(kind) << ' ' << int(format);
        }
        EXPECT_EQ(opener.handed().size(), kind == Kind::Missing ? 0 : 4);
    }
}

TEST_F(Reports, AMissingBrowserIsReported) {
    EnsureFolder(path("tmp"));
    const auto temporary = test::SetEnvironment("TMPDIR", path("tmp"));
    // The folder is empty, so a search along PATH finds no browser.
    const auto noBrowser = test::SetEnvironment("PATH", path("tmp"));
    run(Format::Pdf, ListOf(FewPurchases));
    EXPECT_THAT(user_.takeMessages().join('|').toStdString(), HasSubstr("none of them is installed"));
    EXPECT_EQ(exportedFiles(), QStringList());
}

TEST_F(Reports, AFullDiskLeavesTheOlderFileWhole) {
    for (const Format format : {Format::Csv, Format::Html, Format::Xlsx}) {
        run(format, ListOf(FewPurchases));
        user_.takeMessages();
        const QString file = ExportPath(EmptyReport().title, format);
        const QByteArray older = ReadFile(file);

        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Stands in for a full disk: a write beyond 2000 bytes fails, and the hundred records need
        // more. The hard limit is kept, since a process without privileges couldn't raise it
        // again.
        const rlimit small{2000, limit.rlim_max};
        // The signal sent at the limit would end the process. When it is ignored, the write
        // returns an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        run(format, ListOf(ManyPurchases()));
        // Lifted before the checks, so that the limit doesn't touch the test's own output.
        setrlimit(RLIMIT_FSIZE, &limit);

        EXPECT_EQ(user_.takeMessages().filter("could not be created").size(), 1) << file;
        EXPECT_EQ(ReadFile(file), older);
    }
    EXPECT_EQ(exportedFiles().size(), 3);
}

TEST_F(Reports, WorkbookNumbersKeepTheirPointUnderADecimalComma) {
    const char* const before = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale may overwrite the text behind the pointer, so the name is copied.
    const std::string kept = before ? before : "C";
    if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8"))
        GTEST_SKIP() << "The Czech locale is not installed";
    Workbook workbook(path("comma.xlsx"));
    Sheet sheet = workbook.addSheet("Numbers");
    // Rows and columns count from 0, so the values land in A1, A2 and A3. The last argument of
    // formula is its stored result, 2 * 1234.5 = 2469.
    sheet.number(0, 0, 1234.5);
    sheet.formula(1, 0, "A1*2", 2469);
    sheet.date(2, 0, QDate(2026, 1, 2));
    // Saved while the Czech locale is on, where the C library prints 1234,5, which is no number in
    // the XML of a workbook.
    workbook.save();
    std::setlocale(LC_NUMERIC, kept.c_str());

    const test::SheetContent read = test::ReadWorkbook(path("comma.xlsx")).at(0);
    EXPECT_EQ(read["A1"].number(), 1234.5);
    EXPECT_EQ(read["A2"].number(), 2469);
    EXPECT_EQ(read["A3"].text(), "2026-01-02T00:00:00");
}

TEST_F(Reports, WorkbookCellsShownWithCentsHoldCents) {
    // Adding up in binary leaves a remainder: 9434.560000000001.
    const double Sum = 8000.27 + 1434.29;
    Workbook workbook(path("cents.xlsx"));
    Sheet sheet = workbook.addSheet("Cents");
    // Under the currency and grouped formats the stored value itself is rounded to 9434.56, for a
    // formula's result too. Under FixedFormat, or with no format, 1.2345 keeps its four places.
    sheet.number(0, 0, Sum, {.numberFormat = CurrencyFormat("Kč")});
    sheet.number(1, 0, Sum, {.numberFormat = GroupedFormat(2)});
    sheet.formula(2, 0, "A1", Sum, {.numberFormat = GroupedFormat(2)});
    sheet.number(3, 0, 1.2345, {.numberFormat = FixedFormat(2)});
    sheet.number(4, 0, 1.2345);
    workbook.save();

    const test::SheetContent read = test::ReadWorkbook(path("cents.xlsx")).at(0);
    for (const char* cell : {"A1", "A2", "A3"})
        EXPECT_EQ(read[cell].number(), 9434.56) << cell;
    EXPECT_EQ(read["A4"].number(), 1.2345);
    EXPECT_EQ(read["A5"].number(), 1.2345);
}

TEST_F(Reports, SheetNamesAreValidAndDistinct) {
    // Spaces and apostrophes at the ends go, and brackets become underscores; if nothing is left
    // the name is "Sheet". The third name, cut to Excel's 31 characters, ends in an apostrophe, so
    // the ends must be trimmed after the cut, which leaves 30 letters.
    EXPECT_EQ(SafeSheetName(" '[Report]' "), "_Report_");
    EXPECT_EQ(SafeSheetName("'''"), "Sheet");
    EXPECT_EQ(SafeSheetName(QString(30, u'č') + "'tail"), QString(30, u'č'));

    Workbook workbook(path("two.xlsx"));
    // Cut to 31 letters, the two names differ in case alone, which Excel takes for the same. The
    // second gets " (2)", and 27 letters + 4 make 31 again.
    workbook.addSheet(QString(40, u'č'));
    workbook.addSheet(QString(40, u'Č'));
    workbook.save();
    EXPECT_EQ(test::ReadWorkbook(path("two.xlsx")).at(1).name, QString(27, u'Č') + " (2)");
}

TEST_F(Reports, PrintedTextIsWrappedOrCutToItsWidth) {
    QPdfWriter device(path("page.pdf"));
    PagePainter page(device, {});
    const double width = page.textWidth("000 000") + 0.01;
    // The eight digits are broken after six, and the remaining two keep a line of their own
    // although a 5 follows. The empty line between the paragraphs is kept, and \r\n counts as one
    // break.
    EXPECT_EQ(page.wrapped("111 222 333\r\n\r\n44444444 5", width),
              QStringList({"111 222", "333", "", "444444", "44", "5"}));
    // Three digits and the ellipsis fill the width. Where not even the ellipsis fits, nothing is
    // left of the text.
    EXPECT_EQ(page.fitted("123456789", page.textWidth("000…") + 0.01), "123…");
    EXPECT_EQ(page.fitted("123456789", 0.1), "");
}

} // namespace
} // namespace karvon::report
