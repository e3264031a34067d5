/*
 * Times the loading of the refuellings and the saving of a new one. The first row works on the
 * bare page, the second on the whole main window, so that it includes what the window refreshes
 * after a save. The save row fills in the editor through the run's dialog hook, which the window's
 * command for a new record brings into play.
 */
#include "foundation/vehicle_rules/odometer.h"
#include "harness/bench.h"
#include "refuelling/ui/refuelling_page.h"
#include "shell/main_window.h"

#include <QDialog>
#include <QLineEdit>

namespace karvon::bench {
namespace {

const Row OpenList("refuelling: open the list, all years", {1}, [](Run& run) {
    TfraTankovani page(run.db, run.selection);
    Paint(page);
    run.measure([&] {
        // Marks the loaded records as outdated. Without it ensureLoaded would have nothing to read
        // and the round would time a repaint.
        run.selection.notifyDataChanged();
        page.ensureLoaded();
        Paint(page);
    });
});

const Row Save("refuelling: save one, with every refresh", {1, Bar::Unit::F, 3}, [](Run& run) {
    TfmMain window(run.db);
    window.selectVehicle(FirstVehicle);
    window.showPage(PageId::Refuelling);
    Paint(window);
    int odometer = db::Read(run.db, LastKnownOdometer, FirstVehicle);
    run.useDialog = [&](QDialog& editor) {
        // Built anew for each editor, so the odometer rises by 500 a round and no refuelling falls
        // below the one before. The price agrees with the rest: 30 × 40 = 1200.
        const std::pair<const char*, int> entries[]{
            {"ledTachometr", odometer += 500}, {"ledCena", 1200}, {"ledLitru", 30}, {"ledCenaZaLitr", 40}};
        for (const auto& [field, value] : entries)
            editor.findChild<QLineEdit*>(field)->setText(QString::number(value));
        // Started only now, so opening and filling in the editor is not part of the time.
        run.startClock();
        editor.accept();
        // A refused save would look like a very fast one.
        if (editor.result() != QDialog::Accepted)
            throw Error("The refuelling was not saved: " + run.lastMessage());
    };
    run.measure([&] {
        window.commands().run(Command::NewRecord);
        Paint(window);
    });
});

} // namespace
} // namespace karvon::bench
