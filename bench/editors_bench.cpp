/*
 * Measures how long the trip, refuelling and expense editors take to appear, both right after a
 * program start and when opened again, and the statistics window after a start only. An `Opening`
 * is turned by one of two functions into the body of a `Row`, whose constructor adds it to the
 * shared list of rows. First openings are timed in a new process for each round, later ones in
 * this process.
 */
#include "harness/bench.h"
#include "harness/main_window.h"
#include "shell/main_window.h"

#include <QDialog>

// Each editor as the user first meets it after a start, and again later.
namespace karvon::bench {
namespace {

struct Opening {
    PageId page; ///< Shown when the command is given.
    Command command;
};

/// From the command to the painted window; it is closed again untimed.
auto FirstOpening(Opening opening) {
    return [opening](Run& run) {
        // Declared outside both steps, since the untimed one fills it and the timed one still
        // needs it.
        std::optional<TfmMain> window;
        run.useDialog = [](QDialog& dialog) { Paint(dialog); };
        run.measureInNewProcess([&] { ShowMainWindow(window, run, opening.page); },
                                [&] { window->commands().run(opening.command); });
    };
}

auto NextOpening(Opening opening) {
    return [opening](Run& run) {
        std::optional<TfmMain> window;
        ShowMainWindow(window, run, opening.page);
        run.useDialog = [](QDialog& dialog) { Paint(dialog); };
        // One opening goes untimed, so that what happens only the first time stays out of the
        // rounds.
        window->commands().run(opening.command);
        run.measure([&] { window->commands().run(opening.command); });
    };
}

constexpr Opening Trip{PageId::Dashboard, Command::NewTrip};
constexpr Opening Refuelling{PageId::Refuelling, Command::NewRecord};
constexpr Opening Expense{PageId::Dashboard, Command::NewExpense};
constexpr Opening Statistics{PageId::Dashboard, Command::Statistics};

const Row FirstTrip("editors: the first trip editor after a start", {2}, FirstOpening(Trip));
const Row FirstRefuelling("editors: the first refuelling editor after a start", {2}, FirstOpening(Refuelling));
const Row FirstExpense("editors: the first expense editor after a start", {2}, FirstOpening(Expense));
const Row FirstStatistics("editors: the first statistics window after a start", {2}, FirstOpening(Statistics));
const Row NextTrip("editors: the trip editor again", {1}, NextOpening(Trip));
const Row NextRefuelling("editors: the refuelling editor again", {1}, NextOpening(Refuelling));
const Row NextExpense("editors: the expense editor again", {1}, NextOpening(Expense));

} // namespace
} // namespace karvon::bench
