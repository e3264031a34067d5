#pragma once

#include "report/row_groups.h"
#include "ui/grid/grid_cell.h"

#include <QAbstractItemModel>
#include <QFont>

#include <deque>

namespace karvon {

/// The records of a grid, as its model sees them.
class GridSource {
public:
    virtual ~GridSource() = default;

    virtual QString cellText(int row, int column) const = 0;
    virtual SortKey cellKey(int row, int column) const = 0;
    virtual CellStyle cellStyle(int row, int column) const = 0;
    virtual QString rowHint(int row) const = 0;
    virtual std::optional<HeadingCell> headingCell(const RowGroup& group, int column) const = 0;
    /// The place of a record in the order given, once an update has changed the records.
    virtual int recordOrder(int row) const { return row; }
};

/// How the records of a grid change, for `GridModel::update`: records keep their numbers unless they go or are
/// renumbered, and new ones take the numbers that are free.
struct RecordsChange {
    RowIndexes gone;                             ///< Records that go.
    std::vector<std::pair<int, int>> renumbered; ///< Records that stay under another number: before, after.
    RowIndexes touched;                          ///< Records afterwards that are new or changed.
    int count = 0;                               ///< Records afterwards.
};

struct GridSort {
    int column = -1; ///< None when below 0: the rows keep the order they were given in.
    Qt::SortOrder order = Qt::AscendingOrder;

    bool operator==(const GridSort&) const = default;
};

/// The one item model behind every list and tree: headings and record positions, their order and their look.
class GridModel : public QAbstractItemModel {
    Q_OBJECT

public:
    GridModel(const GridSource& source, QObject* parent);

    const std::vector<ColumnHeader>& headers() const { return headers_; }
    void setHeaders(std::vector<ColumnHeader> headers);

    /// `replaceRecords` swaps the source's records and returns the positions of those outside all groups.
    void reset(const std::function<RowIndexes()>& replaceRecords, std::vector<RowGroup> groups);

    /// Takes up a change of some records as row removals, insertions, moves and changes, so that views keep their
    /// current and selected records and their expanded headings. Records that are not touched keep their order
    /// (`GridSource::recordOrder`) and stay below a heading of the same kind, number and caption; each heading's
    /// records are in the order given. Where the change breaks that, it resets.
    void update(const RecordsChange& change, const std::function<RowIndexes()>& replaceRecords,
                std::vector<RowGroup> groups);

    GridSort currentSort() const { return sort_; }
    void setSort(GridSort sort);
    void setHeadingsSorted(bool sorted) { headingsSorted_ = sorted; }

    void setLook(const QFont& font, const QColor& stripe);

    /// Repaints after a record was changed in place.
    void recordChanged(int row);

    /// -1 for a heading or no index.
    int recordAt(const QModelIndex& index) const;
    const RowGroup* groupAt(const QModelIndex& index) const;
    QModelIndex indexOfRecord(int row) const;
    Outline outline() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void checkToggled(int row, bool checked);

private:
    struct Node {
        /// Where an update takes a node: a record or heading that stays as it is, or one that is placed anew.
        enum class Fate : quint8 { Stays, Placed, Goes };

        // A list of millions has a node for each record: the small members stand together.
        Node* parent = nullptr;
        int given = 0;    ///< Position among its siblings as given,
        int position = 0; ///< and as sorted.
        int record = -1;
        Fate fate = Fate::Stays;
        bool dirty = false; ///< Its heading cells are to be worked out again.
        const RowGroup* group = nullptr;
        std::vector<Node*> children;
        std::vector<HeadingCell> cells;
        const RowGroup* next = nullptr; ///< The group that the heading becomes after an update.
    };

    const Node& nodeAt(const QModelIndex& index) const;
    /// A node holds headings or records, never both.
    static bool holdsHeadings(const Node& node) { return !node.children.empty() && node.children.front()->group; }
    QModelIndex indexOf(const Node& node) const;
    Node& newNode(Node* parent);
    bool matchHeadings(Node& parent, const std::vector<RowGroup>& groups);
    bool precedes(const Node& left, const Node& right) const;
    int orderOf(const Node& node) const;
    void place(Node& parent, const std::vector<Node*>& incoming);
    void removeNodes(std::vector<Node*> nodes);
    void release(Node& node);
    bool headingsInOrder(const Node& parent) const;
    void sortKeepingIndexes();
    void addChildren(Node& parent, const std::vector<RowGroup>& groups, const RowIndexes& rows);
    std::vector<HeadingCell> headingCells(const RowGroup& group, bool topLevel) const;
    SortKey keyOf(const Node& node) const;
    void sortNodes();
    CellStyle styleOf(const Node& node, int column) const;
    void appendOutline(const Node& parent, int level, Outline& outline) const;

    const GridSource& source_;
    std::vector<ColumnHeader> headers_;
    std::vector<RowGroup> groups_;
    Node root_;
    std::deque<Node> nodes_;
    std::vector<Node*> freeNodes_;
    std::vector<Node*> recordNodes_; ///< By record.
    GridSort sort_;
    bool headingsSorted_ = true;
    bool reordered_ = false; ///< Records take their order from the source since an update.
    QFont font_;
    QColor stripe_;
};

} // namespace karvon
