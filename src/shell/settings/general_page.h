#pragma once

#include "shell/settings/settings_page.h"

class QLabel;

namespace karvon {

class AverageBox;

/// The look of the lists, backups and checks.
class GeneralSettings : public SettingsPage {
public:
    GeneralSettings();

    /// Shows the saved average consumption in the unit in force.
    void loadAverage();

private:
    void addAverage(QFormLayout* form);
    void addListLook(QFormLayout* form);

    AverageBox* average_ = nullptr;
    QCheckBox* tolerance_ = nullptr;
    QLabel* unit_ = nullptr;
};

} // namespace karvon
