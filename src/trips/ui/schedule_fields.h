#pragma once

#include "trips/trip_schedule.h"

#include <QObject>

class QFormLayout;
class QTimeEdit;
class QToolButton;

namespace karvon {

class DateField;

/// The dates and times of the trip editor, with their menus of usual times and durations.
class ScheduleFields : public QObject {
    Q_OBJECT

public:
    /// Adds two rows to the form.
    ScheduleFields(QWidget* editor, QFormLayout* form, const TripSchedule& schedule);

    const TripSchedule& value() const { return schedule_; }
    void setDuration(int minutes);

    /// Blank and disabled, for several trips at once.
    void close();

signals:
    void edited();

private:
    QToolButton* makeTimeMenu(const QString& name, void (TripSchedule::*set)(QTime));
    QToolButton* makeDurationMenu();
    void departureDayEdited();
    void changed();
    void showSchedule();

    TripSchedule schedule_;
    DateField* departureDay_;
    DateField* arrivalDay_;
    QTimeEdit* departureTime_;
    QTimeEdit* arrivalTime_;
    QList<QWidget*> controls_;

    /// A half-typed departure day must not push the arrival ahead for good.
    std::optional<QDate> arrivalDayBeforeTyping_;
};

} // namespace karvon
