#pragma once

#include "registers/event_kind.h"
#include "shell/commands/commands.h"
#include "shell/window/page_id.h"
#include "ui/page.h"

#include <QMainWindow>

class QStackedWidget;

namespace karvon {

class PeriodBoxes;
class SearchBox;
class SideMenu;
class StatusStrip;
class ToolBars;
class VehicleBar;

/// The main window. It only composes: the files of bindings/ give it its pages and the handlers of its commands.
class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfmMain(db::Connection& db);
    ~TfmMain() override;

    db::Connection& db() const { return db_; }

    /// After a change of any data, the vehicles included, call its `notifyDataChanged`; the whole window follows.
    Selection& selection() { return selection_; }

    Commands& commands() { return commands_; }
    void bind(Command command, std::function<void()> handler) { commands_.bind(command, std::move(handler)); }

    /// While no vehicle is selected, the command shows the notice about that instead.
    void bindForVehicle(Command command, std::function<void(const SelectedVehicle&)> handler);

    /// What a double click on the dashboard's events of this kind does; the dashboard reloads afterwards.
    void bindTimeline(EventKind kind, std::function<void(int recordId)> open);
    void openTimelineRecord(EventKind kind, int recordId);

    /// Creates a page from the database, the selection and any further arguments, and offers it in the menus.
    template <std::derived_from<Page> PageType, typename... Arguments>
    PageType* addPage(PageId id, Arguments&&... arguments) {
        auto* page = new PageType(db_, selection_, std::forward<Arguments>(arguments)...);
        adoptPage(id, page);
        return page;
    }

    /// For a binding that works with the page of another feature; null until that feature is bound.
    template <std::derived_from<Page> PageType = Page>
    PageType* page(PageId id) const {
        return pages_.contains(id) ? dynamic_cast<PageType*>(pages_.at(id)) : nullptr;
    }

    /// Shows the page, loaded. The refuelling page of a trailer is never shown.
    void showPage(PageId id);
    PageId currentPageId() const { return current_; }

    const std::vector<SelectedVehicle>& vehicles() const;

    /// False when the vehicle is not in the list.
    bool selectVehicle(int vehicleId);

    /// Takes up the present language and settings in the window and all its pages.
    void nastavJazyk();

    /// Puts the layout and the selected vehicle into the settings, for the next start.
    void saveLayout();

    /// Closes the window after the database was deleted: no layout is saved, and the program starts again.
    void closeForRestart();
    bool restartWanted() const { return restartWanted_; }

signals:
    /// Once, after the window has been shown for the first time.
    void started();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
    void connectParts();
    void bindOwnCommands();
    void adoptPage(PageId id, Page* page);
    void restoreSize();
    void followVehicle();
    bool isOffered(PageId id) const;
    Page& currentPage() const { return *pages_.at(current_); }
    void updateCaption();
    void updateControlsForPage();

    db::Connection& db_;
    Selection selection_;
    Commands commands_{this};
    std::map<PageId, Page*> pages_;
    std::map<EventKind, std::function<void(int)>> timelineOpeners_;
    PageId current_ = PageId::Dashboard;
    bool searching_ = false;
    bool started_ = false;
    bool restartWanted_ = false;

    // The vehicle bar comes first: the years are read for the vehicle that it settles on.
    VehicleBar* vehicleBar_;
    PeriodBoxes* period_;
    SearchBox* search_;
    SideMenu* sideMenu_;
    QStackedWidget* stack_;
    StatusStrip* status_;
    ToolBars* toolBars_;
};

} // namespace karvon
