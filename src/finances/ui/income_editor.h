#pragma once

#include "finances/income.h"
#include "ui/dialog.h"

namespace karvon {

class AmountField;
class DateField;
class LookupCombo;
class MemoField;

/// Enters a new income or changes a stored one. It is accepted once the row is committed.
class TfmPrijmyEdit : public Dialog {
public:
    /// An income without an id is a new one.
    TfmPrijmyEdit(QWidget* parent, db::Connection& db, const Income& income);

    int recordId() const { return income_.id; }

private:
    bool save() override;

    db::Connection& db_;
    Income income_;
    AmountField* amount_;
    DateField* date_;
    LookupCombo* category_;
    MemoField* description_;
};

} // namespace karvon
