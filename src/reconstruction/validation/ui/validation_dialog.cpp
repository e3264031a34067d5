/*
 * Runs the logbook validator for a chosen vehicle and period and lists what it found, with ways to
 * open the record behind a finding and to report the list. A run fills result_, heading_ and
 * checkedVehicleId_ together, and these three are also cleared together once the choice no longer
 * matches them. The grid holds a filtered copy of result_, so a change of filter needs no new run.
 * After an edit the whole check runs again, because one mended record can change the findings of
 * others.
 */
#include "reconstruction/validation/ui/validation_dialog.h"

#include "foundation/common/clock.h"
#include "refuelling/ui/commands.h"
#include "registers/ui/register_windows.h"
#include "trips/ui/commands.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"
#include "ui/report_commands.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace karvon {
namespace {

using Finding = TLogbookValidationItem;

Columns<Finding> FindingColumns() {
    return {Column<Finding>(lng::Dialogs("dlgValColSeverity"), 95, &Finding::severity, &Finding::severityText),
            Column<Finding>(lng::Other("ColDate"), 85, &Finding::date, &Finding::dateText),
            Column<Finding>(lng::Other("ColType"), 95, &Finding::recordKindText),
            Column<Finding>(lng::Other("ColDescription"), 450, &Finding::text).stretching()};
}

// Column 0 is the severity in FindingColumns, and it alone gets the icon and the bold type. If the
// columns there change places, the test here has to follow.
CellStyle StyleOf(const Finding& finding, int column) {
    const bool error = finding.isError();
    return {.text = error ? colors::ErrorText : colors::WarningText,
            .background = error ? colors::ErrorRow : colors::WarningRow,
            .bold = error && column == 0,
            .icon = column == 0 ? (error ? icons::Error : icons::Warning).icon() : QIcon()};
}

} // namespace

TfmLogbookValidation::TfmLogbookValidation(QWidget* parent, db::Connection& db)
    : Dialog(parent, lng::Dialogs("dlgValCaption")), db_(db) {
    content()->addLayout(buildChoice());
    content()->addLayout(buildFilter());
    grid_ = Make<RecordGrid<Finding>>("vstNalezy", FindingColumns());
    // The rows stay as the validator sorted them, errors first and then by date.
    grid_->setSortable(false);
    grid_->setCellStyle(StyleOf);
    grid_->setRowHint(&Finding::text);
    content()->addWidget(grid_, 1);
    connect(grid_, &GridView::recordActivated, this, &TfmLogbookValidation::editSelectedRecord);
    buildButtons();
    // This has to come after the filter, the grid and the buttons are built, as it reads shown_,
    // fills grid_ and enables the buttons in needFindings_.
    fillGrid();
    setMinimumSize(720, 400);
    resize(860, 520);
}

QLayout* TfmLogbookValidation::buildChoice() {
    vehicle_ = new LookupCombo("cboVozidlo");
    from_ = new DateField("dtpDatumOd");
    to_ = new DateField("dtpDatumDo");
    QPushButton* run = MakeButton("btnSpustit", lng::Buttons("RunCheck"), icons::Refresh);
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, &TfmLogbookValidation::runCheck);
    // Qt sends activated only for a choice by the user, so filling the combo from code does not
    // reach the slot. It is also sent when the same item is picked again, which is why the slot
    // compares before it drops anything.
    connect(vehicle_, &QComboBox::activated, this, &TfmLogbookValidation::dropFindingsOfAnotherChoice);
    connect(from_, &DateField::edited, this, &TfmLogbookValidation::dropFindingsOfAnotherChoice);
    connect(to_, &DateField::edited, this, &TfmLogbookValidation::dropFindingsOfAnotherChoice);
    return Beside({MakeCaption(lng::Other("ColVehicle"), vehicle_), vehicle_,
                   MakeCaption(lng::Dialogs("dlgStatFrom"), from_), from_, MakeCaption(lng::Dialogs("dlgStatTo"), to_),
                   to_, run});
}

QLayout* TfmLogbookValidation::buildFilter() {
    shown_ = new QButtonGroup(this);
    // The button ids are the values of Shown, which fillGrid gets back from checkedId.
    shown_->addButton(Make<QRadioButton>("rbVse", lng::Other("All_Vse").text()), AllFindings);
    shown_->addButton(Make<QRadioButton>("rbPouzeChyby", lng::Dialogs("dlgValFilterErrors").text()), ErrorsOnly);
    shown_->addButton(Make<QRadioButton>("rbPouzeVarovani", lng::Dialogs("dlgValFilterWarnings").text()), WarningsOnly);
    shown_->button(AllFindings)->setChecked(true);
    connect(shown_, &QButtonGroup::idClicked, this, &TfmLogbookValidation::fillGrid);
    summary_ = MakeLabel({}, "lblSouhrn");
    SetBold(summary_);
    return Beside(
        {shown_->button(AllFindings), shown_->button(ErrorsOnly), shown_->button(WarningsOnly), nullptr, summary_});
}

void TfmLogbookValidation::buildButtons() {
    const auto add = [this](const char* name, const QString& text, IconName icon, std::function<void()> action) {
        QPushButton* button = MakeButton(name, text, icon);
        // A button with the reset role neither accepts nor rejects the box, so a click leaves the
        // dialog open.
        buttons()->addButton(button, QDialogButtonBox::ResetRole);
        connect(button, &QPushButton::clicked, this, std::move(action));
        return button;
    };
    // Edit wants a finding chosen; the reports take them all.
    QPushButton* edit = add("btnUpravit", lng::Buttons("Edit"), icons::Edit, [this] { editSelectedRecord(); });
    connect(grid_, &GridView::currentRecordChanged, edit, [this, edit] { edit->setEnabled(grid_->current()); });
    edit->setEnabled(false);
    // The reports are switched on and off by fillGrid according to the rows that are listed, not
    // by the selected row.
    needFindings_ << add("btnExportHTML", lng::Buttons("ExportHTML"), icons::Html,
                         [this] { report(report::Format::Html); })
                  << add("btnExportPDF", lng::Buttons("ExportPDF"), icons::Pdf, [this] { report(report::Format::Pdf); })
                  << add("btnTisk", lng::Buttons("Print"), icons::Print, [this] { report(report::Format::Print); });
    addClose();
}

void TfmLogbookValidation::preset(int vehicleId, DateRange period) {
    // Without a period of its own the check covers this year so far.
    if (!period.from.isValid() || !period.to.isValid())
        period = {{Today().year(), 1, 1}, Today()};
    // runCheck takes its input from the controls, so the dates and the vehicle must be in place
    // before it is called.
    from_->setValue(period.from);
    to_->setValue(period.to);
    fillVehicleCombo(vehicleId);
    runCheck();
}

void TfmLogbookValidation::fillVehicleCombo(int vehicleId) {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { vehicle_->setItems(db::Read(db_, LoadMotorVehicleItems)); });
    vehicle_->selectIdOrFirst(vehicleId);
}

void TfmLogbookValidation::runCheck() {
    const DateRange period{from_->value(), to_->value()};
    if (vehicle_->currentId() <= 0)
        return;
    if (period.to < period.from)
        return ShowProblem(this, {lng::Dialogs("dlgRBEIncorrectDates"), "dtpDatumDo", Severity::Error});

    // The former findings go before the guarded read. If that read fails, the list and the summary
    // end up empty instead of showing old findings under the new vehicle and period.
    result_ = {};
    heading_ = {vehicle_->currentText(), period};
    checkedVehicleId_ = vehicle_->currentId();
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] {
        const WaitCursor wait;
        result_ = db::Read(db_, TLogbookValidator::validate, vehicle_->currentId(), period,
                           ValidationSettings::current(vehicle_->currentId()));
        // The summary counts the findings of the whole run, so it stays the same when the filter
        // hides some of them.
        heading_.summary = result_.summary();
    });
    summary_->setText(heading_.summary);
    fillGrid();
}

void TfmLogbookValidation::dropFindingsOfAnotherChoice() {
    // Compares with what the last run was made for, so picking the same vehicle again or
    // re-entering the same date keeps the list.
    if (vehicle_->currentId() == checkedVehicleId_ && DateRange{from_->value(), to_->value()} == heading_.period)
        return;
    result_ = {};
    heading_ = {};
    checkedVehicleId_ = 0;
    summary_->clear();
    fillGrid();
}

void TfmLogbookValidation::fillGrid() {
    const int shown = shown_->checkedId();
    // Works on a copy, since result_ must keep the findings that the present filter hides.
    TLogbookValidationItems findings = result_.items;
    // Each finding is compared with the filter that excludes it. Under ErrorsOnly a warning yields
    // ErrorsOnly and is removed, while an error yields WarningsOnly and stays. AllFindings equals
    // neither, so nothing is removed.
    std::erase_if(findings,
                  [shown](const Finding& finding) { return shown == (finding.isError() ? WarningsOnly : ErrorsOnly); });
    grid_->setRows(std::move(findings));
    for (QWidget* button : std::as_const(needFindings_))
        button->setEnabled(!grid_->isEmpty());
    if (!grid_->isEmpty())
        grid_->selectRow(0);
}

void TfmLogbookValidation::editSelectedRecord() {
    if (!grid_->current())
        return;
    const Finding finding = *grid_->current();
    // A finding on the vehicle opens the list of vehicles, which hands back no result here, so a
    // change is assumed: the combo is filled again and the check repeated. The trip and refuelling
    // editors do tell, and when they return false the list is left alone.
    if (finding.kind == FindingKind::Vehicle) {
        RunGuarded(this, lng::Dialogs("CantObtainData"), [this] { ManageVehicles(this, db_); });
        fillVehicleCombo(vehicle_->currentId());
    } else if (!(finding.kind == FindingKind::Trip ? EditTrip : EditRefuelling)(this, db_, finding.recordId)) {
        return;
    }
    dataChanged_ = true;
    // The user is working down the list, so the next finding takes the place of the mended one.
    const int row = grid_->currentRow();
    runCheck();
    // The list may have become shorter. With row 4 selected and four rows left, min(4, 3) selects
    // the last one.
    if (!grid_->isEmpty())
        grid_->selectRow(std::min(row, static_cast<int>(grid_->rows().size()) - 1));
}

void TfmLogbookValidation::report(report::Format format) {
    // Read only now, because the filter can change after the run that filled the rest of the
    // heading.
    heading_.filter = shown_->checkedButton()->text();
    // The report gets the rows of the grid, so it contains just the findings that the filter lets
    // through.
    RunReport(this, format, [&] { return ValidationReport(heading_, grid_->rows(), format); });
}

bool ShowLogbookValidation(QWidget* parent, db::Connection& db, int vehicleId, DateRange period) {
    TfmLogbookValidation dialog(parent, db);
    dialog.preset(vehicleId, period);
    RunModal(dialog);
    return dialog.dataChanged();
}

} // namespace karvon
