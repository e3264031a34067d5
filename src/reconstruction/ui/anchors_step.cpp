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

QString DaysText(const TReconAnchor& anchor) {
    const QString first = FormatDate(anchor.day());
    return anchor.DateEnd.date() > anchor.day() ? first + " – " + FormatDate(anchor.DateEnd.date()) : first;
}

QString DeltaText(const TReconAnchor& anchor) {
    return anchor.Checked ? FormatNumber(anchor.DeltaKm) : "---";
}

QString ServiceTripText(const TReconAnchor& anchor) {
    const bool planned = anchor.ServiceRoundTrip && anchor.ServiceKm > 0;
    return planned ? FormatText("%s (%d km × 2)", anchor.ServiceDestination, anchor.ServiceKm) : QString();
}

Columns<TReconAnchor> AnchorColumns() {
    using AnchorColumn = Column<TReconAnchor>;
    return {
        {lng::Other("ColDate"), 165, &TReconAnchor::Date, DaysText},
        {lng::Other("ColType"), 125, &TReconAnchor::Kind, AnchorKindText},
        AnchorColumn(lng::Other("ColDescription"), 190, &TReconAnchor::Description).stretching(),
        {lng::Other("ColOdoStart"), 95, &TReconAnchor::OdoStart},
        {lng::Other("ColOdoEnd"), 95, &TReconAnchor::OdoEnd},
        {"Δ " + DistanceUnit(), 75, &TReconAnchor::DeltaKm, DeltaText},
        {lng::Dialogs("dlgReconServiceTripCol"), 155, ServiceTripText},
    };
}

CellStyle StyleOf(const TReconAnchor& anchor, int column) {
    CellStyle style;
    if (anchor.HasError())
        style = {WrongRowText, colors::ErrorRow, true};
    else if (!anchor.Checked)
        style = {colors::MutedText, InactiveRow};
    else if (anchor.Kind == AnchorKind::ExistingTrip)
        style.background = ExistingTripRow;
    if (column == 0 && !anchor.Locked())
        style.checked = anchor.Checked;
    return style;
}

bool IsEditable(const TReconAnchor& anchor) {
    return anchor.Kind != AnchorKind::ExistingTrip && anchor.Kind != AnchorKind::OdometerExchange;
}

/// An error that the wizard cannot correct is a link to the logbook.
QString WarningHtml(const AnchorChain& chain) {
    const auto beyondWizard = [](const TReconAnchor& anchor) { return anchor.HasError() && !IsEditable(anchor); };
    if (std::ranges::none_of(chain.Anchors, beyondWizard))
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
      edit_(makeCommand("btnUpravitKotvu", lng::Buttons("Edit").text() + "…", icons::Edit, [this] { EditAnchor(); })),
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

    grid_->setSortable(false);
    grid_->setCellStyle(StyleOf);
    grid_->setRowHint(&TReconAnchor::ErrorText);
    connect(grid_, &GridView::checkToggled, this, &AnchorsStep::setChecked);
    connect(grid_, &GridView::currentRecordChanged, this, &AnchorsStep::followFocus);
    connect(grid_, &GridView::recordActivated, this, guarded([this] { EditAnchor(); }));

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

void AnchorsStep::RefreshAnchors() {
    const AnchorChain& chain = engine_.Chain;
    start_->setValue(chain.Config.StartOdometer);
    end_->setValue(chain.Config.EndOdometer);
    warning_->setText(chain.isValid() ? QString() : WarningHtml(chain));
    warning_->setVisible(!chain.isValid());
    ReplaceRows(*grid_, chain.Anchors);
    emit refreshed();
}

void AnchorsStep::selectRefuelling(int id) {
    grid_->select([](const TReconAnchor& anchor) { return std::pair(anchor.Kind, anchor.SourceId); },
                  std::pair(AnchorKind::Refuelling, id));
}

void AnchorsStep::recalculate() {
    const TReconConfig& config = engine_.Chain.Config;
    engine_.setOdometers(start_->optionalValue().value_or(config.StartOdometer),
                         end_->optionalValue().value_or(config.EndOdometer));
    RefreshAnchors();
}

void AnchorsStep::takeEditedOdometers() {
    const TReconConfig& config = engine_.Chain.Config;
    if (start_->optionalValue() && end_->optionalValue() &&
        (start_->value() != config.StartOdometer || end_->value() != config.EndOdometer))
        recalculate();
}

void AnchorsStep::setChecked(int row, bool checked) {
    TReconAnchor anchor = grid_->rows()[row];
    anchor.Checked = checked;
    engine_.SetAnchor(row, anchor);
    RefreshAnchors();
}

void AnchorsStep::EditAnchor() {
    const int row = grid_->currentRow();
    if (row < 0 || !IsEditable(grid_->rows()[row]))
        return;
    const TReconAnchor anchor = grid_->rows()[row];
    if (anchor.Kind == AnchorKind::Refuelling) {
        emit refuellingEditWanted(anchor.SourceId);
    } else if (AnchorDialog dialog(this, anchor, engine_.Distances, homeBase_()); RunModal(dialog)) {
        engine_.SetAnchor(row, dialog.anchor());
        RefreshAnchors();
    }
}

void AnchorsStep::followFocus() {
    const TReconAnchor* anchor = grid_->current();
    edit_->setEnabled(anchor && IsEditable(*anchor));
    host_.showStatus(anchor && anchor->HasError() ? OnOneLine(anchor->ErrorText) : summary());
}

QString AnchorsStep::summary() const {
    const AnchorChain& chain = engine_.Chain;
    return chain.isValid() ? lng::Dialogs("dlgReconGapsSummary").format(chain.Gaps.size(), chain.kmToFill())
                           : chain.Messages.first();
}

} // namespace karvon
