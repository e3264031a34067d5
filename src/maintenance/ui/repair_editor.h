#pragma once

#include "maintenance/repair.h"
#include "ui/dialog.h"

class QLabel;

namespace karvon {

class DateField;
class MemoField;
class Selection;

/// Enters or changes a repair or a first-aid kit. It is accepted once the row is committed; disconnecting a stored
/// repair from its expenses is committed at once, and the selection is told of it.
class TfmOprLekEdit : public Dialog {
public:
    TfmOprLekEdit(QWidget* parent, db::Connection& db, Selection& selection, const RepairOrKit& record);

    int recordId() const { return record_.id; }

private:
    enum class PickerMode { Copy, Link };

    bool save() override;

    QPushButton* makeExpenseButton();
    void updateExpenseMenu();
    void pickExpenses(PickerMode mode);
    void disconnectExpenses();
    void showPrice(const QString& price);
    void fillForm();
    void readForm();

    db::Connection& db_;
    Selection& selection_;
    RepairOrKit record_;
    DateField* date_;
    MemoField* description_;
    QLabel* price_ = nullptr;
    QAction* link_ = nullptr;
    QAction* copy_ = nullptr;
};

} // namespace karvon
