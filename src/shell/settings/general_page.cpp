/*
 * Builds the general settings page, tying check boxes, numbers and a colour to their settings. The
 * average consumption is the special case: it is converted for display and converted back on
 * saving, and its tolerance has no setting of its own. The tolerance is added to the number itself
 * and recognised by the hundredths digit on loading, so the box and the tolerance mark have to
 * change together.
 */
#include "shell/settings/general_page.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace karvon {
namespace {

/// Lets 8.0 stand for everything up to 8.09.
constexpr double Tolerance = 0.09;

// Rounds instead of truncating, because 8.09 * 100 may come out a hair below 809 in binary
// arithmetic and lose a hundredth.
int Hundredths(double value) {
    return RoundHalfEven(value * 100);
}

} // namespace

/// Steps in tenths, which drops the tolerance.
class AverageBox : public QDoubleSpinBox {
public:
    explicit AverageBox(QCheckBox* tolerance) : tolerance_(tolerance) {
        setLocale(FormatLocale());
        setRange(0, 999.99);
        setAlignment(Qt::AlignRight);
        // With typing blocked, the user changes the value only by steps or the tolerance mark, so
        // no stray hundredths are entered.
        lineEdit()->setReadOnly(true);
    }

    // Unticking from code does not emit `clicked`, so the tolerance is not subtracted a second
    // time; the integer division drops it. From 8.09, 809 / 10 gives 80, and one step up makes
    // 8.1, one down 7.9. The range stops a step below zero.
    void stepBy(int steps) override {
        tolerance_->setChecked(false);
        const int tenths = Hundredths(value()) / 10;
        setValue((tenths + steps) / 10.0);
    }

private:
    QCheckBox* tolerance_;
};

GeneralSettings::GeneralSettings() : SettingsPage(lng::Settings("General")) {
    QFormLayout* form = addSection(lng::Settings("MainTable"));
    form->addRow(makeCheck("cbPamatovatSloupce", lng::Settings("RememberColWidth"), settings::RememberColumns, false));
    addAverage(form);

    addListLook(addSection(lng::Settings("AllTables")));

    form = addSection(lng::Settings("Backup"));
    form->addRow(makeCheck("cbZalohaDB", lng::Settings("BackupDBStartup"), settings::BackupAtStart, false));
    AddField(form, lng::Settings("MaxBackups"), makeNumber("ledPocetZaloh", settings::BackupCount, {0, 50}, 0));

    form = addSection(lng::Settings("Other"));
    form->addRow(makeCheck("cbOverovatNadrz", lng::Settings("CheckWrongRefuelings"), settings::CheckTankVolume, false));
    form->addRow(
        makeCheck("cbAktualizacePriStartu", lng::Settings("CheckUpdatesStartup"), settings::UpdateCheckAtStart, false));
    addHidden("cbInformator", lng::Settings("ShowNewsAtStartup"), settings::Informer, settings::Informer.get());
    addDefaultsButton("btStandardObecne");
}

void GeneralSettings::addAverage(QFormLayout* form) {
    QCheckBox* mark = makeCheck("cbPrumSpotreba", lng::Settings("DifferRecs"), settings::MarkAboveAverage, false);
    tolerance_ = Make<QCheckBox>("cbTolerance", lng::Settings("Tolerance"));
    // Made after the check box, which the box keeps a pointer to and unticks.
    average_ = Make<AverageBox>("udPrumSpotreba", tolerance_);
    average_->setAccessibleName(mark->text());
    unit_ = MakeLabel();
    form->addRow(mark);
    QHBoxLayout* row = Beside({average_, unit_, tolerance_, nullptr});
    row->insertSpacing(0, 20);
    form->addRow(row);
    EnableWith(mark, {average_, unit_, tolerance_});
    loadAverage();

    const auto applyTolerance = [this](bool on) {
        average_->setValue(average_->value() + (on ? Tolerance : -Tolerance));
    };
    // `clicked` comes only from the user, unlike `toggled`; the setChecked calls in stepBy and
    // loadAverage therefore leave the number alone.
    connect(tolerance_, &QCheckBox::clicked, this, applyTolerance);
    // The average itself has no standard value and stays; only the tolerance is taken off, 8.09
    // going back to 8.0. The mark is read before it is cleared.
    onDefaults([this, applyTolerance] {
        if (tolerance_->isChecked())
            applyTolerance(false);
        tolerance_->setChecked(false);
    });
    // Between litres per 100 km and miles per gallon, the conversion is its own inverse.
    onSave([this] { settings::AverageConsumption.set(ConvertConsumption(average_->value())); });
}

void GeneralSettings::addListLook(QFormLayout* form) {
    form->addRow(makeCheck("cbMrizka", lng::Settings("DisplayGrid"), settings::GridLines, false));
    QCheckBox* striped = makeCheck("cbBarevneRadky", lng::Settings("DifferRows"), settings::StripedRows, false);
    ColorButton* stripe = makeColor("btBarvaRadku", settings::StripeColor);
    form->addRow(striped, Beside({stripe, MakeTip(lng::Settings("RMBDefaultColour")), nullptr}));
    EnableWith(striped, {stripe});
    AddField(form, lng::Settings("FontSize"), makeNumber("ledVelPisma", settings::ListFontSize, {6, 15}, 8));
    form->addRow(
        makeCheck("cbPotvrzovatSmazani", lng::Settings("DelConfirmationRequire"), settings::ConfirmDeletion, true));
}

void GeneralSettings::loadAverage() {
    average_->setValue(ConvertConsumption(settings::AverageConsumption.get()));
    // For 8.09 the test is 809 % 10 == 9, so the mark is ticked; for 8.1 it is 810 % 10 == 0, and
    // it is not. The number must be set before this.
    tolerance_->setChecked(Hundredths(average_->value()) % 10 == Hundredths(Tolerance));
    unit_->setText('(' + ConsumptionUnitLabel() + ')');
}

} // namespace karvon
