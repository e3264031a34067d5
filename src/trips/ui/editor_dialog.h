#pragma once

#include "trips/trip.h"
#include "ui/dialog.h"

class QComboBox;
class QFormLayout;
class QToolButton;

namespace karvon {

class AllowanceBox;
class DigitsField;
class MemoField;
class PickerField;
class ScheduleFields;
class SuggestionCombo;

/// The trip editor. It closes as accepted only after its change was committed. The constructors throw when the lists
/// cannot be read.
class TfmJizdyEdit : public Dialog {
public:
    enum class Mode { New, Copy, ReturnTrip, Edit, EditSeveral };

    TfmJizdyEdit(QWidget* parent, db::Connection& db, Mode mode, const Trip& trip);

    /// Common values for several trips.
    TfmJizdyEdit(QWidget* parent, db::Connection& db, std::vector<int> ids);

    /// The id of the one trip, once it is saved.
    int recordId() const { return trip_.id; }

    /// After several trips were saved: a line about each that could not take the new driver.
    const QStringList& driverCollisions() const { return driverCollisions_; }

private:
    QWidget* buildTripGroup();
    void addOdometers(QFormLayout* form);
    void addPlaces(QFormLayout* form);
    QLayout* buildFoot();
    void fillForm();
    void offerKeepUnchanged();

    void tripEdited();
    void cboTypJizdyChange();
    void calcRouteClick();
    bool checkRouteInput();
    bool mayReplaceArrival(int minutes);

    Trip readForm() const;
    TripChanges readChanges() const;
    bool save() override;
    bool saveOne();
    bool saveSeveral();

    db::Connection& db_;
    Mode mode_;
    Trip trip_;
    std::vector<int> bulkIds_;
    QStringList driverCollisions_;

    ScheduleFields* schedule_;
    DigitsField* start_;
    DigitsField* end_;
    QToolButton* route_;
    SuggestionCombo* from_;
    SuggestionCombo* via_;
    SuggestionCombo* to_;
    PickerField* driver_;
    PickerField* customer_;
    QComboBox* type_;
    MemoField* purpose_;
    MemoField* note_;
    AllowanceBox* allowance_;
    QWidget* tank_;
    QPushButton* tripInfo_;
};

} // namespace karvon
