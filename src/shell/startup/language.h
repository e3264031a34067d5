#pragma once

#include "ui/dialog.h"

class QListWidget;

namespace karvon {

/// Whether the settings name a language that is installed. One that is not, such as the code of another version's
/// language, counts as none: the start offers the choice again.
bool IsLanguageChosen();

/// Puts the language of the settings in force, also in Qt's own dialogs; English while none has been chosen.
void LoadLanguage();

/// The character set of the settings, else that of the language file.
QString ExportCharset();

/// The installed languages by their own names. An item's `Qt::UserRole` holds the name that the settings store.
QListWidget* MakeLanguageList();

/// The choice of language at the first start. Without a choice nothing is stored, and the next start asks again.
class TfmVyberJazyk : public Dialog {
public:
    TfmVyberJazyk();

private:
    bool save() override;

    QListWidget* languages_;
};

} // namespace karvon
