#pragma once

#include "ui/dialog.h"
#include "ui/grid/record_grid.h"

#include <QFileInfo>

namespace karvon {

/// Lists the backups, deletes them, and lets the user choose one to restore.
class TfmZaloha : public Dialog {
public:
    TfmZaloha(QWidget* parent, const std::function<void()>& showHelp);

    /// Set once the dialog has been accepted.
    const QString& chosenFile() const { return chosenFile_; }

private:
    QPushButton* addCommand(const QString& name, const QString& text, const QIcon& icon,
                            const std::function<void()>& handler);
    void loadBackupList();
    void updateButtons();
    void btSmazatClick();
    void btSmazatVseClick();
    bool save() override;

    RecordGrid<QFileInfo>* list_;
    QPushButton* choose_;
    QPushButton* delete_;
    QPushButton* deleteAll_;
    QString chosenFile_;
};

} // namespace karvon
