/*
 * Assembles the main window and keeps its bars, menus and pages in step with the page shown and
 * the vehicle selected. BindFeatures supplies the pages and most handlers; adoptPage registers a
 * page in `pages_` and in the stack. A changed selection arrives in followVehicle, a changed page
 * in showPage or through its viewChanged signal, and updateControlsForPage then reads the page's
 * state and hands it to the parts. The current page is looked up in `pages_`, so the dashboard has
 * to be adopted before anything asks for it.
 */
#include "shell/main_window.h"

#include "foundation/common/settings/general.h"
#include "foundation/common/settings/shell.h"
#include "foundation/common/version.h"
#include "shell/bindings/bindings.h"
#include "shell/commands/menu_bar.h"
#include "shell/commands/tool_bars.h"
#include "shell/window/no_vehicle_dialog.h"
#include "shell/window/page_commands.h"
#include "shell/window/period_boxes.h"
#include "shell/window/search_box.h"
#include "shell/window/side_menu.h"
#include "shell/window/status_strip.h"
#include "shell/window/vehicle_bar.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/prompts.h"
#include "ui/screen_fit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QWindow>

namespace karvon {

TfmMain::TfmMain(db::Connection& db)
    : db_(db), vehicleBar_(new VehicleBar(db, selection_)), period_(new PeriodBoxes(this, db, selection_)),
      search_(new SearchBox), sideMenu_(new SideMenu), stack_(Make<QStackedWidget>("pages")), status_(new StatusStrip),
      toolBars_(new ToolBars(*this, commands_, {period_->month(), period_->year(), search_})) {
    setObjectName("fmMain");
    layOut();
    // Comes before bindOwnCommands, which looks at the pages and commands already bound, and
    // before nastavJazyk, which asks the current page for its state and would throw if the
    // dashboard were absent.
    BindFeatures(*this);
    bindOwnCommands();
    // Connected before the vehicles are loaded below, so that a selection made by loading them
    // reaches followVehicle.
    connectParts();
    nastavJazyk();
    restoreSize();
    KeepFrameOnScreen(*this);
    toolBars_->restoreLayout();
    vehicleBar_->nactiVozidla(settings::StartWithLastVehicle.get() ? settings::SelectedVehicle.get() : -1);
    showPage(PageId::Dashboard);
}

// Disconnecting first keeps a page that changes while being destroyed from calling
// updateControlsForPage on a window half taken apart.
TfmMain::~TfmMain() {
    // The pages go while the selection and the commands that they use still exist.
    for (const auto& [id, page] : pages_)
        page->disconnect(this);
    // Left to themselves, child widgets are deleted by the base class, after the members of this
    // class are gone. takeCentralWidget hands over ownership, and deleting the widget takes the
    // stack and its pages along.
    delete takeCentralWidget();
    delete toolBars_;
}

void TfmMain::layOut() {
    auto* divider = new QFrame;
    divider->setFrameStyle(QFrame::VLine | QFrame::Sunken);

    auto* work = new QVBoxLayout;
    work->setContentsMargins(6, 6, 6, 0);
    work->addWidget(vehicleBar_);
    work->addWidget(stack_, 1);

    QHBoxLayout* row = Beside({sideMenu_, divider});
    row->setSpacing(0);
    row->addLayout(work, 1);
    work->setSpacing(6);

    setCentralWidget(new QWidget);
    centralWidget()->setLayout(row);
    setStatusBar(status_);
    // Otherwise QMainWindow would offer its own menu for hiding tool bars on a right click.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TfmMain::connectParts() {
    connect(&selection_, &Selection::changed, this, &TfmMain::followVehicle);
    connect(sideMenu_, &SideMenu::pageChosen, this, &TfmMain::showPage);
    connect(sideMenu_, &SideMenu::exitChosen, this, &QWidget::close);
    connect(vehicleBar_, &VehicleBar::pictureClicked, this, [this] { commands_.run(Command::Vehicles); });
    connect(vehicleBar_, &VehicleBar::plateCopied, this,
            [this](const QString& plate) { status_->setSummary(lng::Other("LPCopied").text() + ": " + plate); });
    // The page searches first, because the update reads the search text back from the page's
    // state.
    connect(search_, &SearchBox::searchRequested, this, [this](const QString& text) {
        currentPage().search(text);
        updateControlsForPage();
    });
    connect(status_, &StatusStrip::alertClicked, this, [this] { currentPage().alertClicked(); });
}

void TfmMain::bindOwnCommands() {
    using enum Command;
    // The page is asked for when a command runs, so one binding serves whichever page is shown
    // then.
    BindPageCommands(commands_, [this]() -> Page& { return currentPage(); });
    bind(Exit, [this] { close(); });
    for (const auto& [command, id] : {std::pair{ShowLogbook, PageId::Logbook},
                                      {ShowMaintenance, PageId::Maintenance},
                                      {ShowExpenses, PageId::Expenses}}) {
        // A page that no feature has adopted leaves its command unbound.
        if (pages_.contains(id))
            bind(command, [this, id = id] { showPage(id); });
    }
    // Shift is read at the moment of the click: with it the whole fleet's command runs, without it
    // the ordinary one.
    if (commands_.isBound(CheckDeadlines))
        bind(DeadlineButton, [this] { commands_.run(IsShiftDown() ? CheckFleetDeadlines : CheckDeadlines); });
}

// The vehicle is copied before the handler runs, so the handler keeps the same one even if it
// changes the selection. Without a vehicle, accepting the notice runs the Vehicles command; the
// original command is not repeated afterwards.
void TfmMain::bindForVehicle(Command command, std::function<void(const SelectedVehicle&)> handler) {
    bind(command, [this, handler = std::move(handler)] {
        if (const SelectedVehicle vehicle = selection_.vehicle(); vehicle.isValid())
            handler(vehicle);
        else if (TfmNevybranoVozidlo notice(this); RunModal(notice))
            commands_.run(Command::Vehicles);
    });
}

void TfmMain::bindTimeline(EventKind kind, std::function<void(int)> open) {
    timelineOpeners_[kind] = std::move(open);
}

// A kind without an opener opens nothing, but the data change is announced all the same, whether
// or not the record was altered.
void TfmMain::openTimelineRecord(EventKind kind, int recordId) {
    if (timelineOpeners_.contains(kind))
        RunGuarded(this, lng::Dialogs("CommandFailed"), [&] { timelineOpeners_.at(kind)(recordId); });
    selection_.notifyDataChanged();
}

void TfmMain::adoptPage(PageId id, Page* page) {
    using enum Command;
    pages_[id] = page;
    stack_->addWidget(page);
    sideMenu_->setOffered(id, true);
    page->setRecordActions({commands_.action(NewRecord), commands_.action(EditRecord), commands_.action(DeleteRecord)});
    // A hidden page may report changes too, but the controls describe the page shown. Its signal
    // is dropped, and showPage reads its state when it comes up.
    connect(page, &Page::viewChanged, this, [this, id] {
        if (id == current_)
            updateControlsForPage();
    });
}

// With no vehicle selected the refuelling page stays on offer; it is withdrawn only for a valid
// vehicle that cannot refuel.
bool TfmMain::isOffered(PageId id) const {
    const SelectedVehicle& vehicle = selection_.vehicle();
    return pages_.contains(id) && (id != PageId::Refuelling || !vehicle.isValid() || vehicle.canRefuel());
}

void TfmMain::showPage(PageId id) {
    if (!isOffered(id))
        return;
    // Set first, because the currentPage() calls below look the page up by it.
    current_ = id;
    // Forgets the search of the page being left, so that updateControlsForPage does not take the
    // change of page for a search that ended.
    searching_ = false;
    sideMenu_->setCurrent(id);
    stack_->setCurrentWidget(&currentPage());
    currentPage().ensureLoaded();
    currentPage().setFocus();
    // The box shows the search of the page shown, and what was typed for another page goes.
    if (currentPage().state().canSearch)
        search_->clear();
    updateControlsForPage();
}

// If the refuelling page is showing when a vehicle that cannot refuel is selected, the window
// falls back to the dashboard.
void TfmMain::followVehicle() {
    sideMenu_->setOffered(PageId::Refuelling, isOffered(PageId::Refuelling));
    if (!isOffered(current_))
        showPage(PageId::Dashboard);
    updateControlsForPage();
}

const std::vector<SelectedVehicle>& TfmMain::vehicles() const {
    return vehicleBar_->vehicles();
}

bool TfmMain::selectVehicle(int vehicleId) {
    return vehicleBar_->select(vehicleId);
}

// Callers only report that something changed; the state is read afresh here. `searching_` keeps
// whether the previous call found a search text. When "oil" gives way to an empty text, the box is
// cleared once, while further calls with an empty text leave alone what the user is typing.
void TfmMain::updateControlsForPage() {
    const PageState state = currentPage().state();
    const bool hasVehicle = selection_.vehicle().isValid();
    ApplyPageState(commands_, state);
    // Follows ApplyPageState, so this condition has the last word on the command.
    commands_.action(Command::AnomalyCheck)->setEnabled(hasVehicle && current_ == PageId::Logbook);
    toolBars_->setVehicleSelected(hasVehicle);
    period_->setInUse(hasVehicle && state.usesPeriod);

    // Clearing a page's filter also ends its search.
    if (std::exchange(searching_, !state.searchText.isEmpty()) && !searching_)
        search_->clear();
    else if (searching_)
        search_->showSearch(state.searchText);
    search_->setEnabled(hasVehicle && state.canSearch);
    search_->setInForce(searching_);
    status_->setStatus(currentPage().status());
}

// Runs at the start and again after a change of language or settings. The commands get their texts
// before the menu bar is built from them, and the pages take up the settings before their state is
// read.
void TfmMain::nastavJazyk() {
    commands_.applyTexts();
    BuildMenuBar(*menuBar(), commands_);
    sideMenu_->applyTexts();
    vehicleBar_->applyTexts();
    period_->applyTexts();
    search_->applyTexts();
    for (const auto& [id, page] : pages_)
        page->applySettings();
    updateCaption();
    updateControlsForPage();
}

void TfmMain::updateCaption() {
    const QString database = settings::DatabaseInCaption.get() ? "  [" + lng::Other("LocalDB").text() + ']' : QString();
    setWindowTitle(QString(ProductName) + ' ' + ProductVersion + database);
}

void TfmMain::restoreSize() {
    // The frame is known once the window exists; a window manager adds it only when the window is shown, and the
    // window is fitted again then.
    create();
    const QMargins frame = windowHandle()->frameMargins();
    const QRect area = screen()->availableGeometry().marginsRemoved(frame);
    const QSize saved(settings::WindowWidth.get(), settings::WindowHeight.get());
    // A saved 3000 x 700 on a free area of 1920 x 1040 becomes 1920 x 700. A size too small grows
    // to the window's minimum, which is itself cut to the area, so the result never exceeds the
    // screen.
    const QSize size = saved.boundedTo(area.size()).expandedTo(minimumSizeHint().boundedTo(area.size()));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
}

void TfmMain::saveLayout() {
    for (const auto& [id, page] : pages_)
        page->saveLayout();
    toolBars_->saveLayout();
    // With no vehicle selected, the id stored earlier is kept.
    if (selection_.vehicle().isValid())
        settings::SelectedVehicle.set(selection_.vehicle().id);
    // The size of a maximised or minimised window is not stored, so the last normal size survives.
    if (!isMaximized() && !isMinimized()) {
        settings::WindowWidth.set(width());
        settings::WindowHeight.set(height());
        settings::WindowLeft.set(x());
        settings::WindowTop.set(y());
    }
    settings::WindowState.set(isMaximized() && !isMinimized() ? "max" : "normal");
}

// The flag is set before closing, so that code run by the closing already sees it.
void TfmMain::closeForRestart() {
    restartWanted_ = true;
    close();
}

// The signal is queued, so its receivers run from the event loop once this event has been handled.
// Later show events find `started_` set and send nothing.
void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!std::exchange(started_, true))
        QMetaObject::invokeMethod(this, &TfmMain::started, Qt::QueuedConnection);
}

} // namespace karvon
