#pragma once

#include "shell/settings/settings_page.h"
#include "ui/selection.h"

class QLabel;

// The pages of the settings dialog that are little more than their controls.
namespace karvon {

class LookupCombo;

class VehicleSettings : public SettingsPage {
public:
    VehicleSettings(const std::vector<SelectedVehicle>& vehicles, int selectedId);

    /// 0 when none is chosen.
    int vehicleId() const;

    void showDistanceUnit();

private:
    LookupCombo* vehicle_;
    QLabel* distanceLabel_;
};

class OtherSettings : public SettingsPage {
public:
    OtherSettings();
};

class VatSettings : public SettingsPage {
public:
    VatSettings();
};

} // namespace karvon
