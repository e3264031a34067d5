#pragma once

#include "ui/selection.h"

class QComboBox;

namespace karvon {

namespace db {
class Connection;
}

/// The year and month lists. They show the selection's period, and reset it when its year has no records left.
class PeriodBoxes : public QObject {
public:
    PeriodBoxes(QWidget* window, db::Connection& db, Selection& selection);

    QComboBox* year() const { return year_; }
    QComboBox* month() const { return month_; }

    /// Whether the page shown is limited by the period.
    void setInUse(bool inUse);

    void applyTexts();

private:
    void fillYearCombo();
    /// Reads again only the years that the change can alter.
    void takeUp(const DataChange& change);
    void showYears(const std::vector<int>& years);
    void followSelection();
    void showPeriod();
    void choose();

    QWidget* window_;
    db::Connection& db_;
    Selection& selection_;
    QComboBox* year_;
    QComboBox* month_;
    int vehicleId_ = -1; ///< Whose years are listed.
    std::vector<int> tripYears_;
    std::vector<int> otherYears_; ///< Of the other records, and the present year.
};

} // namespace karvon
