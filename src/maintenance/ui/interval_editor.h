#pragma once

#include "maintenance/interval.h"
#include "ui/dialog.h"

class QButtonGroup;
class QCheckBox;

namespace karvon {

class DateField;
class DigitsField;
class MemoField;

/// Enters a new maintenance interval or changes a stored one. It is accepted once the row is committed.
class TfmUdrzbaEdit : public Dialog {
public:
    TfmUdrzbaEdit(QWidget* parent, db::Connection& db, const MaintenanceInterval& interval);

    int recordId() const { return interval_.id; }

private:
    bool save() override;

    QWidget* makeAlertBox();
    QWidget* makeWatchBox();
    QWidget* makeRepeatBox();
    void fillForm();
    MaintenanceInterval readForm() const;

    db::Connection& db_;
    MaintenanceInterval interval_;
    DigitsField* reading_;
    DateField* date_;
    QButtonGroup* watch_;
    QCheckBox* repeats_;
    DigitsField* repeatKm_;
    DigitsField* repeatMonths_;
    MemoField* description_;
};

} // namespace karvon
