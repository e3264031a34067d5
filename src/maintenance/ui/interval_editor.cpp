/*
 * Edits one maintenance interval: the reading or date to watch for, which of them counts, and how
 * the interval repeats. The constructor creates the fields, three helpers arrange them in boxes,
 * and fillForm() then shows the record. On saving, readForm() builds a fresh record from the
 * fields, which is checked against the vehicle's last known odometer and written. The two repeat
 * fields have buttons with preset values.
 */
#include "maintenance/ui/interval_editor.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/vehicle_rules/odometer.h"
#include "maintenance/ui/editor_parts.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/icons.h"
#include "ui/refusal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace karvon {
namespace {

constexpr int MinimumWidth = 540;

// Marks a dividing line within the preset lists. It can share the array with the values because 0
// is not offered as an interval.
constexpr int Separator = 0;
constexpr int KmPresets[]{1000,   2000,   3000,   4000,   5000,   Separator, 10000,  15000, 20000,
                          30000,  40000,  45000,  50000,  60000,  75000,     80000,  90000, Separator,
                          100000, 105000, 120000, 135000, 150000, 160000,    200000, 500000};
constexpr int MonthPresets[]{3, 6, 9, Separator, 12, 18, 24, 36, 48, 60, 72, 84, 96, 108, 120};

QString KmPresetText(int distance) {
    return FormatNumber(distance) + ' ' + DistanceUnit();
}

QString MonthPresetText(int months) {
    constexpr int MonthsInYear = 12;
    constexpr int ManyFrom = 5;
    // The wording changes at five: 3 takes the form for two to four months, 6 and 9 the other one.
    if (months < MonthsInYear)
        return FormatText("%d %s", months, months < ManyFrom ? lng::Other("2_4_Months") : lng::Other("5_More_Months"));
    // The fixed text for a year and a half fits because 18 is the only preset above a year that is
    // not a whole number of years. Another one, such as 30, would get the same text and needs a
    // case of its own.
    if (months % MonthsInYear != 0)
        return lng::Other("1_5_Year");
    // From here the months divide evenly: 12 gives 1 year, 48 gives 4 with the form for two to
    // four, and 60 gives 5 with the form for more.
    const int years = months / MonthsInYear;
    const TextKey plural = years < ManyFrom ? lng::Other("2_4_Years") : lng::Other("5_More_Years");
    return FormatText("%d %s", years, years == 1 ? lng::Other("1_Year") : plural);
}

/// A button with the field's usual values, which are also the field's pop-up menu.
QToolButton* MakePresetButton(DigitsField* field, std::span<const int> presets, QString (*text)(int)) {
    // The name is derived from the field's, so the buttons of two fields differ: "ledKM" gives
    // "ledKMNabidka".
    QToolButton* button = MakeToolButton(field->objectName() + "Nabidka", icons::List, lng::Hints("UsualIntervals"));
    auto* menu = new QMenu(button);
    for (const int preset : presets) {
        if (preset == Separator)
            menu->addSeparator();
        else
            menu->addAction(MenuText(text(preset)), field, [field, preset] { field->setValue(preset); });
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    // The button stays out of the tab order and does not take the focus from the field when
    // clicked.
    button->setFocusPolicy(Qt::NoFocus);
    // The field borrows the menu's own actions, separators included, so both menus stay alike. The
    // policy makes Qt show them in place of the field's usual context menu.
    field->addActions(menu->actions());
    field->setContextMenuPolicy(Qt::ActionsContextMenu);
    return button;
}

} // namespace

TfmUdrzbaEdit::TfmUdrzbaEdit(QWidget* parent, db::Connection& db, const MaintenanceInterval& interval)
    : Dialog(parent, MaintenanceEditorTitle(interval.id)), db_(db), interval_(interval),
      reading_(new DigitsField("ledTachometr", MaxReadingDigits)), date_(new DateField("dtpDatum")),
      watch_(new QButtonGroup(this)), repeats_(Make<QCheckBox>("cbOpakovat", lng::Dialogs("dlgMERepeatEvery"))),
      repeatKm_(new DigitsField("ledKM")), repeatMonths_(new DigitsField("ledMesice", MaxReadingDigits)),
      description_(new MemoField("moPopis", MaxIntervalDescription)) {
    auto* deadline = new QHBoxLayout;
    content()->addLayout(deadline);
    deadline->addWidget(makeAlertBox(), 2);
    deadline->addWidget(makeWatchBox(), 1);
    content()->addWidget(makeRepeatBox());
    content()->addWidget(MakeCaption(lng::Dialogs("dlgMEDescription"), description_));
    content()->addWidget(description_, 1);
    addOkCancel();
    setMinimumWidth(MinimumWidth);

    // The form is filled only after the boxes are built: the radio buttons do not exist before
    // makeWatchBox(), and ticking the repeat box enables its fields only through the connections
    // made in makeRepeatBox().
    fillForm();
    reading_->setFocus();
}

QWidget* TfmUdrzbaEdit::makeAlertBox() {
    auto* box = Make<QGroupBox>("gbAlertValues", lng::Dialogs("dlgMEAlertValues"));
    auto* form = new QFormLayout(box);
    AddField(form, lng::Dialogs("dlgMEOdometer"), reading_, {MakeLabel(DistanceUnit())});
    AddField(form, lng::Dialogs("dlgMEDate"), date_);
    return box;
}

QWidget* TfmUdrzbaEdit::makeWatchBox() {
    auto* box = Make<QGroupBox>("rgHlidat", lng::Dialogs("dlgMEWatch"));
    auto* layout = new QVBoxLayout(box);
    const auto add = [&](Watch watch, const char* name, const QString& text) {
        auto* choice = Make<QRadioButton>(name, text);
        layout->addWidget(choice);
        // The button's id is the enum value, which lets readForm() turn the checked id straight
        // back into a Watch.
        watch_->addButton(choice, static_cast<int>(watch));
    };
    add(Watch::Odometer, "rbTachometr", lng::Dialogs("dlgMEOdometer"));
    add(Watch::Date, "rbDatum", lng::Dialogs("dlgMEDate"));
    add(Watch::Both, "rbOboji", lng::Dialogs("dlgMEBoth"));
    return box;
}

QWidget* TfmUdrzbaEdit::makeRepeatBox() {
    auto* box = Make<QGroupBox>("gbRecurrency", lng::Dialogs("dlgMERecurrency"));
    auto* form = new QFormLayout(box);
    form->addRow(repeats_);
    const auto addStep = [&](const QString& caption, DigitsField* field, QToolButton* presets) {
        AddField(form, caption, field, {presets});
        for (QWidget* control : std::initializer_list<QWidget*>{field, presets}) {
            // The check box starts unticked and `toggled` reports changes only, so the controls
            // must begin disabled to match it.
            control->setEnabled(false);
            connect(repeats_, &QCheckBox::toggled, control, &QWidget::setEnabled);
        }
    };
    addStep(CapitalizeFirst(DistanceUnit()), repeatKm_, MakePresetButton(repeatKm_, KmPresets, KmPresetText));
    addStep(lng::Dialogs("dlgMEMonths"), repeatMonths_, MakePresetButton(repeatMonths_, MonthPresets, MonthPresetText));
    return box;
}

void TfmUdrzbaEdit::fillForm() {
    // For a new interval the number fields are left empty instead of showing zeros.
    if (interval_.id > 0) {
        reading_->setValue(interval_.reading);
        repeatKm_->setValue(interval_.repeatKm);
        repeatMonths_->setValue(interval_.repeatMonths);
    }
    date_->setValue(DateOrToday(interval_.date));
    // A value that does not watch the date falls back to the odometer, so a radio button is chosen
    // for it too.
    const Watch watch = WatchesDate(interval_.watch) ? interval_.watch : Watch::Odometer;
    watch_->button(static_cast<int>(watch))->setChecked(true);
    repeats_->setChecked(interval_.repeats());
    description_->setValue(interval_.description);
}

MaintenanceInterval TfmUdrzbaEdit::readForm() const {
    // The ids have no field and come from the record the dialog was opened with. The repeat values
    // are read even when the box is unticked; the flag is passed along with them. Returning a new
    // record leaves interval_ untouched if the entry is refused.
    return {.id = interval_.id,
            .vehicleId = interval_.vehicleId,
            .reading = reading_->value(),
            .date = date_->value(),
            .watch = static_cast<Watch>(watch_->checkedId()),
            .repeatFlag = repeats_->isChecked(),
            .repeatKm = repeatKm_->value(),
            .repeatMonths = repeatMonths_->value(),
            .description = description_->value()};
}

bool TfmUdrzbaEdit::save() {
    // Done before reading, so that the user sees the zeros that an empty field stands for, also
    // when the entry is then refused.
    ShowZeroWhenEmpty({reading_, repeatKm_, repeatMonths_});
    const MaintenanceInterval entered = readForm();
    // One reading serves both the check and CaughtUp(), so the two cannot work from different
    // odometer values.
    const int odometer = db::Read(db_, LastKnownOdometer, entered.vehicleId);
    if (Refused(this, CheckInterval(entered, odometer)))
        return false;
    // Only the id is taken over, for recordId(); the stored row holds the caught-up values, which
    // may differ from the form.
    interval_.id = db::Write(db_, SaveInterval, CaughtUp(entered, odometer));
    return true;
}

} // namespace karvon
