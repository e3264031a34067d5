#pragma once

#include "foundation/lang/texts.h"
#include "report/csv_import.h"
#include "ui/dialog.h"
#include "ui/grid/record_grid.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace karvon {

/// The window of every import: file, encoding, column mapping, rows with their status and ticks, summary, and the
/// import itself. It is accepted once the rows are stored. Derive from `ImportDialogOf`.
class ImportDialog : public Dialog {
    Q_OBJECT

public:
    /// Whether the import stored at least one row.
    bool importedAny() const { return importedAny_; }

protected:
    ImportDialog(QWidget* parent, const QString& title);

    struct MappedField {
        ImportField field;
        QString name; ///< Of its drop-down list.
        QString caption;
    };
    struct Controls {
        /// The fields whose column the user can choose; any other keeps the one recognised.
        std::vector<MappedField> fields;
        QLayout* assignment = nullptr; ///< Stands above the rows,
        QLayout* options = nullptr;    ///< and this below them.
    };

    /// The last step of a derived constructor.
    void buildFrame(const Controls& controls);

    /// Changes rows of the importer, reports a failure, and shows the rows as they then are.
    void changeRows(const std::function<void()>& change);

    // What a derived dialog supplies.
    virtual QString summary() const = 0;
    virtual ImportCounts importChecked() = 0;
    /// Around every parse; `afterLoad` comes first when the file was read anew.
    virtual void beforeParse() {}
    virtual void afterLoad() {}
    virtual void afterParse() {}
    /// The rows or the current one changed.
    virtual void updateControls() {}

    /// Colours by status; the first column also carries the tick.
    static CellStyle styleOf(const ImportRow& row, int column);

private:
    virtual CsvImporter& csvImporter() = 0;
    virtual GridView* gridView() const = 0;
    virtual void showRows() = 0;
    virtual void showRow(int index) = 0;

    QWidget* buildMappingPanel(const std::vector<MappedField>& fields);
    void chooseFile();
    void loadFile(const QString& path);
    void showFile();
    void applyMapping();
    void setChecked(int index, bool checked);
    void refresh();
    void updateSummary();
    bool save() override;

    QString path_;
    bool importedAny_ = false;
    QLabel* fileInfo_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QCheckBox* hasHeader_ = nullptr;
    std::map<ImportField, QComboBox*> columnLists_;
    QLabel* summary_ = nullptr;
    QPushButton* import_ = nullptr;
};

/// An import dialog with its importer and a grid of that importer's rows.
template <typename Importer>
class ImportDialogOf : public ImportDialog {
protected:
    using Row = typename Importer::RowType;

    /// `arguments` are those of the importer's constructor.
    template <typename... Arguments>
    ImportDialogOf(QWidget* parent, const QString& title, Arguments&&... arguments)
        : ImportDialog(parent, title), importer_(std::forward<Arguments>(arguments)...) {
        grid_->setCellStyle(styleOf);
    }

    /// The first column of every import.
    static Column<Row> statusColumn() {
        return {lng::Dialogs("dlgFCIColStatus"), 130, [](const Row& row) { return ImportStatusText(row.status); }};
    }

    Importer importer_;
    /// Its positions are the importer's row indexes.
    RecordGrid<Row>* const grid_ = new RecordGrid<Row>;

private:
    CsvImporter& csvImporter() final { return importer_; }
    GridView* gridView() const final { return grid_; }
    void showRow(int index) final { grid_->replaceRow(index, importer_.getRow(index)); }

    void showRows() final {
        const int current = grid_->currentRow();
        grid_->setRows(importer_.rows());
        if (current >= 0 && current < importer_.rowCount())
            grid_->selectRow(current);
    }
};

/// What an import grid shows for a value that a row lacks.
QString OrDashes(const QString& text);

/// "[plate] name", as the import dialogs list vehicles.
QString ImportVehicleCaption(const QString& name, const QString& plate);

} // namespace karvon
