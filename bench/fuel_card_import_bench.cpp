#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "harness/bench.h"
#include "refuelling/ui/fuel_card_import_dialog.h"
#include "ui/prompts.h"

#include <QPushButton>

namespace karvon::bench {
namespace {

constexpr char ImportedTable[] = "tankovani";
constexpr char ImportedRows[] = "poznamky STARTING WITH 'Import CCS'";

/// A statement for the whole fleet at prices per litre above any that the fleet has paid, so that no row is taken for a
/// stored refuelling. Small volumes alone would not do: the shorter trips of a scaled fleet leave refuellings of a
/// litre or two.
QByteArray Statement(const std::vector<QString>& plates, int rows) {
    QString text = "Datum;SPZ;Zboží;Množství;Cena s DPH;Město;Čerpací stanice\r\n";
    for (int i = 0; i < rows; ++i) {
        text += FormatText("%s;%s;Natural 95;1,5;%d,50;Žďár nad Sázavou;Benzina\r\n",
                           FormatDate(FleetYears.to.addDays(-i % 365)), plates[i % plates.size()], 100 + i % 20);
    }
    return text.toUtf8();
}

const Row Import("refuelling: import 10,000 fuel-card rows", {25}, [](Run& run) {
    const int rows = 10'000 * run.scale;
    run.fileToOpen = run.path("statement.csv");
    WriteFile(run.fileToOpen, Statement(db::Transaction(run.db).column<QString>("SELECT spz FROM auta"), rows));
    run.useDialog = [](QDialog& dialog) {
        dialog.findChild<QPushButton*>("btnVybratSoubor")->click();
        Paint(dialog);
        dialog.findChild<QPushButton*>("btnImportovat")->click();
    };
    run.measure(
        [&] {
            TfmFuelCardImport dialog(nullptr, run.db, FuelImportSource::FuelCard);
            RunModal(dialog);
        },
        [&] { RemoveImported(run.db, ImportedTable, ImportedRows); });
    const int imported = db::Transaction(run.db)
                             .scalar<int>(FormatText("SELECT COUNT(*) FROM %s WHERE %s", ImportedTable, ImportedRows))
                             .value_or(0);
    if (imported != rows)
        throw Error(FormatText("Only %d of the %d rows were imported.", imported, rows));
});

} // namespace
} // namespace karvon::bench
