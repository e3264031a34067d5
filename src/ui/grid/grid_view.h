#pragma once

#include "ui/grid/grid_model.h"

#include <QPointer>
#include <QTreeView>

namespace karvon {

/// All of a record grid that does not depend on the type of its records. Use it through `RecordGrid`.
class GridView : public QTreeView, protected GridSource {
    Q_OBJECT

public:
    GridView();

    bool isEmpty() const { return model_->rowCount() == 0; }

    /// Headings and records in the order shown, collapsed or not. Valid until the rows change.
    Outline outline() const { return model_->outline(); }

    const RowGroup* currentGroup() const;

    /// The user sorts by a click on a header. The order outlives a change of the rows.
    GridSort currentSort() const { return model_->currentSort(); }
    void setSort(GridSort sort);
    void setSortable(bool sortable);
    void setHeadingsSorted(bool sorted) { model_->setHeadingsSorted(sorted); }

    /// While nothing is selected, selects the first record, so that Enter takes the one that looks chosen.
    void selectFirstRecord();

    void setMultiSelect(bool multi);
    void expandFirstGroup();

    /// Order, widths and visibility of the columns in a settings section. A layout saved for another number of
    /// columns is ignored.
    void restoreLayout(const QString& section);
    void saveLayout(const QString& section) const;

    /// Brings the columns back to their declared order, widths and visibility.
    void resetLayout();

    /// Held by a delete command: when a change of the rows takes the chosen records away and leaves no record chosen,
    /// the record that comes to stand in the first one's place is chosen, or the last one when they were the last.
    /// Delete, Delete then removes one record after another, and the keys go on from where the user was.
    class ChoiceAfterRemoval {
    public:
        explicit ChoiceAfterRemoval(GridView& grid);
        ~ChoiceAfterRemoval();
        ChoiceAfterRemoval(const ChoiceAfterRemoval&) = delete;
        ChoiceAfterRemoval& operator=(const ChoiceAfterRemoval&) = delete;

    private:
        QPointer<GridView> grid_;
    };

    /// Gives the grid a pop-up menu, filled anew for each use.
    void setMenuBuilder(std::function<void(QMenu&)> build) { buildMenu_ = std::move(build); }

    /// Fills a menu as a right click does.
    void fillMenu(QMenu& menu) const;

signals:
    /// A double click or Enter on a record. Enter goes to the dialog instead while nothing is connected.
    void recordActivated();
    void deletePressed();
    /// The current line or the selection changed.
    void currentRecordChanged();
    void sortedByUser();
    /// The user toggled the check box of a record, by a click or with Space. The owner changes the record.
    void checkToggled(int row, bool checked);

protected:
    GridModel& gridModel() const { return *model_; }

    /// Keeps the present layout when the number of columns stays the same.
    void setHeaders(std::vector<ColumnHeader> headers);
    void resetRows(const std::function<RowIndexes()>& replaceRecords, std::vector<RowGroup> groups);
    void updateRows(const RecordsChange& change, const std::function<RowIndexes()>& replaceRecords,
                    std::vector<RowGroup> groups);

    int currentRow() const;
    /// The chosen records in the order shown. It walks every row: to decide on a command, ask `someSelectedRows`.
    RowIndexes selectedRows() const;
    /// Up to `most` of the chosen records, in no particular order: enough to tell whether none, one or several are
    /// chosen, at a cost that follows the choice rather than the rows.
    RowIndexes someSelectedRows(std::size_t most) const;
    void selectRow(int row);

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ColumnLayout {
        int position;
        int width;
        bool visible;
    };

    std::vector<ColumnLayout> columnLayout() const;
    void applyLayout(const std::vector<ColumnLayout>& layout);
    void stretchColumn();
    void applyListSettings();
    void sortByClick(int column);
    void showColumnMenu(const QPoint& position);

    void chooseAfterRemoval();

    /// Where the first chosen record stood among the records, and how many there were, while a delete runs.
    struct RemovalPlace {
        int place;
        int records;
    };

    GridModel* model_;
    std::function<void(QMenu&)> buildMenu_;
    std::optional<RemovalPlace> removal_;
    /// A hidden section reports no width, yet its width has to be saved.
    std::vector<int> widths_;
};

} // namespace karvon
