#pragma once

#include "foundation/db/connection.h"
#include "reconstruction/ui/wizard_step.h"
#include "ui/dialog.h"

class QLabel;
class QStackedWidget;

namespace karvon {

class AnchorsStep;
class PeriodStep;
class ProposalStep;
class RoutesStep;

/// The wizard that fills the gaps of a logbook: it leads through its four steps and saves the result as one batch.
class TfmLogbookReconstruction : public Dialog, private WizardHost {
public:
    TfmLogbookReconstruction(QWidget* parent, db::Connection& db, int presetVehicleId, BlockedPeriods blocked = {});
    ~TfmLogbookReconstruction() override;

    /// The vehicle whose anchors were loaded last; 0 before that.
    int getVehicleId() const { return engine_.chain.config.vehicleId; }
    const BlockedPeriods& blockedPeriods() const { return engine_.blocked; }

    /// Trips or refuellings have changed, however the wizard ended.
    bool dataChanged() const { return dataChanged_; }

    /// The user left to correct existing trips.
    bool openTripsRequested() const { return openTripsRequested_; }

    void reject() override;

private:
    enum class Step { Period, Anchors, Routes, Proposal };

    QLayout* makeHeader();
    QLayout* makeButtons();
    QPushButton* makeCommand(const QString& name, const QString& text, IconName icon,
                             void (TfmLogbookReconstruction::*command)());

    Step step() const;
    void showStep(Step step);
    void updateButtons();
    void goBack();
    void goOn();
    void leavePeriodStep();
    void leaveAnchorsStep();
    bool save() override;

    void loadAnchors(TReconConfig config);
    void editRefuelling(int id);
    void manageBatches();
    void editBlockedPeriods();

    void showStatus(const QString& text) override;
    void showProgress(const QString& text) override;
    bool runLong(const std::function<void()>& operation) override;
    void setBusy(bool busy);

    db::Connection& db_;
    TLogbookReconstructor engine_;
    bool busy_ = false;
    bool dataChanged_ = false;
    bool openTripsRequested_ = false;

    QLabel* title_;
    QLabel* description_;
    QLabel* status_;
    QStackedWidget* pages_;
    PeriodStep* period_;
    AnchorsStep* anchors_;
    RoutesStep* routes_;
    ProposalStep* proposal_;
    QWidget* buttonRow_;
    QPushButton* batches_ = nullptr;
    QPushButton* blocked_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace karvon
