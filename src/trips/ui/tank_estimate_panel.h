#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace karvon {

namespace db {
class Connection;
}

/// A button that unfolds the estimate of the fuel left in a vehicle's tank.
class TankEstimatePanel : public QWidget {
public:
    TankEstimatePanel(db::Connection& db, int vehicleId);

private:
    void btRozbalitClick();
    void showEstimate();
    void setUnfolded(bool unfolded);

    db::Connection& db_;
    int vehicleId_;
    QToolButton* toggle_;
    QLabel* consumption_;
    QLabel* fuel_;
    QLabel* range_;
};

} // namespace karvon
