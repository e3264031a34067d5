#pragma once

#include "finances/finance_importer.h"
#include "ui/import_dialog.h"
#include "ui/selection.h"

namespace karvon {

class LookupCombo;

/// Imports expenses or incomes from a delimited file.
class TfmFinanceCsvImport : public ImportDialogOf<TFinanceCsvImporter> {
public:
    /// Rows that match no vehicle go to the preset one, or without it to the first.
    TfmFinanceCsvImport(QWidget* parent, db::Connection& db, FinanceKind mode, int presetVehicleId);

    /// What the import committed.
    DataChange change() const;

private:
    bool showsVat() const;
    Columns<Row> columns() const;
    std::vector<MappedField> mappedFields() const;
    QLayout* buildAssignment(int presetVehicleId);

    QString summary() const override;
    ImportCounts importChecked() override { return importer_.importChecked(); }
    void beforeParse() override;
    void updateControls() override;

    LookupCombo* vehicle_ = nullptr;
    LookupCombo* category_ = nullptr;
    QPushButton* assignRow_ = nullptr;
    QPushButton* assignUnmatched_ = nullptr;
};

} // namespace karvon
