/*
 * Puts the result of an update check before the user. The menu command waits and also reports
 * failures, while the check at the start runs in the background and drops everything but a newer
 * version. Both use the same question, which opens the download page when confirmed.
 */
#include "shell/support/update_commands.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/services.h"
#include "foundation/lang/texts.h"
#include "shell/support/update_check.h"
#include "ui/online.h"

#include <QApplication>
#include <QWidget>

namespace karvon {
namespace {

using State = TAktualizaceInfo::State;

void ShowUpdateAvailable(QWidget* parent, const TAktualizaceInfo& update) {
    const QString question = lng::Dialogs("dlgUpdateAvailable").format(update.version, FormatDate(update.releaseDate));
    if (Confirm(parent, question, lng::Dialogs("dlgUpdateTitle")))
        OpenWebPage(parent, update.downloadUrl);
}

} // namespace

void ShowUpdateCheckResult(QWidget* window) {
    // Ends here when the site is not set, before a request is made without an address.
    if (!RequireSetting(window, settings::ProductSite))
        return;
    const TAktualizaceInfo update = WithWaitCursor(CheckForUpdate);
    switch (update.state) {
    case State::UpToDate:
        return ShowInformation(window, lng::Dialogs("dlgUpdateIsCurrent"));
    case State::Available:
        return ShowUpdateAvailable(window, update);
    case State::Failed:
        return ShowErrorMessage(window, update.error);
    case State::Cancelled:
        return;
    }
}

void CheckForUpdateAtStart(QWidget* window) {
    if (!settings::UpdateCheckAtStart.get())
        return;
    // The window is also the owner, so the handler is not called after its destruction and may use
    // the plain pointer.
    CheckForUpdateInBackground(window, [window](const TAktualizaceInfo& update) {
        // By now the user may have closed the window, or opened a dialog that would cover the question.
        QWidget* dialog = QApplication::activeModalWidget();
        // A result for a hidden window is dropped without being stored.
        if (update.state == State::Available && window->isVisible())
            ShowUpdateAvailable(dialog ? dialog : window, update);
    });
}

} // namespace karvon
