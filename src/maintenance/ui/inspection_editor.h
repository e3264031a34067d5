#pragma once

#include "maintenance/inspection.h"
#include "ui/dialog.h"

class QCheckBox;
class QSpinBox;

namespace karvon {

class DateField;
class MemoField;

/// Enters a new inspection or changes a stored one. It is accepted once the row is committed.
class TfmProhlidkyEdit : public Dialog {
public:
    TfmProhlidkyEdit(QWidget* parent, db::Connection& db, const VehicleInspection& inspection);

    int recordId() const { return inspection_.id; }

private:
    bool save() override;

    db::Connection& db_;
    VehicleInspection inspection_;
    DateField* date_;
    QSpinBox* months_;
    MemoField* description_;
    QCheckBox* inStatistics_;
};

} // namespace karvon
