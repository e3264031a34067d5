/*
 * Shows or hides three labels with a vehicle's average consumption, remaining fuel and range. The
 * estimate is read from the database at each unfolding, not when the panel is built, so it costs
 * nothing until asked for and is fresh every time. The labels' own hidden state tells whether the
 * panel is unfolded.
 */
#include "trips/ui/tank_estimate_panel.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "trips/trip_estimates.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace karvon {
namespace {

QString FigureText(const QString& caption, std::optional<double> figure, int decimals, const QString& unit) {
    // A figure that could not be estimated shows as "?" without a unit.
    return caption + ' ' + (figure ? FormatFixed(*figure, decimals) + ' ' + unit : QString("?"));
}

} // namespace

TankEstimatePanel::TankEstimatePanel(db::Connection& db, int vehicleId)
    : db_(db), vehicleId_(vehicleId), toggle_(MakeToolButton("btRozbalit", icons::Fuel, lng::Hints("TankEstimate"))),
      consumption_(MakeLabel({}, "lblSpotreba")), fuel_(MakeLabel({}, "lblZustatekPaliva")),
      range_(MakeLabel({}, "lblDojezd")) {
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setLayout(Beside({toggle_, consumption_, fuel_, range_, nullptr}));
    layout()->setSpacing(18);
    // Sets the first "+" and hides the labels, so that the first click unfolds.
    setUnfolded(false);
    connect(toggle_, &QToolButton::clicked, this, &TankEstimatePanel::btRozbalitClick);
}

void TankEstimatePanel::btRozbalitClick() {
    // isHidden() tells the label's own state; isVisible() would also be false while a parent
    // window is hidden.
    if (consumption_->isHidden())
        RunGuarded(this, lng::Dialogs("CantObtainData"), [this] { showEstimate(); });
    else
        setUnfolded(false);
}

void TankEstimatePanel::showEstimate() {
    // The read comes before any label changes, so if it throws, the panel stays folded.
    const TankEstimate estimate = db::Read(db_, EstimateTank, vehicleId_);
    consumption_->setText(lng::Other("AverageCons").text() + ": " + FormatFixed(estimate.averageConsumption, 2));
    fuel_->setText(FigureText(lng::Other("EstTankRemainingFuel"), estimate.litres, 1, LitreUnit()));
    range_->setText(FigureText(lng::Other("EstDistanceTankRemainingFuel"), estimate.range, 0, KilometreUnit()));
    // Unfolded before the warning, so the user sees the figures that it concerns.
    setUnfolded(true);
    if (!estimate.tankVolumeKnown)
        ShowWarning(this, lng::Dialogs("NoVehicleTank"));
}

void TankEstimatePanel::setUnfolded(bool unfolded) {
    toggle_->setText(unfolded ? "-" : "+");
    for (QLabel* label : {consumption_, fuel_, range_})
        label->setVisible(unfolded);
}

} // namespace karvon
