/*
 * Shows the engine's anchor chain in a grid, with the period's first and last odometer above it. A
 * changed odometer, tick or anchor goes to the engine first, and refreshAnchors() then redraws
 * everything from the chain, so the engine holds the only lasting state. Grid rows and chain
 * anchors correspond by position, which lets a row number serve as the index of an anchor.
 * Refuellings are not edited here but announced by a signal.
 */
#include "reconstruction/ui/anchors_step.h"

#include "foundation/common/units.h"
#include "reconstruction/ui/anchor_dialog.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/prompts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvon {
namespace {

constexpr QColor ExistingTripRow{235, 245, 245};

// The last day is added only when it is later than the first.
QString DaysText(const TReconAnchor& anchor) {
    const QString first = FormatDate(anchor.day());
    return anchor.dateEnd.date() > anchor.day() ? first + " – " + FormatDate(anchor.dateEnd.date()) : first;
}

QString DeltaText(const TReconAnchor& anchor) {
    return anchor.checked ? FormatNumber(anchor.deltaKm) : "---";
}

QString ServiceTripText(const TReconAnchor& anchor) {
    // The distance is for one way, hence the doubling in the text. A ticked round trip of 0 km
    // leaves the cell empty.
    const bool planned = anchor.serviceRoundTrip && anchor.serviceKm > 0;
    return planned ? FormatText("%s (%d km × 2)", anchor.serviceDestination, anchor.serviceKm) : QString();
}

Columns<TReconAnchor> AnchorColumns() {
    using AnchorColumn = Column<TReconAnchor>;
    return {
        {lng::Other("ColDate"), 165, &TReconAnchor::date, DaysText},
        {lng::Other("ColType"), 125, &TReconAnchor::kind, AnchorKindText},
        AnchorColumn(lng::Other("ColDescription"), 190, &TReconAnchor::description).stretching(),
        {lng::Other("ColOdoStart"), 95, &TReconAnchor::odoStart},
        {lng::Other("ColOdoEnd"), 95, &TReconAnchor::odoEnd},
        {"Δ " + DistanceUnit(), 75, &TReconAnchor::deltaKm, DeltaText},
        {lng::Dialogs("dlgReconServiceTripCol"), 155, ServiceTripText},
    };
}

// The first condition that holds decides the colours: an error outranks an unchecked anchor, and
// that one outranks an existing trip.
CellStyle StyleOf(const TReconAnchor& anchor, int column) {
    CellStyle style;
    if (anchor.hasError())
        style = {WrongRowText, colors::ErrorRow, true};
    else if (!anchor.checked)
        style = {colors::MutedText, InactiveRow};
    else if (anchor.kind == AnchorKind::ExistingTrip)
        style.background = ExistingTripRow;
    // Has to follow the branches above, since some of them replace the whole style. A locked
    // anchor gets no check state.
    if (column == 0 && !anchor.locked())
        style.checked = anchor.checked;
    return style;
}

bool IsEditable(const TReconAnchor& anchor) {
    return anchor.kind != AnchorKind::ExistingTrip && anchor.kind != AnchorKind::OdometerExchange;
}

/// An error that the wizard cannot correct is a link to the logbook.
QString WarningHtml(const AnchorChain& chain) {
    const auto beyondWizard = [](const TReconAnchor& anchor) { return anchor.hasError() && !IsEditable(anchor); };
    // One error in an anchor that cannot be edited here is enough for the link, even if others can
    // be corrected in the wizard. Both texts are escaped because the label shows rich text.
    if (std::ranges::none_of(chain.anchors, beyondWizard))
        return lng::Dialogs("dlgReconAnchorsErrorHint").text().toHtmlEscaped();
    return QString("<a href='logbook' style='color: %1'>%2</a>")
        .arg(ReadableText(colors::ErrorText).name(),
             lng::Dialogs("dlgReconMandatoryAnchorErrorHint").text().toHtmlEscaped());
}

} // namespace

AnchorsStep::AnchorsStep(WizardHost& host, TLogbookReconstructor& engine, std::function<QString()> homeBase)
    : WizardStep(host, engine), homeBase_(std::move(homeBase)),
      start_(new DigitsField("edPocatecniTacho", OdometerDigits)),
      end_(new DigitsField("edKonecnyTacho", OdometerDigits)),
      edit_(makeCommand("btnUpravitKotvu", lng::Buttons("Edit").text() + "…", icons::Edit, [this] { editAnchor(); })),
      warning_(MakeLabel({}, "lblKrok2Varovani")), grid_(Make<RecordGrid<TReconAnchor>>("vstKotvy", AnchorColumns())) {
    for (DigitsField* field : {start_, end_}) {
        field->setMaximumWidth(fontMetrics().averageCharWidth() * 16);
        connect(field, &QLineEdit::editingFinished, this, &AnchorsStep::takeEditedOdometers);
    }
    warning_->setTextFormat(Qt::RichText);
    warning_->setWordWrap(true);
    SetBold(warning_);
    SetTextColor(warning_, colors::ErrorText);
    connect(warning_, &QLabel::linkActivated, this, &AnchorsStep::logbookWanted);

    // Sorting would break the match between a row and its anchor's position in the chain, on which
    // setChecked() and editAnchor() rely.
    grid_->setSortable(false);
    grid_->setCellStyle(StyleOf);
    grid_->setRowHint(&TReconAnchor::errorText);
    connect(grid_, &GridView::checkToggled, this, &AnchorsStep::setChecked);
    connect(grid_, &GridView::currentRecordChanged, this, &AnchorsStep::followFocus);
    connect(grid_, &GridView::recordActivated, this, guarded([this] { editAnchor(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addLayout(
        Beside({MakeCaption(lng::Dialogs("dlgRBEOdometerStart"), start_), start_,
                MakeCaption(lng::Dialogs("dlgRBEOdometerEnd"), end_), end_,
                makeCommand("btnPrepocitatKotvy", lng::Buttons("Recalc"), icons::Refresh, [this] { recalculate(); }),
                nullptr, edit_}));
    layout->addWidget(warning_);
    layout->addWidget(grid_, 1);
    layout->addWidget(makeLegend("pnlLegendaKrok2", {{lng::Dialogs("dlgReconLegExistingTrip"), ExistingTripRow},
                                                     {lng::Dialogs("dlgReconLegIgnoredAnchor"), InactiveRow},
                                                     {lng::Dialogs("dlgReconLegAnchorError"), colors::ErrorRow}}));
}

// Call this after every change of the chain. It also puts the configured odometers back into the
// fields, replacing text that was not taken over.
void AnchorsStep::refreshAnchors() {
    const AnchorChain& chain = engine_.chain;
    start_->setValue(chain.config.startOdometer);
    end_->setValue(chain.config.endOdometer);
    warning_->setText(chain.isValid() ? QString() : WarningHtml(chain));
    warning_->setVisible(!chain.isValid());
    ReplaceRows(*grid_, chain.anchors);
    emit refreshed();
}

void AnchorsStep::selectRefuelling(int id) {
    // The kind belongs to the key, so an anchor of another kind with the same id is not selected.
    grid_->select([](const TReconAnchor& anchor) { return std::pair(anchor.kind, anchor.sourceId); },
                  std::pair(AnchorKind::Refuelling, id));
}

void AnchorsStep::recalculate() {
    const TReconConfig& config = engine_.chain.config;
    // Each field falls back on its own, so one without a number keeps the configured value while
    // the other is still taken.
    engine_.setOdometers(start_->optionalValue().value_or(config.startOdometer),
                         end_->optionalValue().value_or(config.endOdometer));
    refreshAnchors();
}

void AnchorsStep::takeEditedOdometers() {
    const TReconConfig& config = engine_.chain.config;
    // Leaving a field also counts as finished editing, so unchanged values must not rebuild the
    // grid. While either field holds no number, nothing happens; the button's recalculate() is
    // less strict.
    if (start_->optionalValue() && end_->optionalValue() &&
        (start_->value() != config.startOdometer || end_->value() != config.endOdometer))
        recalculate();
}

void AnchorsStep::setChecked(int row, bool checked) {
    // A copy is changed, and the grid shows the new state only after the engine has processed it.
    TReconAnchor anchor = grid_->rows()[row];
    anchor.checked = checked;
    engine_.setAnchor(row, anchor);
    refreshAnchors();
}

void AnchorsStep::editAnchor() {
    const int row = grid_->currentRow();
    // Activating a row also leads here, even while the button is disabled, so the row is checked
    // again.
    if (row < 0 || !IsEditable(grid_->rows()[row]))
        return;
    // Copied because the grid's rows may be replaced before the last use.
    const TReconAnchor anchor = grid_->rows()[row];
    if (anchor.kind == AnchorKind::Refuelling) {
        // Only asks for the edit: neither the engine nor the grid changes here.
        emit refuellingEditWanted(anchor.sourceId);
    } else if (AnchorDialog dialog(this, anchor, engine_.distances, homeBase_()); RunModal(dialog)) {
        engine_.setAnchor(row, dialog.anchor());
        refreshAnchors();
    }
}

// Without a current record the button is disabled and the status shows the summary. An error
// message is put on one line to suit the status.
void AnchorsStep::followFocus() {
    const TReconAnchor* anchor = grid_->current();
    edit_->setEnabled(anchor && IsEditable(*anchor));
    host_.showStatus(anchor && anchor->hasError() ? OnOneLine(anchor->errorText) : summary());
}

QString AnchorsStep::summary() const {
    const AnchorChain& chain = engine_.chain;
    // Relies on an invalid chain having at least one message, as first() must not be called on an
    // empty list.
    return chain.isValid() ? lng::Dialogs("dlgReconGapsSummary").format(chain.gaps.size(), chain.kmToFill())
                           : chain.messages.first();
}

} // namespace karvon
