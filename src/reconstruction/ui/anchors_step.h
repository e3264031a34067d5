#pragma once

#include "reconstruction/ui/wizard_step.h"
#include "ui/fields/text_fields.h"
#include "ui/grid/record_grid.h"

class QLabel;

namespace karvon {

/// The wizard's second step: the period's odometer readings and what is wrong with them.
class AnchorsStep : public WizardStep {
    Q_OBJECT

public:
    /// `homeBase` tells where a drive to a workshop starts.
    AnchorsStep(WizardHost& host, TLogbookReconstructor& engine, std::function<QString()> homeBase);

    void refreshAnchors();
    void selectRefuelling(int id);

    /// Takes the typed odometers, where they are numbers, and checks the anchors again.
    void recalculate();

signals:
    void refreshed();
    void refuellingEditWanted(int id);
    /// The error lies in trips, which can be corrected only in the logbook.
    void logbookWanted();

private:
    void takeEditedOdometers();
    void setChecked(int row, bool checked);
    void editAnchor();
    void followFocus();
    QString summary() const;

    std::function<QString()> homeBase_;
    DigitsField* start_;
    DigitsField* end_;
    QPushButton* edit_;
    QLabel* warning_;
    RecordGrid<TReconAnchor>* grid_;
};

} // namespace karvon
