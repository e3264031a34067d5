#pragma once

#include "shell/commands/command.h"
#include "shell/settings/settings_page.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace karvon {

class SuggestionCombo;

/// Language, currency and units.
class LocalisationSettings : public SettingsPage {
    Q_OBJECT

public:
    LocalisationSettings();

    void save() override;

    /// As typed, whether or not it was saved.
    QString charset() const;

signals:
    /// The unit is in force at once, before it is saved.
    void consumptionUnitChanged();
    void codeListRequested(Command command);

private:
    void addLanguages(QFormLayout* form);
    void addUnits(QFormLayout* form);
    void addCurrency(QFormLayout* form);
    void addCodeLists(QFormLayout* form);
    QString chosenLanguage() const;
    void showLanguage(const QString& language);
    void showPicture(const QString& language);
    void useUnit(int index);
    void followSystemCurrency();
    void proposeDecimals();
    void saveCurrency();
    void saveLanguage();

    QListWidget* languages_;
    QLabel* about_;
    QLabel* picture_;
    bool picked_ = false; ///< The user chose from the languages.
    SuggestionCombo* charset_;
    QComboBox* unit_;
    SuggestionCombo* distance_;
    SuggestionCombo* volume_;
    SuggestionCombo* currency_;
    QCheckBox* systemCurrency_;
    QComboBox* decimals_;
    QLabel* decimalsLabel_ = nullptr;
};

} // namespace karvon
