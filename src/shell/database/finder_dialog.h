#pragma once

#include "foundation/db/database_search.h"
#include "ui/dialog.h"
#include "ui/grid/record_grid.h"

#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace karvon {

/// Searches the disk for databases and backups, and lets the user choose one to take over.
class TfmHledatDB : public Dialog {
public:
    /// `openDatabase` is the file in use, which cannot be deleted here; it is empty while there is none yet.
    TfmHledatDB(QWidget* parent, const QString& openDatabase);

    /// Set once the dialog has been accepted.
    const QString& chosenFile() const { return chosenFile_; }

    void done(int result) override;

private:
    void addCriteria();
    void addButtons();
    void btHledatClick();
    void showProgress();
    void stopSearch();
    void updateControls();
    void btSmazatClick();
    bool save() override;

    QString openDatabase_;
    QString chosenFile_;
    std::optional<db::TVlaknoHledat> search_;
    QTimer progressTimer_;

    RecordGrid<db::TNalezenySoubor>* list_;
    QWidget* criteria_;
    QLineEdit* folder_;
    QCheckBox* backupsToo_;
    QLabel* status_;
    QPushButton* searchButton_;
    QPushButton* browse_;
    QPushButton* delete_;
    QPushButton* choose_;
    QPushButton* close_;
};

} // namespace karvon
