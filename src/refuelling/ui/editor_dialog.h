#pragma once

#include "refuelling/refuelling.h"
#include "ui/dialog.h"

class QCheckBox;
class QComboBox;
class QFormLayout;

namespace karvon {

class DateField;
class DigitsField;
class DocumentSlots;
class LookupCombo;
class MemoField;
class PickerField;
class PriceFields;
class SuggestionCombo;

/// The refuelling editor. It closes as accepted only after its change was committed. The constructors throw when the
/// lists cannot be read.
class TfmTankovani : public Dialog {
public:
    /// A new refuelling when its id is 0.
    TfmTankovani(QWidget* parent, db::Connection& db, const Refuelling& refuelling);

    /// Common values for several refuellings of one vehicle.
    TfmTankovani(QWidget* parent, db::Connection& db, int vehicleId, std::vector<int> ids);

    /// The id of the one refuelling, once it is saved.
    int recordId() const { return refuelling_.id; }

private:
    enum class EditMode { New, Edit, Bulk };

    TfmTankovani(QWidget* parent, db::Connection& db, EditMode mode, const Refuelling& refuelling);

    QLayout* buildHead();
    QWidget* buildDetails();
    void fillForm();
    void offerKeepUnchanged();
    void suggestCity();

    Refuelling readForm() const;
    RefuellingChanges readChanges() const;
    bool save() override;
    bool saveOne();

    db::Connection& db_;
    EditMode mode_;
    Refuelling refuelling_;
    std::vector<int> bulkIds_;
    bool cityChosen_ = false;

    DateField* date_;
    DigitsField* odometer_;
    QCheckBox* fullTank_;
    PriceFields* prices_;
    LookupCombo* fuel_;
    LookupCombo* payment_;
    LookupCombo* station_;
    SuggestionCombo* city_;
    QComboBox* consumptionType_;
    PickerField* driver_;
    MemoField* note_;
    DocumentSlots* documents_;
};

} // namespace karvon
