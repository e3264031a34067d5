#pragma once

#include "reconstruction/validation/validation_report.h"
#include "reconstruction/validation/validator.h"
#include "ui/dialog.h"
#include "ui/grid/record_grid.h"

class QButtonGroup;
class QLabel;

namespace karvon {

class DateField;
class LookupCombo;

/// Validates a vehicle's logbook, lists the findings and opens their records.
class TfmLogbookValidation : public Dialog {
public:
    TfmLogbookValidation(QWidget* parent, db::Connection& db);

    /// Runs the check for this vehicle, or for the first when it is not on offer.
    void preset(int vehicleId, DateRange period);

    /// Whether a record was edited from here.
    bool dataChanged() const { return dataChanged_; }

private:
    enum Shown { AllFindings, ErrorsOnly, WarningsOnly };

    QLayout* buildChoice();
    QLayout* buildFilter();
    void buildButtons();
    void fillVehicleCombo(int vehicleId);
    void runCheck();
    /// Findings stand only under the vehicle and period that they were found for.
    void dropFindingsOfAnotherChoice();
    void fillGrid();
    void editSelectedRecord();
    void report(report::Format format);

    db::Connection& db_;
    TLogbookValidator result_;
    ValidationHeading heading_;
    int checkedVehicleId_ = 0;
    bool dataChanged_ = false;

    LookupCombo* vehicle_;
    DateField* from_;
    DateField* to_;
    QButtonGroup* shown_;
    QLabel* summary_;
    RecordGrid<TLogbookValidationItem>* grid_;
    QList<QWidget*> needFindings_;
};

/// Shows the dialog with the check already run. Returns whether any record was changed.
bool ShowLogbookValidation(QWidget* parent, db::Connection& db, int vehicleId, DateRange period);

} // namespace karvon
