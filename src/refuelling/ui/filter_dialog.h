#pragma once

#include "refuelling/refuelling_filter.h"
#include "refuelling/suggestions.h"
#include "ui/dialog.h"

class QComboBox;

namespace karvon {

class AmountConditionField;
class DateRangeField;
class LookupCombo;
class PickerField;
class SuggestionCombo;
class TextField;

/// The filter of the refuelling list.
class TfmFiltrHlavni : public Dialog {
public:
    TfmFiltrHlavni(QWidget* parent, db::Connection& db, const RefuellingLookups& lookups);

    /// The period is offered as the date range when the filter has none.
    void setFilter(const TTankovaniFiltrParams& filter, Period period);
    TTankovaniFiltrParams filter() const;

private:
    DateRangeField* dates_;
    LookupCombo* fuel_;
    LookupCombo* payment_;
    LookupCombo* station_;
    SuggestionCombo* city_;
    QComboBox* consumptionType_;
    TextField* note_;
    AmountConditionField* price_;
    PickerField* driver_;
};

} // namespace karvon
