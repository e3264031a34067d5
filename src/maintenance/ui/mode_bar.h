#pragma once

#include "maintenance/due_counts.h"

#include <QWidget>

class QButtonGroup;
class QToolButton;

namespace karvon {

/// The bar above the maintenance page: a button for each list, and the commands of the list shown.
class MaintenanceBar : public QWidget {
    Q_OBJECT

public:
    MaintenanceBar();

    /// Takes up the present language.
    void applyTexts();

    void showState(MaintenanceMode mode, bool hasVehicle, bool hasRows);

    /// Sets the lists with something due in bold.
    void showBadges(const TMaintenanceDueCounts& counts);

signals:
    void modeChosen(karvon::MaintenanceMode mode);
    void doneClicked();
    void exportTemplateClicked();
    void importTemplateClicked();

private:
    void resizeEvent(QResizeEvent* event) override;
    void fitButtons();

    QButtonGroup* modes_;
    QToolButton* done_;
    QToolButton* exportTemplate_;
    QToolButton* importTemplate_;
};

} // namespace karvon
