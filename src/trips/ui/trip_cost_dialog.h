/*
 * Declares a form of ride, consumption and price inputs with a text summary, set in the scrolling
 * frame and button row of Dialog. As save() is not overridden, the inherited accept() closes the
 * window without checking the input.
 */
#pragma once

#include "trips/trip_cost.h"
#include "ui/dialog.h"
#include "ui/selection.h"

// Pointers need no full type; QPushButton comes declared by ui/dialog.h.
class QCheckBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QSpinBox;

namespace karvon {

class SuggestionCombo;

/// The trip cost calculator. It stores nothing.
class TfmNaklady : public Dialog {
public:
    TfmNaklady(QWidget* parent, db::Connection& db, const SelectedVehicle& vehicle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeRouteGroup();
    QWidget* makeParametersGroup();
    QWidget* makeQuickFillGroup();
    void addSummary();
    void addButtons();

    void fillPlaceLists();
    void loadFromVehicle(bool withMessages);
    void updateSummary();
    void forgetRoute();
    bool checkPlaces();

    void btZjistitTrasuClick();
    void btProhoditClick();
    void miGoogleMapsClick();
    void btKopirovatClick();
    void btUlozitClick();
    void btVymazatClick();

    // A reference, so the connection must outlive the dialog.
    db::Connection& db_;
    int vehicleId_;
    QString vehicleName_;
    /// Of one ride, while places and distance are those of the last look-up.
    int routeMinutes_ = 0;
    double routeDistance_ = 0;

    // These pointers have no initial value: the constructor must set them before any method reads
    // one.
    SuggestionCombo* from_;
    SuggestionCombo* via_;
    SuggestionCombo* to_;
    QPushButton* lookUp_;
    QDoubleSpinBox* distance_;
    QCheckBox* roundTrip_;
    QSpinBox* rides_;
    QSpinBox* passengers_;
    QDoubleSpinBox* consumption_;
    QDoubleSpinBox* fuelPrice_;
    QDoubleSpinBox* otherCosts_;
    QPlainTextEdit* summary_;
};

} // namespace karvon
