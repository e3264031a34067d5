/*
 * Keeps the year and month boxes in step with the shared Selection. A choice by the user goes
 * through choose into the selection, whose signals bring changes of vehicle, period and data back
 * to the boxes. Years of trips and of other records are kept apart, so that a change of trips
 * re-reads only the former. vehicleId_ tells whose years were read.
 */
#include "shell/window/period_boxes.h"

#include "foundation/db/transaction.h"
#include "registers/vehicle_facts.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QComboBox>

namespace karvon {
namespace {

constexpr int MonthsInYear = 12;

} // namespace

PeriodBoxes::PeriodBoxes(QWidget* window, db::Connection& db, Selection& selection)
    : QObject(window), window_(window), db_(db), selection_(selection), year_(Make<QComboBox>("cboRok")),
      month_(Make<QComboBox>("cboMesic")) {
    // Row 0 stands for all years and carries 0 as its year. applyTexts gives it a text, and
    // showYears leaves it in place.
    year_->addItem(QString(), 0);
    year_->setMinimumWidth(90);
    month_->setMinimumWidth(120);
    for (QComboBox* box : {year_, month_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box->setMaxVisibleItems(MonthsInYear + 1);
        // activated comes only from the user and not from setCurrentIndex, so showPeriod can set
        // the boxes without starting choose.
        connect(box, &QComboBox::activated, this, &PeriodBoxes::choose);
    }
    connect(&selection, &Selection::changed, this, &PeriodBoxes::followSelection);
    connect(&selection, &Selection::dataChanged, this, &PeriodBoxes::takeUp);
}

void PeriodBoxes::setInUse(bool inUse) {
    year_->setEnabled(inUse);
    month_->setEnabled(inUse && !selection_.period().isAll());
}

void PeriodBoxes::applyTexts() {
    year_->setToolTip(lng::MenuToolbars("Year"));
    year_->setItemText(0, lng::Other("All_Vsechny"));
    month_->setToolTip(lng::MenuToolbars("Month"));
    // Rows equal month numbers, with 0 for all and 12 for December, and both choose and showPeriod
    // rely on that. Clearing loses the current row, which showPeriod then restores.
    month_->clear();
    month_->addItem(lng::Other("All_Vsechny"));
    for (int month = 1; month <= MonthsInYear; ++month)
        month_->addItem(MonthName(month));
    showPeriod();
}

void PeriodBoxes::fillYearCombo() {
    // Set before the list is shown: showYears may change the period and so bring in
    // followSelection, which would fill the list again if the vehicle still looked new.
    vehicleId_ = selection_.vehicle().id;
    const auto load = [&] {
        std::tie(tripYears_, otherYears_) = db::Read(
            db_,
            [](db::Transaction& transaction, int vehicleId) {
                return std::pair(LoadTripYears(transaction, vehicleId), LoadOtherRecordYears(transaction, vehicleId));
            },
            vehicleId_);
    };
    // Emptied first, so the previous vehicle's years do not stay here when no vehicle is chosen or
    // the reading fails.
    tripYears_.clear();
    otherYears_.clear();
    if (vehicleId_ <= 0)
        return showYears({});
    if (!db_.isOpen() || !RunGuarded(window_, lng::Dialogs("CantObtainData"), load)) {
        vehicleId_ = -1; // Read them all at the next change.
        return;
    }
    showYears(MergeYears(tripYears_, otherYears_));
}

void PeriodBoxes::takeUp(const DataChange& change) {
    // After a failed reading vehicleId_ is -1, so this is false and everything is read again.
    const bool listed = selection_.vehicle().id == vehicleId_ && vehicleId_ > 0 && db_.isOpen();
    // Another vehicle's records leave this one's years as they are; its trips leave the years of its other records.
    if (!listed || change.vehicleId <= 0 ||
        (change.vehicleId == vehicleId_ && change.records != DataChange::Records::Trips))
        return fillYearCombo();
    if (change.vehicleId != vehicleId_)
        return;
    // Read into a local list, so that a failure leaves tripYears_ and the box as they were.
    std::vector<int> years;
    if (!RunGuarded(window_, lng::Dialogs("CantObtainData"), [&] { years = db::Read(db_, LoadTripYears, vehicleId_); }))
        return;
    tripYears_ = std::move(years);
    showYears(MergeYears(tripYears_, otherYears_));
}

void PeriodBoxes::showYears(const std::vector<int>& years) {
    while (year_->count() > 1)
        year_->removeItem(1);
    for (const int year : years)
        year_->addItem(QString::number(year), year);
    // If 2024 is chosen and its last record is deleted, 2024 is not found and the period is reset.
    // The year 0 is found in row 0, so a choice of all years stays.
    if (year_->findData(selection_.period().year) < 0)
        selection_.setPeriod({});
    showPeriod();
}

void PeriodBoxes::followSelection() {
    if (selection_.vehicle().id != vehicleId_)
        fillYearCombo();
    else
        showPeriod();
}

void PeriodBoxes::showPeriod() {
    year_->setCurrentIndex(std::max(year_->findData(selection_.period().year), 0));
    month_->setCurrentIndex(selection_.period().month);
}

void PeriodBoxes::choose() {
    const Period period{year_->currentData().toInt(), month_->currentIndex()};
    // Only picking a month without a year brings the warning; setting the year back to all while a
    // month is still chosen does not.
    if (sender() == month_ && period.isAll() && period.month > 0)
        ShowWarning(window_, lng::Dialogs("FilterNoYear"));
    selection_.setPeriod(period);
    // Shows what the selection now holds, even where that differs from the rows just picked.
    showPeriod();
}

} // namespace karvon
