#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "refuelling/ui/refuelling_page.h"
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "shell/settings/settings_dialog.h"
#include "shell/startup/connect.h"
#include "shell/startup/language.h"
#include "ui/prompts.h"

namespace karvon {
namespace {

/// Whoever looks at suspicious refuellings most likely wants to change what counts as one.
TfmNastaveni::Section FirstSection(const TfmMain& window) {
    const auto* list = window.page<TfraTankovani>(PageId::Refuelling);
    return list && list->mode() == RefuelListMode::ConsumptionCheck ? TfmNastaveni::Section::Other
                                                                    : TfmNastaveni::Section::General;
}

/// The window is refreshed after Cancel too, because Apply may have come before it.
void EditSettings(TfmMain& window) {
    const QString charset = ExportCharset();
    TfmNastaveni dialog(window, FirstSection(window));
    RunModal(dialog);
    LoadConsumptionUnit();
    if (dialog.charset() != charset) {
        ShowInformation(&window, lng::Dialogs("CharsetDBReconnect"));
        window.db().close();
        if (!PripojDB(&window, window.db())) {
            window.close();
            return;
        }
    }
    LoadLanguage();
    window.nastavJazyk();
    window.selection().setPeriod({});
    window.selection().notifyDataChanged();
}

} // namespace

void BindSettings(TfmMain& window) {
    window.bind(Command::Settings, [&window] { EditSettings(window); });
}

} // namespace karvon
