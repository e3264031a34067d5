/*
 * Leads the user through four pages that share one engine: the period loads the anchors, the
 * anchors yield a chain, the routes and choices feed the proposal, and the proposal is saved as a
 * batch. `goOn` checks and prepares each move forward, and `showStep` alone switches the page,
 * refreshes it and brings the buttons in line. The dialog is also the host of its steps: they
 * write to its status line and run long work through `runLong`, which locks the wizard with
 * `busy_`. Reloading the anchors restarts the engine, so whatever was built on them has to be
 * walked through again.
 */
#include "reconstruction/ui/wizard_dialog.h"

#include "reconstruction/anchor_loading.h"
#include "reconstruction/batches.h"
#include "reconstruction/home_base.h"
#include "reconstruction/proposal_review.h"
#include "reconstruction/ui/anchors_step.h"
#include "reconstruction/ui/batch_manager_dialog.h"
#include "reconstruction/ui/blocked_periods_dialog.h"
#include "reconstruction/ui/period_step.h"
#include "reconstruction/ui/proposal_step.h"
#include "reconstruction/ui/routes_step.h"
#include "reconstruction/wizard_defaults.h"
#include "refuelling/ui/commands.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace karvon {
namespace {

struct StepHeading {
    TextKey title;
    TextKey description;
};

// Indexed by the value of `Step`, so the order must match the enumeration and the order in which
// the pages are added.
constexpr StepHeading Headings[]{
    {lng::Dialogs("dlgReconStep1Title"), lng::Dialogs("dlgReconStep1Desc")},
    {lng::Dialogs("dlgReconStep2Title"), lng::Dialogs("dlgReconStep2Desc")},
    {lng::Dialogs("dlgReconStep3Title"), lng::Dialogs("dlgReconStep3Desc")},
    {lng::Dialogs("dlgReconStep4Title"), lng::Dialogs("dlgReconStep4Desc")},
};

constexpr TextKey LoadingFailed = lng::Dialogs("CantObtainData");
constexpr qsizetype MaxMessagesInBox = 15;

/// The grid shows every error; a box with hundreds would not fit the screen.
QString MessagesText(const QStringList& messages) {
    // With 20 messages the box shows the first 15 and a line with an ellipsis; with exactly 15 it
    // shows them all and no ellipsis.
    return messages.mid(0, MaxMessagesInBox).join('\n') + (messages.size() > MaxMessagesInBox ? "\n…" : "");
}

} // namespace

TfmLogbookReconstruction::TfmLogbookReconstruction(QWidget* parent, db::Connection& db, int presetVehicleId,
                                                   BlockedPeriods blocked)
    : Dialog(parent, lng::Dialogs("dlgReconCaption")), db_(db), engine_(OnlineRouteSources(db,
                                                                                           [this](const QString& text) {
                                                                                               // The engine's progress reaches the status line only
                                                                                               // during `runLong`. At other times the text is
                                                                                               // dropped, so it cannot replace a step's summary.
                                                                                               if (busy_)
                                                                                                   showProgress(text);
                                                                                           })),
      title_(MakeLabel({}, "lblKrokNadpis")), description_(MakeLabel({}, "lblKrokPopis")),
      status_(MakeLabel({}, "lblFooterInfo")), pages_(Make<QStackedWidget>("pcWizard")),
      period_(new PeriodStep(db, presetVehicleId)),
      anchors_(new AnchorsStep(*this, engine_, [this] { return routes_->homeBase(); })),
      routes_(new RoutesStep(*this, engine_, db)), proposal_(new ProposalStep(*this, engine_)),
      buttonRow_(Make<QWidget>("pnlBottom")) {
    engine_.blocked = std::move(blocked);
    // The position in this list becomes the page index, which `step()` casts back to a `Step`.
    for (QWidget* page : std::initializer_list<QWidget*>{period_, anchors_, routes_, proposal_})
        pages_->addWidget(page);
    stackWhenNarrow(period_->columns());
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setMargin(4);
    status_->setWordWrap(true);
    // An empty frame would look like a field to type in; the space stays so that the pages do not jump.
    QSizePolicy keepsSpace = status_->sizePolicy();
    keepsSpace.setRetainSizeWhenHidden(true);
    status_->setSizePolicy(keepsSpace);
    status_->hide();
    buttonRow_->setLayout(makeButtons());
    // The dialog's own button box gives way to `buttonRow_`, which also holds Back, Next and the
    // blocked periods.
    buttons()->hide();

    // Only the step scrolls on a small screen: the heading, the status and the commands stay in sight.
    head()->addLayout(makeHeader());
    content()->addWidget(pages_, 1);
    auto* bottom = new QVBoxLayout;
    bottom->addWidget(status_);
    bottom->addWidget(buttonRow_);
    foot()->addLayout(bottom, 1);
    setMinimumSize(900, 560);
    resize(1080, 680);

    connect(anchors_, &AnchorsStep::refreshed, this, &TfmLogbookReconstruction::updateButtons);
    connect(proposal_, &ProposalStep::refreshed, this, &TfmLogbookReconstruction::updateButtons);
    connect(anchors_, &AnchorsStep::refuellingEditWanted, this, &TfmLogbookReconstruction::editRefuelling);
    connect(anchors_, &AnchorsStep::logbookWanted, this, [this] {
        // Set before closing, so that the caller finds the request as soon as the dialog has
        // ended.
        openTripsRequested_ = true;
        reject();
    });
    // Comes last because it needs the pages, the labels and all the buttons that `updateButtons`
    // touches.
    showStep(Step::Period);
    period_->setFocus();
}

// The steps refer to the engine, and a field may still report its editing as it goes.
TfmLogbookReconstruction::~TfmLogbookReconstruction() {
    // Done here while `engine_` is still alive. Left to the base class, the pages would be deleted
    // only after the members of this class are gone.
    delete pages_;
}

QLayout* TfmLogbookReconstruction::makeHeader() {
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    description_->setWordWrap(true);
    batches_ = makeCommand("btnSpravaDavek", lng::Buttons("LogbookReconstructionBatches"), icons::List,
                           &TfmLogbookReconstruction::manageBatches);

    auto* header = new QGridLayout;
    header->setContentsMargins(0, 0, 0, 8);
    header->addWidget(title_, 0, 0);
    header->addWidget(description_, 1, 0);
    header->addWidget(batches_, 0, 1, 2, 1, Qt::AlignTop);
    header->setColumnStretch(0, 1);
    return header;
}

QLayout* TfmLogbookReconstruction::makeButtons() {
    using Wizard = TfmLogbookReconstruction;
    blocked_ = makeCommand("btnBlokovanaObdobi", {}, icons::Calendar, &Wizard::editBlockedPeriods);
    back_ = makeCommand("btnZpet", lng::Buttons("Back"), {"go-previous"}, &Wizard::goBack);
    next_ = makeCommand("btnDalsi", lng::Buttons("Next"), {"go-next"}, &Wizard::goOn);
    save_ = makeCommand("btnUlozit", lng::Buttons("Save"), icons::Save, &Wizard::accept);
    return Beside({blocked_, nullptr, back_, next_, save_,
                   makeCommand("btnZavrit", lng::Buttons("Close"), icons::Close, &Wizard::reject)});
}

QPushButton* TfmLogbookReconstruction::makeCommand(const QString& name, const QString& text, IconName icon,
                                                   void (TfmLogbookReconstruction::*command)()) {
    // Each command runs inside `RunGuarded`, so the methods bound here can let a failed database
    // read propagate instead of handling it themselves.
    QPushButton* button = MakeButton(name, text, icon);
    connect(button, &QPushButton::clicked, this,
            [this, command] { RunGuarded(this, LoadingFailed, std::bind_front(command, this)); });
    return button;
}

TfmLogbookReconstruction::Step TfmLogbookReconstruction::step() const {
    return static_cast<Step>(pages_->currentIndex());
}

// Switches without any check of its own; `goOn` and the `leave…` methods decide whether a step may
// be shown. The Proposal page is not refreshed here, because `generateProposal` has run before it
// is reached.
void TfmLogbookReconstruction::showStep(Step step) {
    const int index = static_cast<int>(step);
    // A step asks for its own room, not for that of the widest step: the first one is not scrolled across on a narrow
    // screen for the sake of the last.
    for (int page = 0; page < pages_->count(); ++page) {
        const QSizePolicy::Policy policy = page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pages_->widget(page)->setSizePolicy(policy, policy);
    }
    // Must precede the refreshes and `updateButtons`, which learn the current step from the page
    // index.
    pages_->setCurrentIndex(index);
    title_->setText(Headings[index].title);
    description_->setText(Headings[index].description);
    if (step == Step::Period)
        showStatus({});
    else if (step == Step::Anchors)
        anchors_->refreshAnchors();
    else if (step == Step::Routes)
        routes_->refreshRoutes();
    updateButtons();
    // Hiding Next would hand the focus on to Close.
    if (step == Step::Proposal)
        (save_->isEnabled() ? static_cast<QWidget*>(save_) : proposal_)->setFocus();
}

// Derives the state of all the buttons from the current step and the engine, so it can be called
// at any time after a change. With two blocked periods the button's text ends in "(2)", with none
// it has no number.
void TfmLogbookReconstruction::updateButtons() {
    const size_t blockedCount = engine_.blocked.size();
    blocked_->setText(lng::Dialogs("dlgReconBlockedPeriodsBtn").text() +
                      (blockedCount > 0 ? FormatText(" (%d)", blockedCount) : QString()));
    blocked_->setVisible(step() == Step::Period);
    back_->setEnabled(step() != Step::Period);
    next_->setVisible(step() != Step::Proposal);
    // The first step needs a chosen vehicle. Later ones need a valid chain, which keeps the user
    // on the anchors until their conflicts are resolved.
    next_->setEnabled(step() == Step::Period ? period_->vehicle().id > 0 : engine_.chain.isValid());
    save_->setVisible(step() == Step::Proposal);
    save_->setEnabled(RecountTotals(engine_.proposals).proposed > 0);
    // Enter leads on; a grid or a memo that takes Enter itself keeps it.
    next_->setDefault(step() != Step::Proposal);
    save_->setDefault(step() == Step::Proposal);
}

void TfmLogbookReconstruction::goBack() {
    // Going back discards nothing: the engine keeps its state and the page is refreshed from it.
    showStep(static_cast<Step>(std::max(pages_->currentIndex() - 1, 0)));
}

void TfmLogbookReconstruction::goOn() {
    if (step() == Step::Period)
        return leavePeriodStep();
    if (step() == Step::Anchors)
        return leaveAnchorsStep();
    // The proposal is built from the engine, so the fields have to be handed over first. The
    // wizard stays on the routes when no proposal comes out.
    routes_->applyChoices();
    if (proposal_->generateProposal())
        showStep(Step::Proposal);
}

void TfmLogbookReconstruction::leavePeriodStep() {
    if (const auto problem = period_->checkPeriod())
        return ShowProblem(this, *problem);
    const TReconConfig config = period_->config();
    const WaitCursor wait;
    // Read before the anchors are loaded but put into the field after them, so a failed load
    // leaves the field untouched.
    const QString homeBase = db::Read(db_, GetHomeBase, config.vehicleId, config.driverId);
    loadAnchors(config);
    routes_->setHomeBase(homeBase);
    showStep(Step::Anchors);
}

void TfmLogbookReconstruction::leaveAnchorsStep() {
    // Recalculated before the chain is judged, so the decision rests on the present state of the
    // anchors and not on the last refresh.
    anchors_->recalculate();
    if (!engine_.chain.isValid())
        ShowErrorMessage(this, MessagesText(engine_.chain.messages));
    else if (routes_->prepareRoutes())
        showStep(Step::Routes);
}

// Returns true only when something was really stored. A declined warning, a refusal with nothing
// saved and an empty result all give false.
bool TfmLogbookReconstruction::save() {
    const int warnings = RecountTotals(engine_.proposals).warningCount;
    if (warnings > 0 && !ConfirmDespiteWarning(this, lng::Dialogs("dlgReconSaveWithAnomaliesQuestion").format(warnings),
                                               lng::Other("Warning")))
        return false;

    const TReconConfig& config = engine_.chain.config;
    // The period is checked against the vehicle's dates before anything is written, and a refusal
    // here skips the write. `SaveBatch` can still refuse for reasons of its own.
    SavedBatch saved{
        CheckVehicleDateEdit(db::Read(db_, LoadVehicleDates, config.vehicleId), config.dateFrom, config.dateTo)};
    if (!saved.refusal)
        saved = db::Write(db_, SaveBatch, config.vehicleId, engine_.proposals);
    if (saved.refusal)
        ShowProblem(this, *saved.refusal);
    if (saved.savedCount == 0)
        return false;
    dataChanged_ = true;
    ShowInformation(this, lng::Dialogs("dlgReconSavedSuccess").format(saved.savedCount, saved.batchId));
    return true;
}

// Closing is ignored while a long operation runs, since that operation still uses the engine and
// the pages.
void TfmLogbookReconstruction::reject() {
    if (!busy_)
        Dialog::reject();
}

// Takes the configuration by value because callers pass the engine's own one, which `start` may
// replace. The home base is reset to the default on each load; the user's own place stays in the
// field of the routes step.
void TfmLogbookReconstruction::loadAnchors(TReconConfig config) {
    config.homeBase = DefaultHomeBase();
    // The read finishes before `start` is called, so a failed read leaves the engine with its
    // former anchors.
    engine_.start(db::Read(db_, LoadAnchors, config));
}

void TfmLogbookReconstruction::editRefuelling(int id) {
    if (!EditRefuelling(this, db_, id))
        return;
    // Set before the reload, because the refuelling has been changed even if loading the anchors
    // then fails.
    dataChanged_ = true;
    if (!RunGuarded(this, LoadingFailed, [this] { loadAnchors(engine_.chain.config); }))
        return;
    // Looks like a no-op but is not: `homeBase()` falls back to the engine when the field is
    // empty, so this fills an empty field and leaves a typed place alone.
    routes_->setHomeBase(routes_->homeBase());
    anchors_->refreshAnchors();
    anchors_->selectRefuelling(id);
}

// Deleted trips change the anchors, so the steps are walked again as far as they still lead.
void TfmLogbookReconstruction::manageBatches() {
    if (!ShowBatchManager(this, db_, period_->vehicle()))
        return;
    dataChanged_ = true;
    const Step reached = step();
    if (reached == Step::Period)
        return;
    // Going to the first step before the load means that a failure leaves the wizard there, and
    // not on a page with outdated results.
    showStep(Step::Period);
    loadAnchors(engine_.chain.config);
    showStep(Step::Anchors);
    // From the proposal, the walk goes anchors, routes, proposal. It ends at the anchors if the
    // chain is no longer valid.
    if (reached >= Step::Routes && engine_.chain.isValid())
        goOn();
    // The step is asked again because the first `goOn` may have failed to reach the routes; going
    // on regardless would repeat the anchors step.
    if (reached == Step::Proposal && step() == Step::Routes)
        goOn();
}

void TfmLogbookReconstruction::editBlockedPeriods() {
    BlockedPeriodsDialog dialog(this, engine_.blocked, period_->firstDay());
    RunModal(dialog);
    // The number of periods in the button's text may have changed.
    updateButtons();
}

void TfmLogbookReconstruction::showStatus(const QString& text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

void TfmLogbookReconstruction::showProgress(const QString& text) {
    showStatus(text);
    KeepPainting();
}

// Refuses to nest: a second call during a running operation returns false without running or
// reporting anything.
bool TfmLogbookReconstruction::runLong(const std::function<void()>& operation) {
    return !busy_ && RunGuarded(this, LoadingFailed, [&] {
        const WaitCursor wait;
        // Disabling the pages takes the focus away from the widget inside them, so it is
        // remembered here. The guarded pointer turns null if the operation deletes that widget.
        const QPointer<QWidget> focused = focusWidget();
        setBusy(true);
        // Unlocks on every way out, including an exception on its way to `RunGuarded`. The parts
        // are enabled first, as a disabled widget cannot take the focus.
        const auto unlock = qScopeGuard([&] {
            setBusy(false);
            if (focused)
                focused->setFocus();
        });
        operation();
    });
}

// The heading and the status line stay enabled, so progress remains readable while everything that
// starts a command is locked.
void TfmLogbookReconstruction::setBusy(bool busy) {
    busy_ = busy;
    for (QWidget* part : std::initializer_list<QWidget*>{batches_, pages_, buttonRow_})
        part->setEnabled(!busy);
}

} // namespace karvon
