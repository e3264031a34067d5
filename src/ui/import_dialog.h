#pragma once

#include "foundation/lang/texts.h"
#include "report/csv_import.h"
#include "ui/dialog.h"
#include "ui/grid/record_grid.h"

#include <numeric>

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

    ~ImportDialog() override;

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
    /// Before the importer's rows change, so that no paint meanwhile reaches for a row that is gone.
    virtual void hideRows() = 0;

    QWidget* buildMappingPanel(const std::vector<MappedField>& fields);
    void chooseFile();
    void loadFile(const QString& path);
    /// As `changeRows`, for a new parse of the file, which the user may cancel.
    void readRows(const std::function<void()>& read);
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
        grid_->setCellStyle([this](int index, int column) { return styleOf(importer_.getRow(index), column); });
    }

    /// The grid shows the importer's rows where they are.
    void setColumns(Columns<Row> columns) {
        Columns<int> byIndex;
        for (Column<Row>& column : columns) {
            Column<int>& shown = byIndex.emplace_back(QString(), 0, [](int index) { return index; });
            shown.header = column.header;
            shown.mark = column.mark;
            shown.key = [this, key = std::move(column.key)](int index) { return key(importer_.getRow(index)); };
            shown.text = [this, text = std::move(column.text)](int index) { return text(importer_.getRow(index)); };
        }
        grid_->setColumns(std::move(byIndex));
    }

    /// The first column of every import.
    static Column<Row> statusColumn() {
        return {lng::Dialogs("dlgFCIColStatus"), 130, [](const Row& row) { return ImportStatusText(row.status); }};
    }

    Importer importer_;
    /// Its records are the importer's row indexes: a copy of the rows of a file of millions would take as much again.
    RecordGrid<int>* const grid_ = new RecordGrid<int>;

private:
    CsvImporter& csvImporter() final { return importer_; }
    GridView* gridView() const final { return grid_; }
    void showRow(int index) final { grid_->replaceRow(index, index); }
    void hideRows() final {
        if (!grid_->rows().empty())
            current_ = grid_->currentRow();
        grid_->setRows({});
    }

    void showRows() final {
        const int current = grid_->rows().empty() ? current_ : grid_->currentRow();
        std::vector<int> indexes(importer_.rowCount());
        std::iota(indexes.begin(), indexes.end(), 0);
        grid_->setRows(std::move(indexes));
        if (current >= 0 && current < importer_.rowCount())
            grid_->selectRow(current);
    }

    int current_ = -1;
};

/// What an import grid shows for a value that a row lacks.
QString OrDashes(const QString& text);

/// "[plate] name", as the import dialogs list vehicles.
QString ImportVehicleCaption(const QString& name, const QString& plate);

} // namespace karvon
