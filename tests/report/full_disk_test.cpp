/*
 * Puts the writers of reports and files through three bad targets: a full disk, a full temporary
 * folder and a disk that takes no writes. Writers() returns a table in which an entry knows how to
 * write a report, which file results and how to tell that the file is whole, and each test loops
 * over it. The fixture provides a small disk, and the export folder setting directs the output to
 * it. The temporary folder test runs itself a second time in another process, where that folder is
 * full from the start.
 */
#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/zip_writer.h"
#include "report/captions.h"
#include "report/export_file.h"
#include "report/writers.h"
#include "support/app_test.h"
#include "support/environment.h"
#include "support/printing.h"
#include "support/small_disk.h"
#include "ui/guard.h"
#include "ui/report_commands.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace karvon::report {
namespace {

using testing::HasSubstr;

struct Purchase {
    QString text;
    double price;
};

// Prices rise by 1.25 from 0, so three purchases cost 0, 1.25 and 2.50. The title is the same for
// any count, so a short and a long report go to the same file name.
Report Purchases(int count) {
    Layout<Purchase> layout;
    layout.add(TextColumn("What"), &Purchase::text);
    layout.add(NumberColumn("Price", 2, 20).summed("Kč"), &Purchase::price);
    std::vector<Purchase> purchases;
    for (int i = 0; i < count; ++i)
        purchases.push_back({QString("Purchase number %1 of a long list").arg(i), i * 1.25});
    Report report{.title = "Costs", .totalsLabel = TotalLabel()};
    layout.fill(report, purchases);
    return report;
}

/// Enough to need more than the last free block.
const Report Long = Purchases(3000);

/// A writer as the user meets it: what it writes into a folder, and the message it shows.
struct Writer {
    // Also names the writer's folder, so it must be unique: the tests expect to find a single file
    // in it.
    const char* name;
    /// Writes the report into the export folder.
    std::function<void(test::ScriptedUser&, const Report&)> write;
    /// The file it writes there.
    std::function<QString()> file;
    /// Whether a file that it wrote is whole.
    std::function<bool(const QString&)> whole = [](const QString& file) { return QFileInfo(file).size() > 0; };
};

// Uses the title of Long for short reports too, which works because Purchases gives them all the
// same title.
QString ReportFile(Format format) {
    return ExportPath(Long.title, format);
}

std::vector<Writer> Writers() {
    const auto report = [](Format format) {
        return
            [format](test::ScriptedUser&, const Report& report) { RunReport(nullptr, format, [&] { return report; }); };
    };
    // Returns a function, not a path, because the path depends on the export folder, which changes
    // from writer to writer.
    const auto reportFile = [](Format format) { return [format] { return ReportFile(format); }; };
    // These functions throw on failure; RunGuarded turns that into a message to the user, as
    // RunReport does for the reports, so all entries can be checked alike.
    const auto guarded = [](const std::function<void(const Report&)>& write) {
        return [write](test::ScriptedUser&, const Report& report) {
            RunGuarded(nullptr, "Not written", [&] { write(report); });
        };
    };
    const auto inExports = [](const QString& name) { return [name] { return ExportDir() + name; }; };
    return {
        {"CSV", report(Format::Csv), reportFile(Format::Csv)},
        {"HTML", report(Format::Html), reportFile(Format::Html)},
        {"PDF", report(Format::Pdf), reportFile(Format::Pdf)},
        {"XLSX", report(Format::Xlsx), reportFile(Format::Xlsx),
         [](const QString& file) { return QFile::exists(file) && !FirstCutXmlEntry(file); }},
        {"print to PDF",
         [](test::ScriptedUser& user, const Report& report) {
             // The print dialog is answered in advance, since RunReport opens it and waits.
             test::WillPrintTo(user, ExportDir() + "printed.pdf");
             RunReport(nullptr, Format::Print, [&] { return report; });
         },
         inExports("printed.pdf")},
        // The chart's picture, the templates and the attached documents are written by these two.
        {"export file",
         guarded([](const Report& report) { SaveExportFile(ExportDir() + "chart.png", CsvContent(report)); }),
         inExports("chart.png")},
        {"document",
         guarded([](const Report& report) { WriteFile(ExportDir() + "document.jpg", HtmlContent(report)); }),
         inExports("document.jpg")},
        {"ZIP", guarded([](const Report& report) {
             // The page to be packed goes to the data folder, so the export folder receives
             // nothing but the archive.
             const QString content = DataDir() + "content.html";
             WriteFile(content, HtmlContent(report));
             WriteZip(ExportDir() + "pack.zip", {{content, "content.html"}});
         }),
         inExports("pack.zip")},
    };
}

class FullDisk : public test::AppTest {
protected:
    void SetUp() override {
        // A test that runs again inside the disks' namespace finds them there.
        if (test::FullTemporaryFolder().isEmpty()) {
            // Created only in the outer run. In the rerun disk_ stays empty, so code that runs
            // there must not dereference it.
            disk_.emplace();
            KARVON_NEED_SMALL_DISK(*disk_);
        }
    }

    void exportTo(const QString& folder) { settings::ExportFolder.set(folder); }

    std::optional<test::SmallDisk> disk_;
};

TEST_F(FullDisk, AWriterSaysThatTheTargetIsFullAndKeepsTheOlderFile) {
    const std::vector<Writer> writers = Writers();
    std::vector<std::pair<QString, QByteArray>> older;
    // While there is still room, each writer leaves a small file whose content is remembered for
    // comparison with what the failed write leaves behind.
    for (const Writer& writer : writers) {
        exportTo(disk_->folder(writer.name));
        writer.write(user_, Purchases(3));
        user_.opened.clear();
        ASSERT_EQ(user_.takeMessages().filter("not enough space"), QStringList()) << writer.name;
        // The path has to be taken now, because writer.file() follows the export folder and the
        // next round changes it.
        older.emplace_back(writer.file(), ReadFile(writer.file()));
    }
    // Filled only after all the older files are written, or there would be nothing to preserve.
    disk_->fill();
    for (size_t i = 0; i < writers.size(); ++i) {
        const Writer& writer = writers[i];
        exportTo(disk_->folder(writer.name));
        writer.write(user_, Long);
        // The message names the folder with native separators and no slash at its end, whereas
        // ExportDir() ends with one.
        const QString folder = QDir::toNativeSeparators(QDir::cleanPath(ExportDir()));
        EXPECT_THAT(user_.takeMessages().join('|').toStdString(),
                    HasSubstr(("There is not enough space in " + folder + '.').toStdString()))
            << writer.name;
        // A failed write must not open a file, least of all the older one as if it were the new
        // result.
        EXPECT_EQ(user_.opened, QList<QUrl>()) << writer.name;
        user_.opened.clear();
        EXPECT_EQ(ReadFile(older[i].first), older[i].second) << writer.name;
        // The older file must also be alone: a partial or temporary file left beside it would show
        // up here.
        EXPECT_EQ(QDir(ExportDir()).entryList(QDir::Files), QStringList{QFileInfo(older[i].first).fileName()})
            << writer.name;
    }
}

TEST_F(FullDisk, AWriterNeedsNoRoomInTheTemporaryFolderOrSaysItIsFull) {
    // Empty in the outer run, which fills the disk and starts this test again with the folder set;
    // the rerun skips this branch and does the actual checks below.
    const QString temporary = test::FullTemporaryFolder();
    if (temporary.isEmpty()) {
        const QString folder = disk_->folder("temporary");
        disk_->fill();
        const auto [exitCode, output] = disk_->rerunWithTemporaryFolder(folder);
        EXPECT_EQ(exitCode, 0) << qPrintable(output);
        // The exit code is also 0 when the test was skipped or not found, so the output must show
        // that one test passed.
        EXPECT_THAT(output.toStdString(), HasSubstr("[  PASSED  ] 1 test"));
        return;
    }
    const auto full = test::SetEnvironment("TMPDIR", temporary);
    // If Qt used another temporary folder, the loop would pass without ever meeting the full one.
    ASSERT_EQ(QDir::tempPath(), temporary);
    for (const Writer& writer : Writers()) {
        exportTo(path(writer.name));
        EnsureFolder(ExportDir());
        writer.write(user_, Long);
        // Also catches "could not", so a writer that fails for another reason is not taken for one
        // that needed no temporary room.
        const QStringList messages = user_.takeMessages().filter(QRegularExpression("not enough space|could not"));
        if (messages.isEmpty()) {
            // Silence is accepted only with a whole file; a cut one without a message would be a
            // loss the user never hears of.
            EXPECT_TRUE(writer.whole(writer.file())) << writer.name;
            continue;
        }
        // Only the PDF's pages for the browser go there, each into a folder of its own.
        EXPECT_STREQ(writer.name, "PDF");
        EXPECT_THAT(messages.join('|').toStdString(),
                    HasSubstr("There is not enough space in " + temporary.toStdString()));
        // The export folder was new and has room, so a failed PDF must leave it empty instead of
        // leaving a broken file there.
        EXPECT_EQ(QDir(ExportDir()).entryList(QDir::Files), QStringList()) << writer.name;
    }
}

TEST_F(FullDisk, AWriterSaysThatItMayNotWriteAndWhere) {
    // One folder serves all writers, since none can leave a file there. The report is short, so
    // its size is not what stops them.
    exportTo(disk_->readOnlyFolder());
    for (const Writer& writer : Writers()) {
        writer.write(user_, Purchases(3));
        EXPECT_THAT(
            user_.takeMessages().join('|').toStdString(),
            HasSubstr(("The folder " + disk_->readOnlyFolder() + " is on a disk that takes no writes.").toStdString()))
            << writer.name;
    }
}

} // namespace
} // namespace karvon::report
