/*
 * Creates the tool bars, ties each toggle command to its bar, and keeps order, visibility and row
 * breaks in the settings. Two kinds of breaks meet in the window: those of the stored layout or
 * the user, and those that wrapRows adds when the window is too narrow. The flag in Band tells
 * them apart, so that wrapRows takes back only its own and saveLayout does not store them. After
 * construction, restoreLayout applies the stored state.
 */
#include "shell/commands/tool_bars.h"

#include "foundation/common/settings/setting.h"
#include "shell/commands/commands.h"
#include "ui/controls.h"
#include "ui/guard.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

namespace karvon {
namespace {

constexpr char Section[] = "panely";
constexpr QSize IconSize{22, 22};

} // namespace

ToolBars::ToolBars(QMainWindow& window, Commands& commands, const Fields& fields)
    : QObject(&window), window_(window), commands_(commands) {
    using enum Command;
    addButtons(addBand("tbHlavni", "tbHlavni", ToggleMainBar), {Exit, Print});
    addButtons(addBand("tbUpravy", "tbUpravy", ToggleEditBar), {NewRecord, EditRecord, DeleteRecord});
    tools_ = addBand("tbNastroje", "tbNastroje", ToggleToolsBar);
    addButtons(tools_, {Settings, Vehicles, ShowMaintenance, DeadlineButton, ShowLogbook, Contacts, ShowExpenses,
                        Incomes, Statistics, Notes, FilterButton});
    addButtons(addBand("tbExport", "tbExport", ToggleExportBar), {ExportXlsx, ExportCsv, ExportHtml, ExportPdf});
    addButtons(addBand("tbKontroly", "tbKontroly", {}), {AnomalyCheck});
    addBand("cboMesic", "tbMesic", ToggleMonthBar)->addWidget(fields.month);
    addBand("cboRok", "tbRok", ToggleYearBar)->addWidget(fields.year);
    addBand("tbHledat", "tbHledat", {})->addWidget(fields.search);

    commands.bind(ResetToolBars, [this] { reset(); });
    window.installEventFilter(this);
}

// The key and the object name are separate because they differ for some bands, such as cboMesic
// and tbMesic.
QToolBar* ToolBars::addBand(const QString& key, const QString& name, std::optional<Command> toggle) {
    auto* bar = Make<QToolBar>(name, &window_);
    bar->setIconSize(IconSize);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setFloatable(false);
    // Qt's own toggle action would bypass setShown and wrapRows, leaving the command's check mark
    // and the rows out of step.
    bar->toggleViewAction()->setVisible(false);
    bands_.push_back({key, bar, toggle});
    if (toggle) {
        commands_.action(*toggle)->setCheckable(true);
        // The lambda keeps a copy, since a reference into bands_ would dangle once the vector
        // grows. The copy's wrapped flag goes stale, but setShown does not read it.
        commands_.bind(*toggle, [this, band = bands_.back()] {
            // isHidden() tells the bar's own state, whereas isVisible() would also be false while
            // the window is not shown.
            setShown(band, band.bar->isHidden());
            wrapRows();
        });
    }
    return bar;
}

void ToolBars::addButtons(QToolBar* bar, std::initializer_list<Command> buttons) {
    for (const Command command : buttons)
        bar->addAction(commands_.action(command));
}

void ToolBars::setShown(const Band& band, bool shown) {
    band.bar->setVisible(shown);
    // setChecked does not emit triggered, so this does not run the command again.
    if (band.toggle)
        commands_.action(*band.toggle)->setChecked(shown);
}

void ToolBars::setVehicleSelected(bool selected) {
    using enum Command;
    // The button is disabled, not the action, which the menu item shares.
    for (const Command command : {ShowExpenses, Incomes, ShowMaintenance, DeadlineButton, Notes})
        tools_->widgetForAction(commands_.action(command))->setEnabled(selected);
}

void ToolBars::restoreLayout() {
    // A multimap, so that two bands stored with the same index both survive.
    std::multimap<int, Band*> ordered;
    for (int position = 0; Band & band : bands_) {
        // The argument is evaluated even when a setting exists, so position counts every band: the
        // third one defaults to 2 whatever is stored for the first two.
        ordered.emplace(ReadSetting<int>(Section, band.key + "_Index").value_or(position++), &band);
        window_.removeToolBarBreak(band.bar);
        window_.removeToolBar(band.bar);
        band.wrapped = false;
    }
    for (const auto& [index, band] : ordered) {
        // The first bar starts a row anyway, so its stored break, which saveLayout writes as true,
        // is passed over.
        if (band != ordered.begin()->second && ReadSetting<bool>(Section, band->key + "_Break").value_or(false))
            window_.addToolBarBreak();
        window_.addToolBar(band->bar);
        // removeToolBar has hidden the bar, so it must be shown again explicitly.
        setShown(*band, ReadSetting<bool>(Section, band->key + "_Visible").value_or(true));
    }
    wrapRows();
}

void ToolBars::saveLayout() const {
    for (const Band& band : bands_) {
        const int position = positionOf(band);
        WriteSetting(Section, band.key + "_Index", position);
        WriteSetting(Section, band.key + "_Visible", !band.bar->isHidden());
        WriteSetting(Section, band.key + "_Break", position == 0 || (window_.toolBarBreak(band.bar) && !band.wrapped));
    }
}

void ToolBars::reset() {
    // With the section gone, restoreLayout falls back to its defaults: the order of bands_, no
    // stored breaks, all bars shown.
    SettingsIni().removeSection(Section);
    restoreLayout();
    saveLayout();
    SaveSettingsFile(&window_);
}

/// The window's layout lists its tool bars first, row by row, the hidden ones too.
int ToolBars::positionOf(const Band& band) const {
    return window_.layout()->indexOf(band.bar);
}

/// Moves the bars that a row cannot hold to the next one, where Qt would fold their buttons away.
void ToolBars::wrapRows() {
    std::map<int, Band*> ordered;
    for (Band& band : bands_) {
        // Earlier wraps are undone first, so that a window made wider gets its rows joined again.
        if (std::exchange(band.wrapped, false))
            window_.removeToolBarBreak(band.bar);
        ordered.emplace(positionOf(band), &band);
    }
    for (int used = 0; const auto& [position, band] : ordered) {
        const int width = band->bar->isHidden() ? 0 : band->bar->sizeHint().width();
        if (window_.toolBarBreak(band->bar))
            used = 0;
        // In a window 1000 wide, bars of 500, 400 and 300 fill 900, and the third moves to a new
        // row. A bar wider than the window gets no break when it already starts a row.
        if (used > 0 && used + width > window_.width()) {
            window_.insertToolBarBreak(band->bar);
            band->wrapped = true;
            used = 0;
        }
        used += width;
    }
}

bool ToolBars::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        wrapRows();
    // The window still has to handle the event itself.
    return false;
}

} // namespace karvon
