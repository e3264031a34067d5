/*
 * Lets the user choose a tax period and how fuel costs are claimed, and turns the choices into a
 * TaxPeriod and a FuelCostMode. Period type and fuel mode are read as combo indexes cast straight
 * to the enums, so the item order must follow the enumerators. A new period type first rearranges
 * the visible rows and then goes out as periodChanged. A change of fuel mode sends no signal here,
 * so a caller has to read it when it is needed.
 */
#include "statistics/tax/ui/period_box.h"

#include "foundation/common/clock.h"
#include "statistics/tax/wording.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"

#include <QComboBox>
#include <QFormLayout>

namespace karvon::tax {
namespace {

// The item order of the fuel mode combo. A mode must stand at the index equal to its enum value,
// because the constructor, setJurisdiction() and fuelMode() convert by cast.
constexpr std::array FuelModes{FuelCostMode::Full, FuelCostMode::Proportional, FuelCostMode::FlatRate};

} // namespace

PeriodBox::PeriodBox(const std::vector<int>& years, FuelCostMode fuelMode)
    : QGroupBox(lng::Dialogs("dlgTaxPeriodGroup")), form_(new QFormLayout(this)),
      type_(Make<QComboBox>("cboPeriodType")), year_(Make<QComboBox>("cboYear")),
      quarter_(Make<QComboBox>("cboQuarter")), month_(Make<QComboBox>("cboMonth")), from_(new DateField("dtpDateFrom")),
      to_(new DateField("dtpDateTo")), fuelMode_(Make<QComboBox>("cboFuelMode")) {
    const QDate today = Today();
    type_->addItems({lng::Dialogs("dlgTaxPeriodYear"), lng::Dialogs("dlgTaxPeriodQuarter"),
                     lng::Dialogs("dlgTaxPeriodMonth"), lng::Dialogs("dlgTaxPeriodCustom")});
    for (const int year : years)
        year_->addItem(QString::number(year), year);
    quarter_->addItems({"Q1 (1–3)", "Q2 (4–6)", "Q3 (7–9)", "Q4 (10–12)"});
    // Index 0 is Q1: a day in May, in quarter 2, preselects index 1, and getPeriod() adds the 1
    // back.
    quarter_->setCurrentIndex(QuarterOf(today) - 1);
    for (int month = 1; month <= 12; ++month)
        month_->addItem(MonthName(month));
    month_->setCurrentIndex(today.month() - 1);
    from_->setValue(QDate(today.year(), 1, 1));
    // The captions start out Czech; for another country setJurisdiction() must follow.
    for (const FuelCostMode mode : FuelModes)
        fuelMode_->addItem(FuelModeCaption(mode, Jurisdiction::CZ));
    fuelMode_->setCurrentIndex(static_cast<int>(fuelMode));

    AddField(form_, lng::Dialogs("dlgTaxPeriodType"), type_);
    AddField(form_, lng::Dialogs("dlgTaxYear"), year_);
    AddField(form_, lng::Dialogs("dlgTaxQuarter"), quarter_);
    AddField(form_, lng::Dialogs("dlgTaxMonth"), month_);
    AddField(form_, lng::Dialogs("dlgTaxDateFrom"), from_);
    AddField(form_, lng::Dialogs("dlgTaxDateTo"), to_);
    AddField(form_, lng::Dialogs("dlgTaxFuelMode"), fuelMode_);
    updatePeriodUi();

    // Connected before periodChanged because slots run in order of connection: the rows are
    // already right when listeners hear of the change.
    connect(type_, &QComboBox::activated, this, &PeriodBox::updatePeriodUi);
    for (QComboBox* combo : {type_, year_, quarter_, month_})
        connect(combo, &QComboBox::activated, this, &PeriodBox::periodChanged);
    for (DateField* date : {from_, to_})
        connect(date, &DateField::edited, this, &PeriodBox::periodChanged);
}

void PeriodBox::setJurisdiction(Jurisdiction jurisdiction) {
    // Renames the items in place, so the selected mode survives a change of country.
    for (const FuelCostMode mode : FuelModes)
        fuelMode_->setItemText(static_cast<int>(mode), FuelModeCaption(mode, jurisdiction));
}

TaxPeriod PeriodBox::getPeriod() const {
    // The year travels as item data, independent of its position. With no years listed it reads 0.
    const int year = year_->currentData().toInt();
    switch (type()) {
    case PeriodType::Year:
        return YearPeriod(year);
    case PeriodType::Quarter:
        return QuarterPeriod(year, quarter_->currentIndex() + 1);
    case PeriodType::Month:
        return MonthPeriod(year, month_->currentIndex() + 1);
    case PeriodType::Custom:
        break;
    }
    return CustomPeriod({from_->value(), to_->value()});
}

FuelCostMode PeriodBox::fuelMode() const {
    return static_cast<FuelCostMode>(fuelMode_->currentIndex());
}

PeriodType PeriodBox::type() const {
    return static_cast<PeriodType>(type_->currentIndex());
}

// Hiding a form row takes its label along. Hidden fields keep their values, so going from Quarter
// to Month and back brings the same quarter up again.
void PeriodBox::updatePeriodUi() {
    const bool custom = type() == PeriodType::Custom;
    form_->setRowVisible(year_, !custom);
    form_->setRowVisible(quarter_, type() == PeriodType::Quarter);
    form_->setRowVisible(month_, type() == PeriodType::Month);
    form_->setRowVisible(from_, custom);
    form_->setRowVisible(to_, custom);
}

} // namespace karvon::tax
