#pragma once

#include "ui/selection.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace karvon {

class SummaryLabel;

namespace db {
class Connection;
}

/// The vehicle list with the picture and the facts of the selected vehicle. It reloads when data change.
class VehicleBar : public QWidget {
    Q_OBJECT

public:
    VehicleBar(db::Connection& db, Selection& selection);

    const std::vector<SelectedVehicle>& vehicles() const { return vehicles_; }

    /// Reads the list anew and selects this vehicle, or the first when there is no such.
    void nactiVozidla(int preferredId);

    /// False when the vehicle is not in the list.
    bool select(int vehicleId);

    void applyTexts();

signals:
    void pictureClicked();
    void plateCopied(const QString& plate);

private:
    /// Records of one kind leave the vehicles as they are: only the reading among the facts can move.
    void takeUp(const DataChange& change);
    void showVehicle();
    void copyPlate();

    db::Connection& db_;
    Selection& selection_;
    std::vector<SelectedVehicle> vehicles_;
    std::optional<SelectedVehicle> shown_;
    QString plate_;
    QToolButton* picture_;
    QComboBox* list_;
    QToolButton* copy_;
    SummaryLabel* facts_;
};

} // namespace karvon
