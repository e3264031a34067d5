/*
 * Settles which language the program speaks. A stored choice counts only while its file is
 * installed; otherwise English is used and the dialog can offer the installed languages. The
 * dialog only stores the choice, so `LoadLanguage` has to run again afterwards to put it in force.
 */
#include "shell/startup/language.h"

#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTranslator>

namespace karvon {
namespace {

/// The ISO code of a language file. The web site calls Czech "cz".
QString IsoCode(const QString& language) {
    // A language file without this key counts as English.
    const QString web = LanguageFile(language).value("Translation", "WebLng").value_or("en");
    return web == "cz" ? "cs" : web;
}

/// The row of the desktop's own language, else that of the language in use.
int ProposedRow() {
    const QStringList languages = InstalledLanguages();
    // `cs_CZ` is cut to `cs` and compared with the ISO code of each installed language, which
    // `IsoCode` supplies as the projection.
    const auto own = std::ranges::find(languages, QLocale::system().name().section('_', 0, 0), IsoCode);
    // The row counts in the order of `InstalledLanguages`, which `MakeLanguageList` follows too.
    // It is -1, no row, if even the current language is not among them.
    return static_cast<int>(languages.indexOf(own == languages.end() ? CurrentLanguage() : *own));
}

/// Qt's own translation, with our words for the standard buttons, which the Slovak one lacks.
class QtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* comment, int count) const override {
        static const QHash<QString, TextKey> buttons{{"Cancel", lng::Buttons("Cancel")},
                                                     {"Close", lng::Buttons("Close")},
                                                     {"Save", lng::Buttons("Save")},
                                                     {"&Yes", lng::Buttons("Yes")},
                                                     {"&No", lng::Buttons("No")}};
        // Only these sources in the platform theme's context are replaced; all others go to the
        // loaded Qt file.
        if (qstrcmp(context, "QPlatformTheme") == 0 && buttons.contains(source))
            return buttons.value(source);
        return QTranslator::translate(context, source, comment, count);
    }
};

} // namespace

bool IsLanguageChosen() {
    const QString chosen = settings::Language.get();
    return chosen != settings::NoLanguageChosen && !LangFilePath(chosen).isEmpty();
}

void LoadLanguage() {
    SetCurrentLanguage(IsLanguageChosen() ? settings::Language.get() : "english");

    static auto* const qtTexts = new QtTexts(QCoreApplication::instance());
    // One translator serves every call. It is taken out before loading, so if no Qt file fits the
    // new language, the previous one does not linger, and the button words above are absent too.
    QCoreApplication::removeTranslator(qtTexts);
    if (qtTexts->load("qtbase_" + IsoCode(CurrentLanguage()), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

QString ExportCharset() {
    // A stored value wins even when it is blank: it then gives UTF8, not the character set of the
    // language file.
    const QString charset = settings::Charset.stored().value_or(LangCharset()).trimmed();
    return charset.isEmpty() ? "UTF8" : charset;
}

QListWidget* MakeLanguageList() {
    auto* list = Make<QListWidget>("lbJazyky");
    list->setSpacing(2);
    for (const QString& language : InstalledLanguages()) {
        // The language's file name stands in when the description is missing, and below also when
        // it is empty.
        const QString name = LanguageFile(language).value("Translation", "Description").value_or(language);
        (new QListWidgetItem(name.isEmpty() ? language : name, list))->setData(Qt::UserRole, language);
    }
    return list;
}

TfmVyberJazyk::TfmVyberJazyk() : Dialog(nullptr, lng::Dialogs("dlgSLCaption")), languages_(MakeLanguageList()) {
    // With only the title hint given, the window gets no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QLabel* logo = MakeLabel();
    logo->setPixmap(icons::Logo.icon().pixmap(48));
    content()->addLayout(Beside({logo, MakeLabel(lng::Dialogs("dlgSLChooseLng")), nullptr}));
    content()->addWidget(languages_);
    languages_->setCurrentRow(ProposedRow());
    connect(languages_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    QPushButton* proceed = MakeButton("btPokracovat", lng::Buttons("Continue"), icons::Ok);
    buttons()->addButton(proceed, QDialogButtonBox::AcceptRole);
    proceed->setDefault(true);
    resize(sizeHint().width(), 240);
}

bool TfmVyberJazyk::save() {
    // With nothing selected the loop does not run, and the setting stays as it was.
    for (const QListWidgetItem* item : languages_->selectedItems())
        settings::Language.set(item->data(Qt::UserRole).toString());
    return true;
}

} // namespace karvon
