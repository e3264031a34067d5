#pragma once

#include "finances/finance_list.h"
#include "ui/dialog.h"

namespace karvon {

class AmountConditionField;
class DateRangeField;
class LookupCombo;
class TextField;

/// The criteria of a list of expenses or incomes.
class TfmFiltrVydaje : public Dialog {
public:
    /// Starts with the query's filter; without a range of its own that offers the query's period.
    TfmFiltrVydaje(QWidget* parent, const FinanceQuery& query, const LookupItems& categories);

    TVydajeFiltrParams filter() const;

private:
    DateRangeField* dates_;
    LookupCombo* category_;
    TextField* text_;
    AmountConditionField* amount_;
};

/// Offers "All" and the categories, keeping the choice while it is among them.
void OfferCategories(LookupCombo& combo, const LookupItems& categories);

/// Id 0 for "All".
LookupItem ChosenCategory(const LookupCombo& combo);

} // namespace karvon
