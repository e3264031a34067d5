#pragma once

#include "finances/expense.h"
#include "ui/dialog.h"

class QCheckBox;
class QComboBox;
class QFormLayout;

namespace karvon {

class AmountField;
class DateField;
class DigitsField;
class DocumentSlots;
class LookupCombo;
class MemoField;
class VatFields;

/// Enters a new expense, which may recur, or changes a stored one. It is accepted once the rows are committed.
class TfmVydajeEdit : public Dialog {
public:
    /// An expense without an id is a new one.
    TfmVydajeEdit(QWidget* parent, db::Connection& db, const Expense& expense);

    /// Of a new series, the id of its first row.
    int recordId() const { return expense_.id; }

private:
    bool isNew() const { return expense_.id <= 0; }
    void buildAmounts(QFormLayout* form);
    void buildDetails(QFormLayout* form);
    void buildRecurrence(QFormLayout* form);
    void fillForm();
    void applyCategoryVatRate();
    ExpenseEntry readForm() const;
    bool save() override;

    db::Connection& db_;
    Expense expense_;
    AmountField* gross_ = nullptr;
    VatFields* vat_ = nullptr;
    DateField* date_ = nullptr;
    LookupCombo* category_ = nullptr;
    MemoField* description_ = nullptr;
    DigitsField* lifetime_ = nullptr;
    QComboBox* lifetimeUnit_ = nullptr;
    QCheckBox* recurs_ = nullptr;
    QComboBox* recurrence_ = nullptr;
    DateField* until_ = nullptr;
    DocumentSlots* documents_ = nullptr;
};

/// Asks whether a command on a row of a series is meant for the whole series; nothing when cancelled. A one-off needs
/// no question.
std::optional<SeriesScope> AskSeriesScope(QWidget* parent, const Expense& expense, const QString& question);

} // namespace karvon
