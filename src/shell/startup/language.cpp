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

void LoadLanguage() {
    const QString chosen = settings::Language.get();
    SetCurrentLanguage(chosen == settings::NoLanguageChosen ? "english" : chosen);

    static auto* const qtTexts = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(qtTexts);
    const QString code = WebLanguage() == "cz" ? "cs" : WebLanguage();
    if (qtTexts->load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

QListWidget* MakeLanguageList() {
    auto* list = Make<QListWidget>("lbJazyky");
    list->setSpacing(2);
    for (const QString& language : InstalledLanguages()) {
        const QString name = LanguageFile(language).value("Translation", "Description").value_or(language);
        (new QListWidgetItem(name.isEmpty() ? language : name, list))->setData(Qt::UserRole, language);
    }
    return list;
}

TfmVyberJazyk::TfmVyberJazyk() : Dialog(nullptr, lng::Dialogs("dlgSLCaption")), languages_(MakeLanguageList()) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QLabel* logo = MakeLabel();
    logo->setPixmap(icons::Logo.icon().pixmap(48));
    content()->addLayout(Beside({logo, MakeLabel(lng::Dialogs("dlgSLChooseLng")), nullptr}));
    content()->addWidget(languages_);
    connect(languages_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    QPushButton* proceed = MakeButton("btPokracovat", lng::Buttons("Continue"), icons::Ok);
    buttons()->addButton(proceed, QDialogButtonBox::AcceptRole);
    proceed->setDefault(true);
    resize(sizeHint().width(), 240);
}

bool TfmVyberJazyk::save() {
    for (const QListWidgetItem* item : languages_->selectedItems())
        settings::Language.set(item->data(Qt::UserRole).toString());
    return true;
}

} // namespace karvon
