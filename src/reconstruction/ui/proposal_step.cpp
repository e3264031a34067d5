/*
 * Shows the engine's proposals in a grid and runs the commands that change them. The engine owns
 * the data: a command goes through the host's runLong, changes the engine, and refreshProposalView
 * then recounts the totals and refills the grid. The grid's row number is passed to the engine as
 * the trip's index, so rows and proposals must stay in the same order. Moving through the rows
 * calls followFocus, which updates the buttons and the status line.
 */
#include "reconstruction/ui/proposal_step.h"

#include "foundation/common/units.h"
#include "reconstruction/proposal_review.h"
#include "reconstruction/trip_generation.h"
#include "reconstruction/ui/proposed_trip_dialog.h"
#include "trips/trip.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/prompts.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvon {
namespace {

constexpr QColor ExistingRow{232, 242, 242};
constexpr QColor PrivateRow{248, 242, 250};
constexpr IconName ResolveIcon{"tools-wizard"};

QString TypeText(const TReconTripPreview& trip) {
    return TripTypeName(trip.business ? TripType::Business : TripType::Private);
}

Columns<TReconTripPreview> ProposalColumns() {
    return {
        {lng::Other("ColDepDate"), 130, &TReconTripPreview::departure},
        {lng::Other("ColArrDate"), 130, &TReconTripPreview::arrival},
        {lng::Other("ColFrom"), 110, &TReconTripPreview::fromPlace},
        {lng::Other("ColTo"), 110, &TReconTripPreview::toPlace},
        Column<TReconTripPreview>(lng::Other("ColPurpose"), 165, &TReconTripPreview::purpose).stretching(),
        {lng::Other("ColTripCtg"), 80, TypeText},
        {lng::Other("ColOdoStart"), 85, &TReconTripPreview::odoStart},
        {lng::Other("ColOdoEnd"), 85, &TReconTripPreview::odoEnd},
        {DistanceCaption(), 70, &TReconTripPreview::km},
    };
}

// The first matching case decides the colours: warnings, then an existing trip, then a fuel
// warning, then a private trip. A private trip with a fuel warning is thus shown in WarningRow,
// not PrivateRow. The first two cases replace the whole style, including the bold set for fuel and
// service legs; the last two change just the background.
CellStyle StyleOf(const TReconTripPreview& trip, int column) {
    CellStyle style{.bold = trip.fuelLeg || trip.serviceLeg};
    if (trip.hasWarnings())
        style = {WrongRowText, colors::ErrorRow, true};
    else if (trip.existing)
        style = {colors::MutedText, ExistingRow};
    else if (trip.fuelWarning())
        style.background = colors::WarningRow;
    else if (!trip.business)
        style.background = PrivateRow;
    // Chosen apart from the colours, so an existing trip with a fuel warning keeps its muted look
    // and still gets the fuel icon. With both kinds of warning the warning icon wins.
    if (column == 0 && (trip.hasWarnings() || trip.fuelWarning()))
        style.icon = trip.hasWarnings() ? icons::Warning : icons::Fuel;
    return style;
}

} // namespace

ProposalStep::ProposalStep(WizardHost& host, TLogbookReconstructor& engine)
    : WizardStep(host, engine), summary_(MakeLabel({}, "lblSouhrnNavrhu")),
      warnings_(MakeLabel({}, "lblVarovaniNavrhu")),
      grid_(Make<RecordGrid<TReconTripPreview>>("vstNavrh", ProposalColumns())) {
    SetBold(summary_);
    summary_->setWordWrap(true);
    warnings_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(summary_);
    layout->addLayout(makeCommands());
    layout->addWidget(grid_, 1);
    layout->addWidget(makeLegend("pnlLegendaKrok4", {{lng::Dialogs("dlgReconLegBusinessTrip"), {}},
                                                     {lng::Dialogs("dlgReconLegPrivateTrip"), PrivateRow},
                                                     {lng::Dialogs("dlgReconLegExistingTrip"), ExistingRow},
                                                     {lng::Dialogs("dlgReconLegFuelWarn"), colors::WarningRow},
                                                     {lng::Dialogs("dlgReconLegOdoError"), colors::ErrorRow}}));

    setFocusProxy(grid_);
    // Sorting would break the match between a grid row and its index in engine_.proposals, and
    // commands would then change the wrong trip.
    grid_->setSortable(false);
    grid_->setCellStyle(StyleOf);
    grid_->setRowHint(RemarksOn);
    grid_->setMenuBuilder([this](QMenu& menu) { fillResolveMenu(menu); });
    connect(grid_, &GridView::currentRecordChanged, this, &ProposalStep::followFocus);
    connect(grid_, &GridView::recordActivated, this, guarded([this] { editProposalTrip(); }));
}

QLayout* ProposalStep::makeCommands() {
    QPushButton* edit =
        makeCommand("btnUpravitJizdu", lng::Buttons("Edit"), icons::Edit, [this] { editProposalTrip(); });
    QPushButton* remove =
        makeCommand("btnSmazatJizdu", lng::Buttons("Delete"), icons::Delete, [this] { changeFocused(DeleteProposal); });
    QPushButton* resolve = MakeButton("btnVyresit", lng::Dialogs("dlgReconResolveBtn"), ResolveIcon);
    auto* menu = Make<QMenu>("pmVyresit", resolve);
    resolve->setMenu(menu);
    // What the menu may offer depends on the focused trip and on earlier changes, so it is built
    // afresh each time it opens.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        fillResolveMenu(*menu);
    });
    // These buttons need a proposed trip and are switched by followFocus. The button that
    // generates the proposal again works without one and is left out.
    rowCommands_ = {edit, remove, resolve};

    QHBoxLayout* row = Beside(
        {warnings_, edit, remove, resolve,
         makeCommand("btnZnovuVygenerovat", lng::Buttons("Recalc"), icons::Refresh, [this] { generateProposal(); })});
    row->setStretchFactor(warnings_, 1);
    return row;
}

// Serves both the button's menu and the grid's context menu. Each action is enabled by asking the
// engine whether the change is possible for the current row.
void ProposalStep::fillResolveMenu(QMenu& menu) {
    const auto add = [&](const QString& name, const QString& text, bool enabled, const Change& change) {
        QAction* action = MakeAction(&menu, name, text);
        action->setEnabled(enabled);
        // The change is captured by value, since the action is triggered long after this function
        // has returned.
        connect(action, &QAction::triggered, this, [this, change] { changeFocused(change); });
        menu.addAction(action);
    };
    const int row = grid_->currentRow();
    add("miRozpustit", lng::Dialogs("dlgReconResolveDissolve"), CanDissolveTrip(engine_, row), DissolveTrip);
    add("miPresunoutNaPracovniDen", lng::Dialogs("dlgReconResolveMoveWorkday"), CanMoveTripToWorkday(engine_, row),
        MoveTripToWorkday);
    add("miUdelatSoukromou", lng::Dialogs("dlgReconResolveMakePrivate"), IsProposed(engine_, row), MakeTripPrivate);
}

// The view is rebuilt after a success; after a failure the grid keeps the rows it had.
bool ProposalStep::generateProposal() {
    const bool generated = host_.runLong([this] { GenerateTrips(engine_); });
    if (generated) {
        grid_->setRows({});
        refreshProposalView();
    }
    return generated;
}

// Any change may have to look up a driving time.
void ProposalStep::changeFocused(const Change& change) {
    // Read before the long operation, so the change applies to the trip that was focused when the
    // command was given.
    const int row = grid_->currentRow();
    host_.runLong([&] { change(engine_, row); });
    refreshProposalView();
}

void ProposalStep::editProposalTrip() {
    // The Edit button is disabled for existing trips, but activating a row in the grid leads here
    // for any of them.
    if (!IsProposed(engine_, grid_->currentRow()))
        return;
    // A copy, so the dialog does not depend on the grid's rows. The gap is looked up with at(),
    // which throws when the index is out of range.
    const TReconTripPreview trip = *grid_->current();
    ProposedTripDialog dialog(this, trip, engine_.chain.gaps.at(trip.gapIndex));
    if (RunModal(dialog))
        changeFocused(
            [&](TLogbookReconstructor& engine, int row) { return ApplyTripEdit(engine, row, dialog.edit()); });
}

// The totals are counted again from the proposals instead of being adjusted by each command. The
// warning text is set before the rows are replaced, because followFocus reads it as soon as the
// focused record changes.
void ProposalStep::refreshProposalView() {
    const ProposalTotals totals = RecountTotals(engine_.proposals);
    const QString unit = DistanceUnit();
    summary_->setText(lng::Dialogs("dlgReconPreviewSummary")
                          .format(totals.proposed, totals.existing, totals.totalKm(), unit, totals.businessKm, unit,
                                  totals.privateKm, unit));
    const bool warns = totals.warningCount > 0 || totals.fuelWarningCount > 0;
    warnings_->setText(
        warns ? lng::Dialogs("dlgReconPreviewWarnings").format(totals.warningCount, totals.fuelWarningCount)
              : lng::Dialogs("dlgReconPreviewOK").text());
    SetTextColor(warnings_, warns ? colors::ErrorText : colors::GoodText);
    ReplaceRows(*grid_, engine_.proposals);
    emit refreshed();
}

// Without a focused row, or on an existing trip, the row commands are disabled. The status line
// shows the trip's remarks, and falls back to the overall warning text when there are none.
void ProposalStep::followFocus() {
    const TReconTripPreview* trip = grid_->current();
    for (QPushButton* command : rowCommands_)
        command->setEnabled(trip && !trip->existing);
    const QString remarks = trip ? RemarksOn(*trip) : QString();
    host_.showStatus(remarks.isEmpty() ? warnings_->text() : OnOneLine(remarks));
}

} // namespace karvon
