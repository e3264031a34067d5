/*
 * Puts the settings pages into one dialog, with an index on the left that turns a stack of pages.
 * The index, the stack and pages_ are filled together, so one number means the same page in all
 * three. Saving runs through every page, flushes the settings once and then brings the vehicle
 * page and the main window up to date.
 */
#include "shell/settings/settings_dialog.h"

#include "shell/main_window.h"
#include "shell/settings/folders_page.h"
#include "shell/settings/general_page.h"
#include "shell/settings/localisation_page.h"
#include "shell/settings/refuelling_page.h"
#include "shell/settings/simple_pages.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/help.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace karvon {

TfmNastaveni::TfmNastaveni(TfmMain& window, Section first)
    : Dialog(&window, lng::Settings("Caption")), window_(window), index_(Make<QListWidget>("lbNastaveni")),
      stack_(Make<QStackedWidget>("pages")),
      vehicles_(new VehicleSettings(window.vehicles(), window.selection().vehicle().id)),
      localisation_(new LocalisationSettings) {
    index_->setIconSize({22, 22});
    index_->setSpacing(3);
    content()->addLayout(Beside({index_, stack_}));
    addPages();
    addButtons();
    // The width comes from the entries, so the pages have to be added first.
    index_->setFixedWidth(index_->sizeHintForColumn(0) + 32);
    // Connected before the row is set, so that the first selection also turns the stack to the
    // requested page.
    connect(index_, &QListWidget::currentRowChanged, stack_, &QStackedWidget::setCurrentIndex);
    index_->setCurrentRow(static_cast<int>(first));
    // The dialog keeps to the size that its layout asks for, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The order of the addPage calls has to match Section, because the constructor casts its value to
// a row: Localisation is 3 and so has to be added fourth.
void TfmNastaveni::addPages() {
    auto* general = new GeneralSettings;
    auto* refuelling = new RefuellingSettings(window_.db());
    addPage(general, icons::Settings);
    addPage(vehicles_, icons::Vehicle);
    addPage(refuelling, icons::Fuel);
    addPage(localisation_, {"globe"});
    addPage(new OtherSettings, icons::List);
    addPage(new FolderSettings, icons::Folder);
    addPage(new VatSettings, {"format-number-percent"});

    connect(localisation_, &LocalisationSettings::consumptionUnitChanged, general, &GeneralSettings::loadAverage);
    // The lists are read again once the command returns, so that fuels, payment types or stations
    // edited meanwhile appear on the refuelling page.
    connect(localisation_, &LocalisationSettings::codeListRequested, this, [this, refuelling](Command command) {
        window_.commands().run(command);
        refuelling->loadLists();
    });
}

// The stack takes ownership of the page; pages_ only borrows it for saving.
void TfmNastaveni::addPage(SettingsPage* page, IconName icon) {
    pages_.push_back(page);
    stack_->addWidget(page);
    new QListWidgetItem(icon, page->windowTitle(), index_);
}

void TfmNastaveni::addButtons() {
    addOkCancel();
    QPushButton* apply = MakeButton("btPouzit", lng::Buttons("Apply"), icons::Save);
    QPushButton* help = MakeButton("btNapoveda", lng::Buttons("Help"), icons::Help);
    help->setShortcut(Qt::Key_F1);
    buttons()->addButton(apply, QDialogButtonBox::ApplyRole);
    buttons()->addButton(help, QDialogButtonBox::HelpRole);
    connect(apply, &QPushButton::clicked, this, &TfmNastaveni::save);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelp(this, "nastaveni"); });
}

QString TfmNastaveni::charset() const {
    return localisation_->charset();
}

/// When the file cannot be written, the settings still hold for this run.
bool TfmNastaveni::save() {
    RunGuarded(this, lng::Dialogs("CantSaveData"), [this] {
        for (SettingsPage* page : pages_)
            page->save();
        FlushSettings();
    });
    // Comes after the pages have saved, since the localisation page may just have stored another
    // distance unit.
    vehicles_->showDistanceUnit();
    window_.selectVehicle(vehicles_->vehicleId());
    window_.selection().notifyDataChanged();
    return true;
}

} // namespace karvon
