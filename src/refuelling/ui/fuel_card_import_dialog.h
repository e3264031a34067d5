#pragma once

#include "refuelling/fuel_card_importer.h"
#include "ui/import_dialog.h"

namespace karvon {

class LookupCombo;

/// Imports refuellings from a fuel-card statement or from a plain list.
class TfmFuelCardImport : public ImportDialogOf<TFuelCardImporter> {
public:
    /// The rows of a plain list that match no vehicle go to the preset one, or without it to the first.
    TfmFuelCardImport(QWidget* parent, db::Connection& db, FuelImportSource source, int presetVehicleId = 0);

private:
    Columns<TFuelImportRow> columns() const;
    QLayout* buildAssignment();
    QLayout* buildOptions();

    void btnPriraditClick();
    void btnUpravitTachoClick();

    QString summary() const override;
    ImportCounts importChecked() override;
    void afterLoad() override;
    void afterParse() override;
    void updateControls() override;

    db::Connection& db_;
    const FuelImportSource source_;
    const int presetVehicleId_;
    LookupCombo* vehicle_ = nullptr;
    QCheckBox* saveCard_ = nullptr;
    QPushButton* assign_ = nullptr;
    QCheckBox* fullTank_ = nullptr;
    QPushButton* setOdometer_ = nullptr;
};

} // namespace karvon
