#pragma once

#include "ui/dialog.h"
#include "ui/icons.h"

class QListWidget;
class QStackedWidget;

namespace karvon {

class LocalisationSettings;
class SettingsPage;
class TfmMain;
class VehicleSettings;

/// The program's settings on seven pages. Apply and OK write them; the caller refreshes the main window afterwards.
class TfmNastaveni : public Dialog {
public:
    enum class Section { General, Vehicles, Refuelling, Localisation, Other, Folders, Vat };

    TfmNastaveni(TfmMain& window, Section first);

    /// As typed, whether or not it was saved.
    QString charset() const;

private:
    void addPages();
    void addPage(SettingsPage* page, IconName icon);
    void addButtons();
    bool save() override;

    TfmMain& window_;
    QListWidget* index_;
    QStackedWidget* stack_;
    std::vector<SettingsPage*> pages_;
    VehicleSettings* vehicles_;
    LocalisationSettings* localisation_;
};

} // namespace karvon
