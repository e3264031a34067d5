#pragma once

#include "shell/settings/settings_page.h"

class QLineEdit;

namespace karvon {

/// Where exports, the database and backups go. A new database folder counts from the next start.
class FolderSettings : public SettingsPage {
public:
    FolderSettings();

    void save() override;

private:
    QLineEdit* addFolder(QFormLayout* form, const QString& name, const QString& caption,
                         const Setting<QString>& setting, const QString& standard, const std::function<void()>& choose);
    bool chooseDirectory(QLineEdit* field, const QString& title);
    void chooseDatabaseFolder();

    QLineEdit* exports_;
    QLineEdit* database_;
    QLineEdit* backups_;
};

} // namespace karvon
