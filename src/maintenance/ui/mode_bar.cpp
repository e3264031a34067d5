/*
 * Builds the row of buttons above the maintenance lists and keeps its look in step with the page.
 * The constructor makes the buttons without texts, and applyTexts() fills these in. The page then
 * reports its state through showState() and showBadges(), while clicks travel back to it as
 * signals. The number of a MaintenanceMode is the button's id in the group, which ties the table,
 * the texts, the checked state and the signals together. Whatever may change a width in
 * showState(), showBadges() or a resize ends in fitButtons().
 */
#include "maintenance/ui/mode_bar.h"

#include "ui/controls.h"
#include "ui/icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace karvon {
namespace {

struct ModeButton {
    MaintenanceMode mode;
    const char* name;
    IconName icon;
};

constexpr ModeButton ModeButtons[]{
    {MaintenanceMode::Intervals, "btnUdrzbaRezimUdrzba", icons::Maintenance},
    {MaintenanceMode::Inspections, "btnUdrzbaRezimProhlidky", icons::Inspection},
    {MaintenanceMode::Repairs, "btnUdrzbaRezimOpravy", icons::Repair},
    {MaintenanceMode::Kits, "btnUdrzbaRezimLekarnicka", icons::FirstAid},
    {MaintenanceMode::History, "btnUdrzbaRezimHistorie", icons::History},
};

QToolButton* MakeBarButton(const QString& name, const QIcon& icon) {
    QToolButton* button = MakeToolButton(name, icon, {});
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

MaintenanceBar::MaintenanceBar()
    : modes_(new QButtonGroup(this)), done_(MakeBarButton("btnUdrzbaSplneno", icons::Done)),
      exportTemplate_(MakeBarButton("btnUdrzbaVytvoritSablonu", icons::Export)),
      importTemplate_(MakeBarButton("btnUdrzbaNacistSablonu", icons::Import)) {
    // In a narrow window the buttons get smaller, rather than the window kept wide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    for (const ModeButton& entry : ModeButtons) {
        QToolButton* button = MakeBarButton(entry.name, entry.icon);
        button->setCheckable(true);
        modes_->addButton(button, static_cast<int>(entry.mode));
        layout->addWidget(button);
    }
    layout->addLayout(Beside({nullptr, done_, exportTemplate_, importTemplate_}), 1);

    // A click reports its mode, but setChecked() in showState() does not, so showing a state
    // cannot set off another change of mode.
    connect(modes_, &QButtonGroup::idClicked, this,
            [this](int id) { emit modeChosen(static_cast<MaintenanceMode>(id)); });
    connect(done_, &QToolButton::clicked, this, &MaintenanceBar::doneClicked);
    connect(exportTemplate_, &QToolButton::clicked, this, &MaintenanceBar::exportTemplateClicked);
    connect(importTemplate_, &QToolButton::clicked, this, &MaintenanceBar::importTemplateClicked);
}

void MaintenanceBar::applyTexts() {
    // button() gives null for an unknown id, so a mode added to MaintenanceModes needs an entry in
    // ModeButtons too.
    for (const MaintenanceMode mode : MaintenanceModes)
        modes_->button(static_cast<int>(mode))->setText(DescriptionOf(mode).buttonText);
    done_->setText(lng::Buttons("Done"));
    done_->setToolTip(lng::Hints("MarkMaintenanceDone"));
    exportTemplate_->setText(lng::MenuMain("Export"));
    exportTemplate_->setToolTip(lng::Dialogs("dlgMntKVMT"));
    importTemplate_->setText(lng::Buttons("Import"));
    importTemplate_->setToolTip(lng::Dialogs("dlgMntChooseMT"));
}

void MaintenanceBar::showState(MaintenanceMode mode, bool hasVehicle, bool hasRows) {
    // The group is exclusive by default, so checking this button releases the one checked before.
    modes_->button(static_cast<int>(mode))->setChecked(true);
    done_->setVisible(HasDeadlines(mode));
    done_->setEnabled(hasRows);
    exportTemplate_->setVisible(mode == MaintenanceMode::Intervals);
    exportTemplate_->setEnabled(hasRows);
    importTemplate_->setVisible(mode == MaintenanceMode::Intervals);
    // Import needs just a vehicle, as it can fill an empty list, whereas export needs rows to
    // write.
    importTemplate_->setEnabled(hasVehicle);
    fitButtons();
}

void MaintenanceBar::showBadges(const TMaintenanceDueCounts& counts) {
    for (const MaintenanceMode mode : DeadlineModes)
        SetBold(modes_->button(static_cast<int>(mode)), counts.byList.contains(mode));
    // Bold text is wider, so a new badge can make the present look too wide.
    fitButtons();
}

void MaintenanceBar::resizeEvent(QResizeEvent*) {
    fitButtons();
}

/// As the room gets less, first the template commands lose their texts and then the lists their icons.
void MaintenanceBar::fitButtons() {
    // Ordered from the widest look to the narrowest. Each is tried in turn, and when none fits,
    // the last one stays.
    constexpr std::pair<Qt::ToolButtonStyle, Qt::ToolButtonStyle> looks[]{
        {Qt::ToolButtonTextBesideIcon, Qt::ToolButtonTextBesideIcon},
        {Qt::ToolButtonTextBesideIcon, Qt::ToolButtonIconOnly},
        {Qt::ToolButtonTextOnly, Qt::ToolButtonIconOnly}};
    for (const auto& [ofLists, ofTemplates] : looks) {
        // The list buttons belong to the group and the template buttons do not, which tells them
        // apart here. The done button keeps its icon and text in every look.
        for (QToolButton* button : findChildren<QToolButton*>()) {
            if (button != done_)
                button->setToolButtonStyle(button->group() ? ofLists : ofTemplates);
        }
        // Lays the buttons out at once, so that the width compared below is that of the styles
        // just set.
        layout()->activate();
        if (layout()->sizeHint().width() <= width())
            return;
    }
}

} // namespace karvon
