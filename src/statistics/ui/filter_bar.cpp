/*
 * Lays out the filters of the statistics and turns their state into TStatParams. A choice in a
 * combo box first goes through updateFilterStates(), which adjusts the fields that depend on it,
 * and then emits changed(); check boxes and dates emit it directly. The signal carries no data, so
 * a listener reads the new state through buildParams(). The owner may turn the layouts from
 * stackable() for a narrow screen.
 */
#include "statistics/ui/filter_bar.h"

#include "foundation/common/vat.h"
#include "statistics/engine.h"
#include "statistics/figure_texts.h"
#include "ui/controls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace karvon::stats {
namespace {

QComboBox* MakeChoice(const QString& name, const QStringList& entries) {
    auto* combo = Make<QComboBox>(name);
    combo->addItems(entries);
    return combo;
}

// The order is part of the meaning: period() casts the index to StatPeriod, so the last entry, at
// index 6, becomes StatPeriod(6). A new entry needs its match in the enum at the same position.
QStringList PeriodNames() {
    return {lng::Dialogs("statThisMonth", "Tento měsíc"),
            lng::Dialogs("statLastMonth", "Minulý měsíc"),
            lng::Dialogs("statThisYear", "Tento rok"),
            lng::Dialogs("statLastYear", "Minulý rok"),
            lng::Dialogs("statLast12Months", "Posledních 12 měsíců"),
            text::All,
            lng::Dialogs("statCustomPeriod", "Vlastní období")};
}

// buildParams() casts the index to StatTripKind, so these must keep the order of that enum.
QStringList TripKindNames() {
    return {lng::Other("All_Vsechny", "Všechny"), lng::Dialogs("statBusinessOnly", "Pouze služební"),
            lng::Dialogs("statPrivateOnly", "Pouze soukromé")};
}

} // namespace

FilterBar::FilterBar(const LookupItems& fuels, std::initializer_list<QWidget*> buttons)
    : period_(MakeChoice("cboObdobi", PeriodNames())), customDates_(new QWidget), from_(new DateField("dtpOd")),
      to_(new DateField("dtpDo")),
      scope_(MakeChoice("cboRozsah", {lng::Other("CurrVehicle", "Aktuální vozidlo"), text::WholeFleet})),
      fuel_(new LookupCombo("cboPalivo")), tripKind_(MakeChoice("cboTypJizd", TripKindNames())),
      withoutVat_(Make<QCheckBox>("cbBezDPH", text::WithoutVat.text())),
      decommissioned_(Make<QCheckBox>("cbZahrnoutVyrazena",
                                      lng::Dialogs("statIncludeDecommissioned", "Včetně vyřazených").text())) {
    layOut(buttons);
    period_->setCurrentIndex(static_cast<int>(TStatParams().periodKind));
    fuel_->setItems(fuels);
    // The entry for all fuels has the id 0 and stands first, so with nothing chosen buildParams()
    // passes 0 as the fuel.
    fuel_->prependItem({0, text::All});
    fuel_->setCurrentIndex(0);
    // Without VAT registration the box is both unchecked and hidden; buildParams() still reads it
    // and gets false.
    withoutVat_->setChecked(VatPayer());
    withoutVat_->setVisible(VatPayer());
    // Sets the dates and the visible boxes for the defaults. Nothing is emitted, so the owner has
    // to ask for the first parameters itself.
    updateFilterStates();

    // The list names its type because LookupCombo and QComboBox pointers mix in it, from which no
    // common type would be deduced.
    for (QComboBox* combo : std::initializer_list<QComboBox*>{period_, scope_, fuel_, tripKind_}) {
        connect(combo, &QComboBox::activated, this, [this] {
            // Comes before the signal, so that a listener calling buildParams() finds the dates of
            // the new period already in the fields.
            updateFilterStates();
            emit changed();
        });
    }
    for (QCheckBox* box : {withoutVat_, decommissioned_})
        connect(box, &QCheckBox::clicked, this, &FilterBar::changed);
    for (DateField* date : {from_, to_})
        connect(date, &DateField::edited, this, &FilterBar::changed);
}

void FilterBar::layOut(std::initializer_list<QWidget*> buttons) {
    customDates_->setLayout(Beside({MakeCaption(lng::Dialogs("statDateFrom", "Od"), from_), from_,
                                    MakeCaption(lng::Dialogs("statDateTo", "Do"), to_), to_}));
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    for (QWidget* button : buttons)
        commands->addWidget(button);
    // Room is kept for the box that only some scopes show, so that showing it never widens the window.
    QSizePolicy kept = decommissioned_->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    decommissioned_->setSizePolicy(kept);
    boxes_ = new QHBoxLayout;
    boxes_->addLayout(
        Beside({MakeCaption(text::Fuel, fuel_), fuel_, MakeCaption(text::TripKind, tripKind_), tripKind_, nullptr}));
    boxes_->addLayout(Beside({withoutVat_, decommissioned_, nullptr}), 1);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeCaption(text::Period, period_), 0, 0);
    grid->addWidget(period_, 0, 1);
    grid->addLayout(Beside({customDates_, nullptr}), 0, 2);
    // The scope stays beside the first line of its row when the check boxes go below.
    QLabel* scopeCaption = MakeCaption(text::Scope, scope_);
    // Aligned to the top, the caption would be only as tall as its text; with the height of the
    // combo box the two line up.
    scopeCaption->setMinimumHeight(scope_->sizeHint().height());
    grid->addWidget(scopeCaption, 1, 0, Qt::AlignTop);
    grid->addWidget(scope_, 1, 1, Qt::AlignTop);
    grid->addLayout(boxes_, 1, 2);
    grid->setColumnStretch(2, 1);

    lines_ = new QHBoxLayout(this);
    lines_->setContentsMargins(0, 0, 0, 4);
    lines_->addLayout(grid, 1);
    lines_->addLayout(commands);
    lines_->setAlignment(commands, Qt::AlignTop);
}

// The direction is looked at here and not in layOut(), because the owner can turn the layouts only
// after construction. The room is not reserved again if they are turned back later.
void FilterBar::showEvent(QShowEvent* event) {
    // Below the other choices, as a narrow screen puts the box, its room would be an empty line above the buttons.
    if (boxes_->direction() != QBoxLayout::LeftToRight) {
        QSizePolicy kept = decommissioned_->sizePolicy();
        kept.setRetainSizeWhenHidden(false);
        decommissioned_->setSizePolicy(kept);
    }
    QWidget::showEvent(event);
}

// Emits no signal; the caller has to refresh what it shows.
void FilterBar::setComparing(bool comparing) {
    comparing_ = comparing;
    updateFilterStates();
}

void FilterBar::updateFilterStates() {
    const bool custom = period() == StatPeriod::Custom;
    customDates_->setEnabled(custom);
    // The fields show the range of a fixed period but cannot be edited. Going from this year to a
    // custom period leaves the year's dates in place as a start for editing, and a period without
    // a range leaves the former dates too.
    if (const auto range = StatPeriodRange(period()); range && !custom) {
        from_->setValue(range->from);
        to_->setValue(range->to);
    }
    decommissioned_->setVisible(comparing_ || scope() == StatScope::Fleet);
}

TStatParams FilterBar::buildParams(int vehicleId) const {
    // The defaults come first, so that parameters without a control here have a value, and the
    // choices then overwrite theirs. The vehicle is passed on even when the scope is the fleet.
    TStatParams params = TStatistikyEngine::defaultParams(vehicleId, withoutVat_->isChecked());
    params.choosePeriod(period(), {from_->value(), to_->value()});
    params.scope = scope();
    params.fuelId = fuel_->currentId();
    params.tripKind = static_cast<StatTripKind>(tripKind_->currentIndex());
    params.includeDecommissioned = decommissioned_->isChecked();
    params.useConfiguredWarnings();
    return params;
}

} // namespace karvon::stats
