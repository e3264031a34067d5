/*
 * Connects the database commands to their dialogs and installs the handler for a damaged database.
 * Commands that may alter or replace data go through bindChanging, which refreshes the window when
 * the action returns true; backing up and zipping are bound directly and refresh nothing.
 */
#include "shell/bindings/bindings.h"
#include "shell/database/database_commands.h"
#include "shell/main_window.h"
#include "ui/guard.h"

namespace karvon {

void BindDatabase(TfmMain& window) {
    // The argument is a temporary std::function, so the inner lambda keeps a copy of it; a
    // captured reference would dangle once the command is bound.
    const auto bindChanging = [&](Command command, const std::function<bool()>& changeData) {
        window.bind(command, [&window, changeData] {
            if (changeData())
                window.selection().notifyDataChanged();
        });
    };
    db::Connection& db = window.db();
    window.bind(Command::BackUpDatabase, [&] { CreateUserBackup(&window, db); });
    window.bind(Command::ZipDatabase, [&] { PackDatabase(&window, db); });
    bindChanging(Command::ManageBackups,
                 [&] { return ManageBackups(&window, db, [&] { window.commands().run(Command::Help); }); });
    bindChanging(Command::CompactDatabase, [&] { return UdrzbaDB(&window, db); });
    bindChanging(Command::Diagnostics, [&] { return ShowDiagnostics(&window, db); });
    bindChanging(Command::TakeOverDatabase, [&] { return TakeOverFile(&window, db, ChooseDatabaseFile(&window)); });
    // As at the start, nothing more is read from or written into a damaged file: a backup takes its place, or the
    // program ends.
    SetDamageHandler(&window, [&window, &db](const QString& reason) {
        // Leaving the backup list without a change brings the question back. The loop ends with
        // changed data and a refresh, or, when the offer is declined, with the window closing.
        while (ChooseRestoreOverDamage(&window, db, reason)) {
            if (ManageBackups(&window, db, [&] { window.commands().run(Command::Help); }))
                return window.selection().notifyDataChanged();
        }
        window.close();
    });
    bindChanging(Command::FindDatabase, [&] { return TakeOverFile(&window, db, SearchForDatabase(&window, db)); });
}

} // namespace karvon
