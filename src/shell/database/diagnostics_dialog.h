#pragma once

#include "foundation/db/diagnostics.h"
#include "foundation/db/sql_script.h"
#include "ui/dialog.h"
#include "ui/grid/record_grid.h"

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace karvon {

/// The service window for the open database: overview, SQL console, check, repair, logical backup and restore. It is
/// a tool for the Czech support staff, so its texts are built in.
class TfmDiag : public Dialog {
public:
    TfmDiag(QWidget* parent, db::Connection& db);

    /// Whether other windows have to load their data again.
    bool dataChanged() const { return dataChanged_; }

    void reject() override;

private:
    /// Such a button is disabled while a service operation runs.
    QPushButton* makeCommand(const QString& name, const QString& text, const QIcon& icon, void (TfmDiag::*handler)());
    void addOverviewTab();
    void addServiceTab();
    void addSqlTab();

    void log(const QString& line);
    void setControlsEnabled(bool enabled);
    void runService(const std::function<void()>& operation);
    bool confirm(const QString& title, const QString& question);

    void refreshOverview();
    void btSpustitSQLClick();
    QString runSql(const QString& sql);
    void showRows(db::QueryResult result);
    void showSqlStatus(const QString& text, const QString& hint, const QColor& color);
    void btZkontrolovatClick();
    void btOpravitClick();
    void btZalohovatDBClick();
    void btObnovitDBClick();
    void btKopirovatLogClick();
    void btUlozitLogClick();

    db::Connection& db_;
    db::DatabaseService service_;
    bool busy_ = false;
    bool dataChanged_ = false;

    QLabel* version_;
    QTabWidget* tabs_;
    QPlainTextEdit* overview_;
    QPlainTextEdit* log_;
    QPlainTextEdit* sql_;
    QLabel* sqlStatus_;
    RecordGrid<QStringList>* rows_;
    std::vector<QPushButton*> commands_;
};

} // namespace karvon
