/*
 * Gathers the choices a reconstruction starts from: vehicle, driver, period and use. The
 * constructor loads the vehicles and drivers and builds the two group boxes, whose radio buttons
 * fill or enable the fields beside them. The date fields are the one source for the period,
 * whichever radio button is checked. checkPeriod judges them against each other, today and the
 * vehicle's dates, and config turns the fields into a TReconConfig without repeating those checks.
 */
#include "reconstruction/ui/period_step.h"

#include "foundation/common/clock.h"
#include "foundation/common/period.h"
#include "foundation/lang/texts.h"
#include "reconstruction/wizard_defaults.h"
#include "registers/lookups.h"
#include "ui/controls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace karvon {
namespace {

// Sets the state once from the button as it is now and then lets every toggle repeat it. Without
// the first step the controls would stay enabled until the button changed for the first time.
void EnableWith(QRadioButton* choice, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) {
        control->setEnabled(choice->isChecked());
        QObject::connect(choice, &QRadioButton::toggled, control, &QWidget::setEnabled);
    }
}

QWidget* MakeIntroduction() {
    auto* box = Make<QGroupBox>("gbNapovedaKrok1", lng::Dialogs("dlgReconIntroTitle").text());
    QLabel* text = MakeLabel(lng::Dialogs("dlgReconIntroText"), "lblNapovedaText");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop);
    (new QVBoxLayout(box))->addWidget(text);
    return box;
}

} // namespace

PeriodStep::PeriodStep(db::Connection& db, int presetVehicleId) : db_(db) {
    vehicle_->setItems(db::Read(db, LoadMotorVehicleItems));
    vehicle_->selectIdOrFirst(presetVehicleId);
    driver_->setItems(db::Read(db, LoadDriverItems));
    // Id 0 stands for no particular driver. It is put first and selected, so a driver is taken
    // into the configuration when the user picks one.
    driver_->prependItem({0, lng::Other("Undefined")});
    driver_->selectIdOrFirst(0);
    setFocusProxy(vehicle_);

    auto* vehicleForm = new QFormLayout;
    AddField(vehicleForm, lng::Other("ColVehicle"), vehicle_);
    auto* driverForm = new QFormLayout;
    AddField(driverForm, lng::Dialogs("dlgRBEDriver"), driver_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(12);
    layout->addLayout(columns_);
    // The vehicle with its period, and the driver with the use of the vehicle. They are added row by row, in the order
    // in which Tab goes through them.
    columns_->setSpacing(12);
    QVBoxLayout* columns[2];
    for (QVBoxLayout*& column : columns) {
        column = new QVBoxLayout;
        column->setSpacing(12);
        columns_->addLayout(column, 1);
    }
    columns[0]->addLayout(vehicleForm);
    columns[1]->addLayout(driverForm);
    columns[0]->addWidget(makePeriodBox(), 1);
    columns[1]->addWidget(makeModeBox(), 1);
    layout->addWidget(MakeIntroduction(), 1);
}

QWidget* PeriodStep::makePeriodBox() {
    auto* box = Make<QGroupBox>("gbObdobi", lng::Other("Period").text());
    auto* layout = new QVBoxLayout(box);
    const auto addYear = [&](const QString& name, const QString& text, int year) {
        auto* choice = Make<QRadioButton>(name, text);
        layout->addWidget(choice);
        // The days are worked out when the step is built and kept in the handler by value.
        connect(choice, &QRadioButton::clicked, this, [this, days = Period{year}.range()] {
            from_->setValue(days.from);
            // A period may not reach past today, or checkPeriod would refuse it. On 10 May the
            // current year therefore ends on 10 May, while the end of last year is already past
            // and stays as it is.
            to_->setValue(std::min(days.to, Today()));
        });
        return choice;
    };
    // A simulated click rather than setChecked, because the dates are filled by the clicked
    // signal, which setChecked does not send. Without it the step would open with a year checked
    // but its dates not filled in.
    addYear("rbLetosniRok", lng::Dialogs("dlgReconThisYear"), Today().year())->click();
    addYear("rbLonskyRok", lng::Dialogs("dlgReconLastYear"), Today().year() - 1);

    auto* custom = Make<QRadioButton>("rbVlastniObdobi", lng::Dialogs("dlgReconCustomPeriod").text());
    QLabel* fromCaption = MakeCaption(lng::Dialogs("dlgStatFrom"), from_);
    QLabel* toCaption = MakeCaption(lng::Dialogs("dlgStatTo"), to_);
    layout->addWidget(custom);
    layout->addLayout(Beside({fromCaption, from_, toCaption, to_, nullptr}));
    // The date fields start disabled, as a year is checked by now. Choosing the custom period
    // enables them and leaves their dates alone, so the last chosen year is the starting point for
    // editing.
    EnableWith(custom, {fromCaption, from_, toCaption, to_});
    return box;
}

QWidget* PeriodStep::makeModeBox() {
    auto* businessOnly = Make<QRadioButton>("rbRezim100", lng::Dialogs("dlgReconMode100Business").text());
    businessOnly->setChecked(true);
    combined_ = Make<QRadioButton>("rbRezimKombinovany", lng::Dialogs("dlgReconModeCombined").text());
    privateShare_->setValue(DefaultPrivateSharePct, 0);
    privateShare_->setMaximumWidth(fontMetrics().averageCharWidth() * 10);
    QLabel* caption = MakeCaption(lng::Dialogs("dlgReconPrivateShare"), privateShare_);
    QLabel* percent = MakeLabel("%");
    EnableWith(combined_, {caption, privateShare_, percent});

    auto* box = Make<QGroupBox>("gbRezim", lng::Dialogs("dlgReconModeGroup").text());
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(businessOnly);
    layout->addWidget(combined_);
    layout->addLayout(Beside({caption, privateShare_, percent, nullptr}));
    layout->addStretch();
    return box;
}

// Returns the first problem found, or nothing when the period can be used. The order matters: the
// vehicle's dates are read from the database last, after the checks that need the fields alone.
std::optional<Problem> PeriodStep::checkPeriod() {
    if (to_->value() < from_->value())
        return Problem{lng::Dialogs("dlgRBEIncorrectDates"), to_->objectName(), Severity::Error};
    if (to_->value() > Today()) {
        // The date is corrected and the period still refused, so the user sees the new end before
        // going on. With today at 10 May, an end of 31 May becomes 10 May, and the next attempt
        // passes this check.
        to_->setValue(Today());
        return Problem{lng::Dialogs("dlgRefFutureDate"), to_->objectName(), Severity::Error};
    }
    return CheckVehicleDateEdit(db::Read(db_, LoadVehicleDates, vehicle_->currentId()), from_->value(), to_->value());
}

TReconConfig PeriodStep::config() const {
    // Starts from the current configuration, so settings that this step does not offer keep their
    // values. Mode and private share are likewise overwritten just for combined use.
    TReconConfig config = CurrentConfig();
    config.vehicleId = vehicle_->currentId();
    config.driverId = driver_->currentId();
    config.dateFrom = from_->value();
    config.dateTo = to_->value();
    if (combined_->isChecked()) {
        config.mode = ReconMode::Combined;
        config.privateSharePct = PrivateShareOrDefault(privateShare_->value());
    }
    return config;
}

} // namespace karvon
