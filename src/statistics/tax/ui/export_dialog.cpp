/*
 * Collects the choices for a tax export, checks the chosen vehicles' data beforehand and runs the
 * export. options() reads the boxes into one value, on which the suggested defaults, the preflight
 * and the export all work. Changes in the boxes lead to refreshPreflight(), which keeps its
 * findings in preflight_ and the vehicle to validate in validationVehicleId_. An export passes the
 * option check and two possible questions before the choices are remembered and the exporter
 * starts. While it runs, exporting_ keeps the window from closing and its controls are disabled.
 */
#include "statistics/tax/ui/export_dialog.h"

#include "foundation/common/end_requests.h"
#include "foundation/common/formats.h"
#include "foundation/common/settings/tax.h"
#include "reconstruction/validation/ui/validation_dialog.h"
#include "statistics/tax/ui/period_box.h"
#include "statistics/tax/ui/taxpayer_box.h"
#include "statistics/tax/ui/vehicles_box.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace karvon::tax {
namespace {

constexpr TextKey CantLoad = lng::Dialogs("CantObtainData");

// The layout installs itself in the group, and AddCheckBox() relies on finding it there.
QGroupBox* MakeGroup(const QString& title) {
    auto* group = new QGroupBox(title);
    new QVBoxLayout(group);
    return group;
}

QCheckBox* AddCheckBox(QGroupBox* group, const QString& name, const QString& text, bool checked = false) {
    auto* box = Make<QCheckBox>(name, text);
    box->setChecked(checked);
    group->layout()->addWidget(box);
    return box;
}

// Callers compare the answer with the button's place in `buttons`, counted from 0.
int AskWarning(QWidget* parent, const QString& question, const QStringList& buttons) {
    return Ask(parent,
               {.kind = Message::Kind::Warning, .text = question, .title = lng::Other("Warning"), .buttons = buttons});
}

/// The choices, which scroll by themselves beside the vehicles. A screen too narrow for that puts them above the
/// vehicles, where they take their whole height and scroll with the rest of the window as one.
class ChoicesArea : public RemeasuringScrollArea {
public:
    // Keeps a reference, because the direction of the layout can change later and is read on each
    // call.
    explicit ChoicesArea(const QBoxLayout& halves) : halves_(halves) {}

    QSize minimumSizeHint() const override {
        // Stacked above the vehicles, the area asks for the full height of its content plus the
        // frame at top and bottom, so nothing is left to scroll inside it. Side by side, the usual
        // small minimum stays.
        QSize least = QScrollArea::minimumSizeHint();
        if (halves_.direction() == QBoxLayout::TopToBottom)
            least.setHeight(widget()->minimumSizeHint().height() + 2 * frameWidth());
        return least;
    }

private:
    const QBoxLayout& halves_;
};

} // namespace

TfmTaxExport::TfmTaxExport(QWidget* parent, db::Connection& db, int preselectedVehicleId)
    : Dialog(parent, lng::Dialogs("dlgTaxCaption")), db_(db), main_(Make<QWidget>("pnlMain")) {
    content()->addWidget(main_, 1);
    auto* halves = new QHBoxLayout(main_);
    halves->setContentsMargins({});
    stackWhenNarrow(halves);
    halves->addWidget(buildChoices(*halves), 1);
    auto* right = new QVBoxLayout;
    halves->addLayout(right, 1);
    vehicles_ = new VehiclesBox(db, preselectedVehicleId);
    right->addWidget(vehicles_, 1);
    right->addWidget(buildPreflight(), 1);
    buildButtons();
    // Only after all boxes exist, since it connects to each of them.
    connectBoxes();
    setMinimumSize(840, 600);
    resize(920, 710);

    // The connections came after the boxes had their first values, so what a change would trigger
    // is done once by hand. These calls run outside RunGuarded, so an exception leaves the
    // constructor.
    period_->setJurisdiction(taxpayer_->value().jurisdiction);
    updateReportDefaults();
    refreshPreflight();
}

// Escape and the window's close button end up here too, so an export under way can't lose its
// window.
void TfmTaxExport::reject() {
    if (!exporting_)
        Dialog::reject();
}

QWidget* TfmTaxExport::buildChoices(const QBoxLayout& halves) {
    taxpayer_ = new TaxpayerBox(RememberedTaxpayer());
    period_ = new PeriodBox(db::Read(db_, LoadYears), RememberedFuelMode());
    auto* groups = new QWidget;
    auto* layout = new QVBoxLayout(groups);
    layout->setContentsMargins({});
    for (QWidget* group : std::initializer_list<QWidget*>{taxpayer_, period_, buildReports(), buildOutput()})
        layout->addWidget(group);
    layout->addStretch();

    auto* scrolling = new ChoicesArea(halves);
    scrolling->setObjectName("sbLeft");
    // Needed before the area is measured in the stacked layout, which asks this widget for its
    // height.
    scrolling->setWidget(groups);
    // The choices scroll down, never across: a screen too narrow for them beside the vehicles puts them above.
    scrolling->setMinimumWidth(groups->minimumSizeHint().width() +
                               scrolling->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrolling));
    return scrolling;
}

QWidget* TfmTaxExport::buildReports() {
    QGroupBox* group = MakeGroup(lng::Dialogs("dlgTaxReportsGroup"));
    reports_ = {{TaxReportLogbook, AddCheckBox(group, "chkRepLogbook", lng::Dialogs("dlgTaxRepLogbook"))},
                {TaxReportFuel, AddCheckBox(group, "chkRepFuel", lng::Dialogs("dlgTaxRepFuel"))},
                {TaxReportTravel, AddCheckBox(group, "chkRepTravel", lng::Dialogs("dlgTaxRepTravel"))},
                {TaxReportExpenses, AddCheckBox(group, "chkRepExpenses", lng::Dialogs("dlgTaxRepExpenses"))}};
    // clicked comes only from the user, not from setChecked(), so the boxes set in
    // updateReportDefaults() don't each set off another ZIP suggestion.
    for (const auto& [report, box] : reports_)
        connect(box, &QCheckBox::clicked, this, &TfmTaxExport::updateZipDefault);
    return group;
}

QWidget* TfmTaxExport::buildOutput() {
    QGroupBox* group = MakeGroup(lng::Dialogs("dlgTaxOutputGroup"));
    pdf_ = AddCheckBox(group, "chkFmtPDF", lng::Dialogs("dlgTaxFmtPDF"), true);
    xlsx_ = AddCheckBox(group, "chkFmtXLSX", lng::Dialogs("dlgTaxFmtXLSX"), true);
    // Starts unchecked; updateZipDefault() sets it at the end of the constructor.
    zip_ = AddCheckBox(group, "chkFmtZIP", lng::Dialogs("dlgTaxFmtZIP"));
    openFolder_ = AddCheckBox(group, "chkOpenFolder", lng::Dialogs("dlgTaxOpenFolder"), settings::TaxOpenFolder.get());
    return group;
}

QWidget* TfmTaxExport::buildPreflight() {
    findings_ = Make<QPlainTextEdit>("mmoPreflight");
    findings_->setReadOnly(true);
    QPushButton* refresh = MakeButton("btnRefreshPreflight", lng::Buttons("Refresh"), icons::Refresh);
    validate_ = MakeButton("btnOpenValidation", lng::Buttons("dlgTaxOpenValidation"), icons::Warning);
    // The button drops what the checker holds before checking, while a change in the boxes calls
    // refreshPreflight() alone.
    connect(refresh, &QPushButton::clicked, this, [this] { RunGuarded(this, CantLoad, [this] { recheck(); }); });
    connect(validate_, &QPushButton::clicked, this,
            [this] { RunGuarded(this, CantLoad, [this] { btnOpenValidationClick(); }); });

    auto* group = new QGroupBox(lng::Dialogs("dlgTaxPreflightGroup"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(findings_);
    layout->addLayout(Beside({refresh, nullptr, validate_}));
    return group;
}

void TfmTaxExport::buildButtons() {
    progressText_ = MakeLabel({}, "lblProgress");
    progress_ = Make<QProgressBar>("pbExport");
    // Beside the buttons, so that nothing moves when the progress appears.
    foot()->insertWidget(0, progressText_);
    foot()->insertWidget(1, progress_);
    buttons()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    QPushButton* start = MakeButton("btnExport", lng::Buttons("dlgTaxExportBtn"), icons::Export);
    // A button with the action role doesn't close the dialog, so the window stays open after an
    // export.
    buttons()->addButton(start, QDialogButtonBox::ActionRole);
    start->setDefault(true);
    addClose();
    connect(start, &QPushButton::clicked, this,
            [this] { RunGuarded(this, lng::Dialogs("dlgTaxExportFailed"), [this] { btnExportClick(); }); });
    // Hides the progress at the start; main_ and both progress widgets must exist by now.
    setExporting(false);
}

void TfmTaxExport::connectBoxes() {
    // Copied into the connections below, because this local is gone when they fire.
    const auto refresh = [this] { RunGuarded(this, CantLoad, [this] { refreshPreflight(); }); };
    connect(taxpayer_, &TaxpayerBox::rulesChanged, this, [this, refresh] {
        // Before refresh(), which reads period and fuel mode back from this box.
        period_->setJurisdiction(taxpayer_->value().jurisdiction);
        refresh();
    });
    connect(period_, &PeriodBox::periodChanged, this, refresh);
    connect(vehicles_, &VehiclesBox::checksChanged, this, [this, refresh] {
        // The preflight follows only when the suggestion went through.
        if (RunGuarded(this, CantLoad, [this] { updateReportDefaults(); }))
            refresh();
    });
    // With no vehicle left, the report boxes keep their state; only the ZIP box and the findings
    // follow.
    connect(vehicles_, &VehiclesBox::allUnchecked, this, [this, refresh] {
        updateZipDefault();
        refresh();
    });
    connect(vehicles_, &VehiclesBox::vehicleSelected, this, &TfmTaxExport::chooseValidationVehicle);
}

// A snapshot without any check: the dates may be reversed and the vehicles empty.
// refreshPreflight() handles both itself, and btnExportClick() asks CheckOptions().
TTaxExportOptions TfmTaxExport::options() const {
    // Comes first, since the lines below fill in the rest on top of it.
    TTaxExportOptions options = OptionsFor(taxpayer_->value());
    const TaxPeriod period = period_->getPeriod();
    options.dates = period.dates;
    options.periodLabel = period.label;
    options.fuelMode = period_->fuelMode();
    for (const auto& [report, box] : reports_)
        options.reports.setFlag(report, box->isChecked());
    options.makePdf = pdf_->isChecked();
    options.makeXlsx = xlsx_->isChecked();
    options.makeZip = zip_->isChecked();
    options.vehicleIds = vehicles_->checkedVehicleIds();
    return options;
}

void TfmTaxExport::updateReportDefaults() {
    const TTaxExportOptions chosen = options();
    // The present choice goes in as well, and the answer then replaces it in all the report boxes.
    const TaxReports suggested =
        db::Read(db_, SuggestReports, vehicles_->checkedVehicles(), chosen.dates, chosen.reports);
    for (const auto& [report, box] : reports_)
        box->setChecked(suggested.testFlag(report));
    updateZipDefault();
}

// Replaces a choice made by hand as soon as a report is clicked or the checked vehicles change.
void TfmTaxExport::updateZipDefault() {
    zip_->setChecked(SuggestZip(options()));
}

void TfmTaxExport::refreshPreflight() {
    // Emptied before anything can return or throw, so no finding or vehicle of an earlier choice
    // remains and the validation button stays off.
    preflight_.clear();
    validationVehicleId_.reset();
    validate_->setEnabled(false);
    findings_->clear();
    const TTaxExportOptions chosen = options();
    if (chosen.vehicleIds.empty())
        return findings_->setPlainText(lng::Dialogs("dlgTaxPreflightNoVehicle"));
    // The same day at both ends is a valid period of one day.
    if (chosen.dates.from > chosen.dates.to)
        return findings_->setPlainText(lng::Dialogs("dlgTaxErrInvalidDates"));

    const WaitCursor waiting;
    preflight_ = checker_.preflight(db_, chosen.vehicleIds, chosen.dates);
    findings_->setPlainText(PreflightLines(preflight_, chosen.taxpayer.vatPayer).join(u'\n'));
    validationVehicleId_ = FirstVehicleToValidate(preflight_, chosen.taxpayer.vatPayer);
    validate_->setEnabled(validationVehicleId_.has_value());
}

// For when the data itself may have changed: on request, after a validation and right before an
// export.
void TfmTaxExport::recheck() {
    checker_.forget();
    refreshPreflight();
}

// Selecting a vehicle moves the validation to it only if the latest findings show trip problems
// there. With problems in 3 and 7, selecting 7 switches to 7, and selecting 5 afterwards leaves it
// at 7.
void TfmTaxExport::chooseValidationVehicle(int vehicleId) {
    const auto item = std::ranges::find(preflight_, vehicleId, &TTaxPreflightItem::vehicleId);
    if (item != preflight_.end() && item->hasTripProblems())
        validationVehicleId_ = vehicleId;
}

void TfmTaxExport::btnOpenValidationClick() {
    if (!validationVehicleId_)
        return;
    // The validation is on the right of |=, so it runs even when dataChanged_ is already true, and
    // an earlier change is never forgotten.
    dataChanged_ |= ShowLogbookValidation(this, db_, *validationVehicleId_, period_->getPeriod().dates);
    recheck();
}

void TfmTaxExport::btnExportClick() {
    const TTaxExportOptions chosen = options();
    if (const std::optional<Problem> problem = CheckOptions(chosen))
        return ShowProblem(this, *problem);
    // The currency question comes only after the preflight has been accepted.
    if (!confirmPreflight(chosen) || !confirmCurrency(chosen.taxpayer.jurisdiction))
        return;
    // Saved before the export, so the choices are kept even if it fails, but not if a question was
    // declined.
    RememberOptions(chosen);
    settings::TaxOpenFolder.set(openFolder_->isChecked());
    SaveSettingsFile(this);

    const TTaxExportResult result = runExport(chosen);
    // Only a request to end the program stops the pack, and the end goes on without a word.
    if (result.stopped)
        return;
    ShowProblem(this, ResultMessage(result));
    if (result.success() && openFolder_->isChecked())
        OpenFile(this, result.outputFolder);
}

bool TfmTaxExport::confirmPreflight(const TTaxExportOptions& options) {
    // Follows the order of the buttons below: GoOn is 0, Validate is 1, and anything else cancels.
    enum Choice { GoOn, Validate };
    // Looks afresh, so that the question rests on the data as it is now.
    recheck();
    const std::optional<QString> question = PreflightQuestion(preflight_, options);
    if (!question)
        return true;
    const int answer = AskWarning(this, *question,
                                  {lng::Buttons("Yes"), lng::Buttons("dlgTaxOpenValidation"), lng::Buttons("Cancel")});
    // Opening the validation also answers false, so the export has to be started again afterwards.
    if (answer == Validate)
        btnOpenValidationClick();
    return answer == GoOn;
}

bool TfmTaxExport::confirmCurrency(Jurisdiction jurisdiction) {
    constexpr TextKey Mismatch = lng::Dialogs(
        "dlgTaxCurrencyMismatchWarn", "Zvolená legislativa (%s) neodpovídá měně nastavené v programu (%s). Cestovní "
                                      "náhrady by mohly mísit odlišné měny. Chcete přesto pokračovat?");
    // The symbol is compared and shown without surrounding blanks.
    const QString currency = CurrencySymbol().trimmed();
    // Asks only when the currency belongs to another country; 0 is the Yes button, and any other
    // answer stops the export.
    return !IsOtherCountrysCurrency(jurisdiction, currency) ||
           AskWarning(this, Mismatch.format(taxpayer_->jurisdictionName(), currency),
                      {lng::Buttons("Yes"), lng::Buttons("No")}) == 0;
}

TTaxExportResult TfmTaxExport::runExport(const TTaxExportOptions& options) {
    const WaitCursor waiting;
    setExporting(true);
    // Also runs when the exporter throws, so the window is usable again by the time the error is
    // shown.
    const auto restore = qScopeGuard([this] { setExporting(false); });
    return TTaxReportExporter::exportReport(db_, options, std::bind_front(&TfmTaxExport::exportProgress, this),
                                            &EndRequests::asked);
}

void TfmTaxExport::setExporting(bool exporting) {
    exporting_ = exporting;
    // The progress widgets sit in the foot, outside main_ and the button box, and so aren't greyed
    // out with them.
    main_->setEnabled(!exporting);
    buttons()->setEnabled(!exporting);
    progressText_->setVisible(exporting);
    progress_->setVisible(exporting);
    // The next export then starts from an empty bar instead of the last value.
    progress_->setValue(0);
}

void TfmTaxExport::exportProgress(const QString& text, int percent) {
    progressText_->setText(text);
    // QProgressBar ignores a value outside its range, so 104 would leave the bar where it was;
    // clamped, it shows 100.
    progress_->setValue(std::clamp(percent, progress_->minimum(), progress_->maximum()));
    // The exporter is called straight from the click and holds up the event loop, so painting has
    // to be kept going from here.
    KeepPainting();
}

} // namespace karvon::tax
