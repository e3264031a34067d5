/*
 * Keeps a TripSchedule and the fields that show it in step. An edit or a menu choice goes to a
 * setter of the schedule, and changed() then writes the whole schedule back to the fields and
 * emits edited(), so a setter that moves the other end of the trip shows at once. Writing back
 * must not count as another edit, hence the guards in ShowTime() and ShowDay(). The departure day
 * has its own path, because it remembers the arrival day while the user types.
 */
#include "trips/ui/schedule_fields.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/time_field.h"
#include "ui/icons.h"

#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace karvon {
namespace {

constexpr int MenuStepMinutes = 30;
constexpr int LongestMenuDuration = 12 * 60;
constexpr IconName TimeIcon{"clock"};
constexpr IconName DurationIcon{"chronometer"};

QToolButton* MakeMenuButton(const QString& name, const QIcon& icon, const QString& hint) {
    QToolButton* button = MakeToolButton(name, icon, hint);
    button->setMenu(new QMenu(button));
    button->setPopupMode(QToolButton::InstantPopup);
    // Without this, a click on the button would take the focus out of the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QString DurationText(int minutes) {
    // 30 is shown in minutes; 90 is divided to 1.5 and shown in hours.
    return minutes < 60 ? FormatText("%d min.", minutes) : FormatTrimmed(minutes / 60.0, 1) + " h";
}

/// Leaves alone a field that already shows the time, since the user may be typing in it.
void ShowTime(QTimeEdit* field, QTime time) {
    // setTime() emits timeChanged, which is connected to a setter and changed(); unblocked,
    // showing a time would start another round of edits.
    const QSignalBlocker quiet(field);
    // Seconds are dropped before comparing: 8:15:40 counts as 8:15 and does not rewrite a field
    // that shows 8:15.
    if (const QTime shown(time.hour(), time.minute()); field->time() != shown)
        field->setTime(shown);
}

void ShowDay(DateField* field, QDate day) {
    // Setting the same day again could disturb the text and cursor of a field in use.
    if (field->value() != day)
        field->setValue(day);
}

} // namespace

ScheduleFields::ScheduleFields(QWidget* editor, QFormLayout* form, const TripSchedule& schedule)
    : QObject(editor), schedule_(schedule), departureDay_(new DateField("dtpDatumOdjezdu")),
      arrivalDay_(new DateField("dtpDatumPrijezdu")), departureTime_(MakeTimeField("dtpCasOdjezdu")),
      arrivalTime_(MakeTimeField("dtpCasPrijezdu")) {
    QToolButton* departures = makeTimeMenu("btCasOdjezdu", &TripSchedule::setDepartureTime);
    QToolButton* arrivals = makeTimeMenu("btCasPrijezdu", &TripSchedule::setArrivalTime);
    QToolButton* durations = makeDurationMenu();
    // Everything that close() has to disable; a control added to the rows belongs in this list as
    // well.
    controls_ = {departureDay_, arrivalDay_, departureTime_, arrivalTime_, departures, arrivals, durations};

    QLabel* departureCaption = MakeCaption(lng::Dialogs("dlgRBEDepartureTime"), departureTime_);
    QLabel* arrivalCaption = MakeCaption(lng::Dialogs("dlgRBEArrivalTime"), arrivalTime_);
    // Both captions get the width of the wider one, so the time fields after them line up in the
    // two rows.
    for (QLabel* caption : {departureCaption, arrivalCaption})
        caption->setMinimumWidth(std::max(departureCaption->sizeHint().width(), arrivalCaption->sizeHint().width()));
    form->addRow(MakeCaption(lng::Dialogs("dlgRBEDepartureDate"), departureDay_),
                 Beside({departureDay_, departureCaption, departureTime_, departures, nullptr}));
    form->addRow(MakeCaption(lng::Dialogs("dlgRBEArrivalDate"), arrivalDay_),
                 Beside({arrivalDay_, arrivalCaption, arrivalTime_, arrivals, durations, nullptr}));
    // Shown before the signals are connected, so the first values do not pass for edits and
    // edited() is not emitted.
    showSchedule();

    connect(departureDay_, &DateField::edited, this, &ScheduleFields::departureDayEdited);
    // Once typing ends, the arrival day now in the schedule is final, and the next edit starts
    // from it.
    connect(departureDay_, &DateField::editingFinished, this, [this] { arrivalDayBeforeTyping_.reset(); });
    connect(arrivalDay_, &DateField::edited, this, [this] {
        schedule_.setArrivalDay(arrivalDay_->value());
        changed();
    });
    for (const auto& [field, set] :
         {std::pair{departureTime_, &TripSchedule::setDepartureTime}, {arrivalTime_, &TripSchedule::setArrivalTime}}) {
        connect(field, &QTimeEdit::timeChanged, this, [this, set = set](QTime time) {
            (schedule_.*set)(time);
            changed();
        });
    }
}

QToolButton* ScheduleFields::makeTimeMenu(const QString& name, void (TripSchedule::*set)(QTime)) {
    QToolButton* button = MakeMenuButton(name, TimeIcon, lng::Hints("ChooseTime"));
    // Offers 6:00 to 20:00 in half hours, 29 items; the next step, 20:30, ends the loop.
    for (QTime time(6, 0); time <= QTime(20, 0); time = time.addSecs(MenuStepMinutes * 60)) {
        QAction* item = button->menu()->addAction(time.toString("H:mm"), this, [this, set, time] {
            (schedule_.*set)(time);
            changed();
        });
        // The time makes the name unique within the menu, such as btCasOdjezdu0630.
        item->setObjectName(name + time.toString("HHmm"));
        if (time == QTime(12, 0))
            button->menu()->addSeparator();
    }
    return button;
}

QToolButton* ScheduleFields::makeDurationMenu() {
    QToolButton* button = MakeMenuButton("btTrvaniCesty", DurationIcon, lng::Hints("ChooseTripDuration"));
    // Runs from 30 to 720 minutes, both included, which makes 24 items.
    for (int minutes = MenuStepMinutes; minutes <= LongestMenuDuration; minutes += MenuStepMinutes) {
        QAction* item = button->menu()->addAction(DurationText(minutes), this, [=, this] { setDuration(minutes); });
        item->setObjectName(button->objectName() + QString::number(minutes));
    }
    return button;
}

void ScheduleFields::setDuration(int minutes) {
    schedule_.setTripDuration(minutes);
    changed();
}

void ScheduleFields::close() {
    departureDay_->setValue({});
    arrivalDay_->setValue({});
    departureTime_->setSpecialValueText(" ");
    arrivalTime_->setSpecialValueText(" ");
    for (QWidget* control : controls_)
        control->setEnabled(false);
}

void ScheduleFields::departureDayEdited() {
    // The first change takes the arrival day from the schedule, later ones the remembered day.
    // With arrival on the 12th, a departure typed as the 15th and then the 11th passes the 12th
    // both times, so the passing 15th leaves no trace in the arrival.
    const QDate arrivalDay = arrivalDayBeforeTyping_.value_or(schedule_.arrival().date());
    schedule_.setDepartureDay(departureDay_->value(), arrivalDay);
    changed();
    // Has to come after changed(), which clears the remembered day.
    arrivalDayBeforeTyping_ = arrivalDay;
}

void ScheduleFields::changed() {
    // An edit elsewhere may set a new arrival, so a day remembered from typing the departure must
    // not bring back the old one.
    arrivalDayBeforeTyping_.reset();
    showSchedule();
    emit edited();
}

void ScheduleFields::showSchedule() {
    ShowDay(departureDay_, schedule_.departure().date());
    ShowDay(arrivalDay_, schedule_.arrival().date());
    ShowTime(departureTime_, schedule_.departure().time());
    ShowTime(arrivalTime_, schedule_.arrival().time());
}

} // namespace karvon
