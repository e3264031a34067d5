#pragma once

#include "statistics/tax/exporter.h"
#include "statistics/tax/preflight.h"
#include "ui/dialog.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace karvon::tax {

class PeriodBox;
class TaxpayerBox;
class VehiclesBox;

/// Prepares, checks and exports the tax-office pack.
class TfmTaxExport : public Dialog {
public:
    /// Starts with this vehicle ticked, or with the first when it is not listed.
    TfmTaxExport(QWidget* parent, db::Connection& db, int preselectedVehicleId);

    /// Whether a record was edited in the validation opened from here.
    bool dataChanged() const { return dataChanged_; }

    /// Refused while an export runs.
    void reject() override;

private:
    /// The choices, which go into one of the `halves` of the window.
    QWidget* buildChoices(const QBoxLayout& halves);
    QWidget* buildReports();
    QWidget* buildOutput();
    QWidget* buildPreflight();
    void buildButtons();
    void connectBoxes();

    TTaxExportOptions options() const;
    void updateReportDefaults();
    void updateZipDefault();
    void refreshPreflight();
    void recheck();
    void chooseValidationVehicle(int vehicleId);
    void btnOpenValidationClick();

    void btnExportClick();
    bool confirmPreflight(const TTaxExportOptions& options);
    bool confirmCurrency(Jurisdiction jurisdiction);
    TTaxExportResult runExport(const TTaxExportOptions& options);
    void setExporting(bool exporting);
    void exportProgress(const QString& text, int percent);

    db::Connection& db_;
    PreflightChecker checker_;
    TTaxPreflightList preflight_;
    std::optional<int> validationVehicleId_;
    bool dataChanged_ = false;
    bool exporting_ = false;

    QWidget* main_;
    TaxpayerBox* taxpayer_;
    PeriodBox* period_;
    VehiclesBox* vehicles_;
    std::map<TaxReport, QCheckBox*> reports_;
    QCheckBox* pdf_;
    QCheckBox* xlsx_;
    QCheckBox* zip_;
    QCheckBox* openFolder_;
    QPlainTextEdit* findings_;
    QPushButton* validate_;
    QLabel* progressText_;
    QProgressBar* progress_;
};

} // namespace karvon::tax
