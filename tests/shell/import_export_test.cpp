/*
 * Imports a refuelling list through its dialog, then exports the page that was already shown, with
 * no reload by the test in between.
 */
#include "foundation/common/files.h"
#include "shell/shell_test.h"

namespace karvon {
namespace {

using ImportAndExport = test::ShellTest;

TEST_F(ImportAndExport, AnImportedListShowsAtOnceAndCanBeExported) {
    addVehicle("Fabia");
    const int selected = addVehicle("Octavia");
    start().selectVehicle(selected);
    window_->showPage(PageId::Refuelling);

    WriteFile(path("list.csv"), "Datum;Litry;Celkem;Město\n1.2.2026;30;1000;Kolín\n");
    user_.willChoose(path("list.csv"));
    user_.willUse<QDialog>([](QDialog& dialog) {
        test::Click(dialog, "btnVybratSoubor");
        test::Click(dialog, "btnImportovat");
    });
    run(Command::ImportRefuellings);

    run(Command::ExportHtml);
    ASSERT_EQ(user_.opened.size(), 1);
    // The file holds 1.2.2026, so the padded date shows that the row was parsed and formatted
    // anew.
    EXPECT_THAT(ReadFile(user_.opened.first().toLocalFile()).toStdString(), testing::HasSubstr("01.02.2026"));
}

} // namespace
} // namespace karvon
