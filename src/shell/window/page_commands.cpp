/*
 * Connects the commands for records, filter and reports with the page shown, by means of one
 * table. Both functions walk that table, so the flag that enables a command is also the one that
 * lets it run. The page is asked for at each trigger, so a change of page needs no new binding.
 */
#include "shell/window/page_commands.h"

#include "foundation/lang/texts.h"

#include <QAction>

namespace karvon {
namespace {

struct PageCommand {
    Command command;
    // Names a flag of PageState without an object; it is applied to the state at hand.
    bool PageState::*offered;
    void (*run)(Page&);
};

// Makes one function for each format, as the pointer in the table leaves no room for a further
// argument.
template <report::Format format>
void Report(Page& page) {
    page.report(format);
}

// The two filter commands share a flag but differ in effect: with a filter set, FilterButton
// clears it, while Filter opens the choice again.
constexpr PageCommand PageCommands[] = {
    {Command::NewRecord, &PageState::canCreate, [](Page& page) { page.createRecord(); }},
    {Command::EditRecord, &PageState::canEdit, [](Page& page) { page.editRecord(); }},
    {Command::BulkEdit, &PageState::canBulkEdit, [](Page& page) { page.bulkEditRecords(); }},
    {Command::DeleteRecord, &PageState::canDelete, [](Page& page) { page.deleteRecords(); }},
    {Command::Filter, &PageState::canFilter, [](Page& page) { page.chooseFilter(); }},
    {Command::FilterButton, &PageState::canFilter,
     [](Page& page) { page.state().filtered ? page.clearFilter() : page.chooseFilter(); }},
    {Command::ExportXlsx, &PageState::canReport, Report<report::Format::Xlsx>},
    {Command::ExportCsv, &PageState::canReport, Report<report::Format::Csv>},
    {Command::ExportHtml, &PageState::canReport, Report<report::Format::Html>},
    {Command::ExportPdf, &PageState::canReport, Report<report::Format::Pdf>},
    {Command::Print, &PageState::canReport, Report<report::Format::Print>},
};

} // namespace

void BindPageCommands(Commands& commands, const std::function<Page&()>& currentPage) {
    for (const PageCommand& entry : PageCommands) {
        commands.bind(entry.command, [entry, currentPage] {
            Page& page = currentPage();
            page.ensureLoaded();
            // Tested again after the loading, because the action may have been enabled from an
            // older state.
            if (page.state().*entry.offered)
                entry.run(page);
            // Emitted even when the command did not run, since the loading alone may have changed
            // the view.
            emit page.viewChanged();
        });
    }
}

void ApplyPageState(Commands& commands, const PageState& state) {
    for (const PageCommand& entry : PageCommands)
        commands.action(entry.command)->setEnabled(state.*entry.offered);

    // Must agree with the FilterButton row above, so that the icon and hint tell what a click will
    // do.
    const bool clears = state.canFilter && state.filtered;
    QAction* filter = commands.action(Command::FilterButton);
    filter->setIcon(clears ? icons::ClearFilter : icons::Filter);
    filter->setToolTip(clears ? lng::Hints("ClearFilter") : lng::Hints("FilterRecs"));
}

} // namespace karvon
