#pragma once

#include "reconstruction/ui/wizard_step.h"
#include "ui/fields/text_fields.h"

class QLabel;
class QTimeEdit;

namespace karvon {

/// The wizard's third step: the home base, the usual departure and purpose, and the route templates.
class RoutesStep : public WizardStep {
public:
    RoutesStep(WizardHost& host, TLogbookReconstructor& engine, db::Connection& db);

    /// As typed, else the engine's.
    QString homeBase() const;
    void setHomeBase(const QString& place) { homeBase_->setValue(place); }

    /// Adds the templates for the towns of the refuellings; false when that failed.
    bool prepareRoutes();
    void refreshRoutes();

    /// Hands the fields to the engine, and keeps the home base and the purpose for the next time.
    void applyChoices();

private:
    QLayout* makeChoices();
    QLayout* makeCommands();
    void addRoute();
    void editRoute();
    void deleteRoute();
    void setActive(int row, bool active);
    void pickCompaniesClick();
    void calcMissingKmClick();
    void followFocus();
    QString summary() const;

    db::Connection& db_;
    TextField* homeBase_;
    QTimeEdit* departure_;
    SuggestionCombo* purpose_;
    QLabel* unknownPlaces_;
    RecordGrid<TReconRouteTemplate>* grid_;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* calculate_ = nullptr;
};

} // namespace karvon
