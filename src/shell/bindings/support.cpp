/*
 * Binds the message to the author, the update check and the about dialog. The message can be
 * started by command or by the support handler, which adds the failure that led to it.
 */
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "shell/support/about_dialog.h"
#include "shell/support/diagnostics.h"
#include "shell/support/support_dialog.h"
#include "shell/support/update_commands.h"
#include "ui/guard.h"
#include "ui/prompts.h"

namespace karvon {

void BindSupport(TfmMain& window) {
    // Kept as a function so that the summary describes the database and vehicles at the time of
    // writing, not at binding.
    const auto summary = [&window] { return DiagnosticSummary(window.db(), std::ssize(window.vehicles())); };
    window.bind(Command::WriteToAuthor, [&window, summary] { WriteToAuthor(&window, summary()); });
    SetSupportHandler(&window,
                      [&window, summary](const Failure& failure) { WriteToAuthor(&window, summary(), &failure); });

    window.bind(Command::CheckUpdates, [&window] { ShowUpdateCheckResult(&window); });
    // The check waits for the started signal instead of running while the window is still being
    // bound.
    QObject::connect(&window, &TfmMain::started, &window, [&window] { CheckForUpdateAtStart(&window); });

    window.bind(Command::About, [&window] {
        TfmAbout about(&window);
        RunModal(about);
    });
}

} // namespace karvon
