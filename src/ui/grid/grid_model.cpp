/*
 * Presents records, below headings when there are groups, to Qt's views as a tree of nodes. The
 * nodes live in a deque, so their addresses hold while it grows and serve as the internal pointers
 * of indexes. Texts, styles and sort keys of records are asked of `source_`, while headings keep
 * their cells in the node. `reset` builds the tree anew; `update` turns a `RecordsChange` into
 * removals, insertions and moves, and falls back to `reset` when the change does not fit the tree.
 * Whatever alters a list of children must renew each `position` in it, because indexes are made
 * from that.
 */
#include "ui/grid/grid_model.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <limits>
#include <map>

namespace karvon {
namespace {

/// A number for each key that orders as the keys do. Comparing texts by the locale is slow and lists repeat theirs,
/// so only the distinct ones are compared.
std::vector<double> Ranks(const std::vector<SortKey>& keys) {
    QHash<QString, int> textRanks;
    for (const SortKey& key : keys) {
        if (const auto* text = std::get_if<QString>(&key))
            textRanks.insert(*text, 0);
    }
    QStringList texts = textRanks.keys();
    std::ranges::sort(texts, [](const QString& left, const QString& right) { return CompareText(left, right) < 0; });
    // Neighbours that compare as equal share a rank even when their characters differ, so that the
    // order given decides between them. Four sorted texts of which the second and third compare as
    // equal get 0, 1, 1, 2.
    for (int i = 0, rank = 0; i < texts.size(); ++i) {
        rank += i > 0 && CompareText(texts[i - 1], texts[i]) != 0;
        textRanks[texts[i]] = rank;
    }

    std::vector<double> ranks;
    ranks.reserve(keys.size());
    for (const SortKey& key : keys) {
        const auto* text = std::get_if<QString>(&key);
        const auto* number = std::get_if<double>(&key);
        // A key without a value gets the lowest number there is, which puts it first when
        // ascending and last when descending.
        ranks.push_back(text ? textRanks.value(*text) : number ? *number : std::numeric_limits<double>::lowest());
    }
    return ranks;
}

HeadingCell CaptionCell(const RowGroup& group, bool topLevel) {
    const int color = (topLevel ? settings::YearColor : settings::MonthColor).get();
    const bool bold = (topLevel ? settings::YearBold : settings::MonthBold).get();
    return {.text = group.caption, .style = {.text = FromStoredColor(color), .bold = bold}};
}

HeadingCell CountCell(const RowGroup& group) {
    const qsizetype count = std::ssize(group.rows);
    return {.text = "     <  " + GroupedCount(count) + ' ' + ItemWord(count) + "  >",
            .style = {.text = colors::MutedText}};
}

// Without a text colour of its own, a cell gets black on a light background and white on a dark
// one; with no background either, the empty variant leaves the choice to the theme. A set colour
// goes through `ReadableText` unless the cell brings its own light background.
QVariant TextColor(const CellStyle& style) {
    const bool onLight = style.background.isValid() && style.background.lightness() >= 128;
    if (style.text.isValid())
        return onLight ? style.text : ReadableText(style.text);
    return style.background.isValid() ? QColor(onLight ? Qt::black : Qt::white) : QVariant();
}

} // namespace

GridModel::GridModel(const GridSource& source, QObject* parent) : QAbstractItemModel(parent), source_(source) {}

void GridModel::setHeaders(std::vector<ColumnHeader> headers) {
    beginResetModel();
    headers_ = std::move(headers);
    if (sort_.column >= columnCount())
        sort_ = {};
    // Headings hold one cell for each column, so new columns need new cells. Released nodes have
    // no group and are passed over.
    for (Node& node : nodes_) {
        if (node.group)
            node.cells = headingCells(*node.group, node.parent == &root_);
    }
    endResetModel();
}

void GridModel::reset(const std::function<RowIndexes()>& replaceRecords, std::vector<RowGroup> groups) {
    beginResetModel();
    // The records are exchanged inside the reset, so that no view meets old rows with new records.
    // `groups_` is filled before the tree is built, because the headings point into it.
    const RowIndexes ungrouped = replaceRecords();
    groups_ = std::move(groups);
    root_ = {};
    // Emptied, these would keep the room of the records before, which may have been a file of millions.
    std::deque<Node>().swap(nodes_);
    std::vector<Node*>().swap(freeNodes_);
    std::vector<Node*>().swap(recordNodes_);
    reordered_ = false;
    addChildren(root_, groups_, ungrouped);
    if (sort_.column >= 0)
        sortNodes();
    endResetModel();
}

// Only a group without subgroups has its rows added; with subgroups, the records come from those.
// Each child starts with `position` and `given` both at its place in the list, and a later sort
// changes only `position`. `recordNodes_` grows to the highest record met, so a record that stands
// in no row leaves a null there.
void GridModel::addChildren(Node& parent, const std::vector<RowGroup>& groups, const RowIndexes& rows) {
    parent.children.reserve(parent.children.size() + groups.size() + rows.size());
    const auto addChild = [&]() -> Node& {
        const int position = static_cast<int>(parent.children.size());
        return *parent.children.emplace_back(&nodes_.emplace_back(Node{&parent, position, position}));
    };
    for (const RowGroup& group : groups) {
        Node& heading = addChild();
        heading.group = &group;
        heading.cells = headingCells(group, &parent == &root_);
        addChildren(heading, group.groups, group.groups.empty() ? group.rows : RowIndexes());
    }
    if (&parent == &root_ && groups.empty())
        recordNodes_.reserve(rows.size());
    for (const int row : rows) {
        Node& node = addChild();
        node.record = row;
        if (row >= std::ssize(recordNodes_))
            recordNodes_.resize(row + 1);
        recordNodes_[row] = &node;
    }
}

std::vector<HeadingCell> GridModel::headingCells(const RowGroup& group, bool topLevel) const {
    std::vector<HeadingCell> cells;
    for (int column = 0; column < columnCount(); ++column) {
        if (std::optional<HeadingCell> own = source_.headingCell(group, column))
            cells.push_back(std::move(*own));
        else
            cells.push_back(column == 0   ? CaptionCell(group, topLevel)
                            : column == 1 ? CountCell(group)
                                          : HeadingCell());
    }
    return cells;
}

void GridModel::setSort(GridSort sort) {
    sort_ = sort.column < columnCount() ? sort : GridSort();
    sortKeepingIndexes();
}

void GridModel::sortKeepingIndexes() {
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    sortNodes();
    // Sorting does not move nodes in memory, so each old index still leads to its node, whose
    // `position` now holds the new row. This keeps a selection on the same records.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after << createIndex(nodeAt(index).position, index.column(), index.constInternalPointer());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, VerticalSortHint);
}

// Headings have no key unless `headingsSorted_` is on, which leaves them in the order given. A
// group of a kind other than `Key` sorts by its number whatever the column; a `Key` group sorts by
// a numeric key of its cell, else by its caption.
SortKey GridModel::keyOf(const Node& node) const {
    if (sort_.column < 0 || (node.group && !headingsSorted_))
        return {};
    if (!node.group)
        return source_.cellKey(node.record, sort_.column);
    if (node.group->kind != RowGroup::Kind::Key)
        return SortKeyOf(node.group->number);
    const SortKey& own = node.cells[sort_.column].key;
    return std::holds_alternative<double>(own) ? own : node.group->caption;
}

// Sorts all nodes in one go instead of list by list. Handing them to their parents in that order
// leaves every list of children sorted: if x, y, z come out with x and z below one heading and y
// below another, the first gets x, z and the second y.
void GridModel::sortNodes() {
    std::vector<SortKey> keys;
    keys.reserve(nodes_.size());
    // Released nodes stay in the deque without a parent. They get a key and an entry too, so that
    // `ranks` and `entries` count alike, and are erased before the sort.
    for (const Node& node : nodes_)
        keys.push_back(node.parent ? keyOf(node) : SortKey());
    const std::vector<double> ranks = Ranks(keys);

    // Equal rows keep the order they were given in, whatever was sorted before.
    struct Entry {
        double rank;
        int given;
        Node* node;
    };
    const double direction = sort_.order == Qt::AscendingOrder ? 1 : -1;
    std::vector<Entry> entries;
    entries.reserve(nodes_.size());
    for (Node& node : nodes_) {
        entries.push_back({direction * ranks[entries.size()], node.parent ? orderOf(node) : 0, &node});
        node.children.clear();
    }
    std::erase_if(entries, [](const Entry& entry) { return !entry.node->parent; });
    std::ranges::sort(entries, {}, [](const Entry& entry) { return std::pair(entry.rank, entry.given); });

    root_.children.clear();
    for (const Entry& entry : entries) {
        entry.node->position = static_cast<int>(entry.node->parent->children.size());
        entry.node->parent->children.push_back(entry.node);
    }
}

void GridModel::setLook(const QFont& font, const QColor& stripe) {
    font_ = font;
    stripe_ = stripe;
}

void GridModel::recordChanged(int row) {
    if (const QModelIndex first = indexOfRecord(row); first.isValid())
        emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
}

// Works in three stages. First the change is checked while only the `next` of headings is written,
// so that `reset` can still take over. Then the nodes of gone records are removed, the source
// takes its new records and the headings their new groups. Last, the `Placed` nodes are put where
// they belong, headings that go are removed and changed rows are announced. The numbers in `gone`
// and the first of each pair in `renumbered` are from before the change; those in `touched` and
// `groups` are from after it.
void GridModel::update(const RecordsChange& change, const std::function<RowIndexes()>& replaceRecords,
                       std::vector<RowGroup> groups) {
    using enum Node::Fate;
    // Where each record stands afterwards: below the deepest heading that holds it, else at the top.
    const bool tree = !groups.empty() || !groups_.empty();
    std::vector<const RowGroup*> leafOf(tree ? change.count : 0, nullptr);
    bool consistent = change.count >= 0;
    const std::function<void(const std::vector<RowGroup>&)> collectLeaves = [&](const std::vector<RowGroup>& list) {
        for (const RowGroup& group : list) {
            if (!group.groups.empty()) {
                collectLeaves(group.groups);
                continue;
            }
            for (const int row : group.rows) {
                consistent = consistent && row >= 0 && row < change.count && !leafOf[row];
                if (consistent)
                    leafOf[row] = &group;
            }
        }
    };
    // `leafOf` and `next` point into `groups`. They stay good when it is moved to `groups_`, as
    // moving the vector hands over its elements where they are.
    collectLeaves(groups);
    consistent = consistent && matchHeadings(root_, groups);

    // The nodes of the records afterwards, as far as they stay.
    std::vector<Node*> byRecord = recordNodes_;
    std::vector<Node*> gone;
    for (const int row : change.gone) {
        consistent = consistent && row >= 0 && row < std::ssize(byRecord) && byRecord[row];
        if (consistent)
            gone.push_back(std::exchange(byRecord[row], nullptr));
    }
    std::vector<std::pair<Node*, int>> renumbered;
    // All renumbered nodes are taken out before any is put back, so that chains do not collide:
    // with 3 to 4 and 4 to 5, the node of 4 has left its place before that of 3 arrives.
    for (const auto& [before, after] : change.renumbered) {
        consistent = consistent && before >= 0 && before < std::ssize(byRecord) && byRecord[before] && after >= 0;
        if (consistent)
            renumbered.emplace_back(std::exchange(byRecord[before], nullptr), after);
    }
    // A node still standing at or beyond the new count was neither gone nor renumbered, so the
    // change does not add up.
    for (int row = change.count; consistent && row < std::ssize(byRecord); ++row)
        consistent = !byRecord[row];
    byRecord.resize(change.count);
    for (const auto& [node, after] : renumbered) {
        consistent = consistent && after < change.count && !byRecord[after];
        if (consistent)
            byRecord[after] = node;
    }
    // 1 for a touched record.
    std::vector<char> touched(change.count, 0);
    for (const int row : change.touched) {
        consistent = consistent && row >= 0 && row < change.count && !touched[row];
        if (consistent)
            touched[row] = 1;
    }
    // Every record afterwards is one that stays or a new one, and those left alone stay below their heading.
    for (int row = 0; consistent && row < change.count; ++row) {
        if (const Node* node = byRecord[row]; !node) {
            consistent = touched[row];
        } else if (tree && !touched[row]) {
            const Node& parent = *node->parent;
            // A heading that goes has no `next`, so a record left alone below one fails here.
            consistent = &parent == &root_ ? !leafOf[row] : parent.next && parent.next == leafOf[row];
        }
    }
    if (!consistent)
        return reset(replaceRecords, std::move(groups));

    std::vector<Node*> marked;
    // Stops at the first dirty heading, as those above it are marked already; so each heading
    // enters `marked` once.
    const auto markUp = [&](Node* node) {
        for (; node && node != &root_ && !node->dirty; node = node->parent) {
            node->dirty = true;
            marked.push_back(node);
        }
    };
    // Marked before the removal, which clears the parent of each node.
    for (Node* node : gone)
        markUp(node->parent);
    // Done while the source still has the old records: a view may ask for data as rows go, and the
    // nodes that are left still carry their old numbers.
    removeNodes(std::move(gone));

    replaceRecords();
    reordered_ = true;
    for (const auto& [node, after] : renumbered)
        node->record = after;
    for (const int row : change.touched) {
        if (Node* node = byRecord[row]) {
            node->fate = Placed;
            marked.push_back(node);
            markUp(node->parent);
        }
    }
    // Kept until the end: headings that go still point to their groups.
    const std::vector<RowGroup> before = std::exchange(groups_, std::move(groups));

    // The headings that were there take their new groups; the others go, with the headings below them.
    QHash<const RowGroup*, Node*> nodeOf;
    std::vector<Node*> goneHeadings;
    const std::function<void(Node&)> dropHeadings = [&](Node& parent) {
        if (!holdsHeadings(parent))
            return;
        for (Node* child : parent.children) {
            child->fate = Goes;
            dropHeadings(*child);
        }
    };
    const std::function<void(Node&)> keepHeadings = [&](Node& parent) {
        if (!holdsHeadings(parent))
            return;
        for (Node* child : parent.children) {
            if (child->next) {
                nodeOf.insert(child->next, child);
                keepHeadings(*child);
            } else {
                // Only the topmost heading that goes is listed, since `release` takes those below
                // it along.
                goneHeadings.push_back(child);
                child->fate = Goes;
                dropHeadings(*child);
            }
        }
    };
    keepHeadings(root_);
    QHash<Node*, std::vector<Node*>> incoming;
    std::vector<Node*> order{&root_};
    const std::function<void(Node&, const std::vector<RowGroup>&)> addHeadings =
        [&](Node& parent, const std::vector<RowGroup>& list) {
            for (int index = 0; index < std::ssize(list); ++index) {
                const RowGroup& group = list[index];
                Node* node = nodeOf.value(&group);
                if (!node) {
                    node = &newNode(&parent);
                    node->fate = Placed;
                    incoming[&parent].push_back(node);
                    nodeOf.insert(&group, node);
                    markUp(node);
                }
                node->group = &group;
                node->next = nullptr;
                node->given = index;
                order.push_back(node);
                addHeadings(*node, group.groups);
            }
        };
    addHeadings(root_, groups_);

    // A touched record that stays is placed again even below the same heading, because its key may
    // have changed. Its old parent was marked above and its new one is marked here, so both get
    // fresh cells.
    for (const int row : change.touched) {
        Node* parent = tree && leafOf[row] ? nodeOf.value(leafOf[row]) : &root_;
        Node* node = byRecord[row];
        if (!node) {
            node = &newNode(parent);
            node->record = row;
            node->fate = Placed;
            marked.push_back(node);
            byRecord[row] = node;
        }
        incoming[parent].push_back(node);
        markUp(parent);
    }
    recordNodes_ = std::move(byRecord);
    // Made before anything is placed, since a heading may sort by the key in its cell.
    for (Node* node : marked) {
        if (node->group && node->fate != Goes)
            node->cells = headingCells(*node->group, node->parent == &root_);
    }

    // From the top down, so that a new heading stands before its records come.
    for (Node* parent : order) {
        if (const auto found = incoming.constFind(parent); found != incoming.cend())
            place(*parent, found.value());
    }
    // These hold no records by now: the gone ones were removed, the touched ones have moved out,
    // and any other would have led to `reset`.
    removeNodes(std::move(goneHeadings));

    for (Node* node : marked) {
        // A marked heading that was released just now has lost its parent and has no row to
        // announce.
        if (node->parent && (node->dirty || node->record >= 0)) {
            const QModelIndex first = indexOf(*node);
            emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
        }
        node->fate = Stays;
        node->dirty = false;
    }
    // A heading may have moved in the order given, or changed the sum that it is sorted by.
    if (!std::ranges::all_of(order, [this](const Node* parent) { return headingsInOrder(*parent); }))
        sortKeepingIndexes();
}

// Pairs each heading with the new group of the same kind, number and caption below the same parent
// and leaves it in `next`, or null when the heading goes. Two such groups alike would make the
// pairing ambiguous, so the answer is false and `update` resets. Below a heading that goes an
// empty list is matched, which clears `next` all the way down.
bool GridModel::matchHeadings(Node& parent, const std::vector<RowGroup>& groups) {
    using Key = std::tuple<int, int, QString>;
    const auto identity = [](const RowGroup& group) {
        return Key(static_cast<int>(group.kind), group.number, group.caption);
    };
    std::map<Key, const RowGroup*> byKey;
    for (const RowGroup& group : groups) {
        if (!byKey.emplace(identity(group), &group).second)
            return false;
    }
    if (!holdsHeadings(parent))
        return true;
    for (Node* child : parent.children) {
        const auto found = byKey.find(identity(*child->group));
        child->next = found == byKey.end() ? nullptr : found->second;
        static const std::vector<RowGroup> none;
        if (!matchHeadings(*child, child->next ? child->next->groups : none))
            return false;
    }
    return true;
}

GridModel::Node& GridModel::newNode(Node* parent) {
    Node* node = nullptr;
    if (freeNodes_.empty()) {
        node = &nodes_.emplace_back();
    } else {
        node = freeNodes_.back();
        freeNodes_.pop_back();
    }
    node->parent = parent;
    node->position = -1; // Until it is put among its siblings.
    return *node;
}

// Empties the node and those below it but leaves them in the deque, as erasing from its middle
// would invalidate the addresses of the others. A node without a parent counts as free, which
// `sortNodes` relies on.
void GridModel::release(Node& node) {
    for (Node* child : node.children)
        release(*child);
    node = {};
    freeNodes_.push_back(&node);
}

void GridModel::removeNodes(std::vector<Node*> nodes) {
    // The last first, in runs of neighbours, so that the positions still to come hold.
    const auto place = [](const Node* node) {
        return std::pair(reinterpret_cast<quintptr>(node->parent), node->position);
    };
    std::ranges::sort(nodes, std::greater(), place);
    // Positions 7, 6 and 3 below one parent make two runs: rows 6 to 7 go at once, then row 3,
    // which the first removal did not shift.
    for (size_t first = 0, last = 0; first < nodes.size(); first = ++last) {
        while (last + 1 < nodes.size() && nodes[last + 1]->parent == nodes[first]->parent &&
               nodes[last + 1]->position + 1 == nodes[last]->position)
            ++last;
        Node& parent = *nodes[first]->parent;
        const int from = nodes[last]->position;
        beginRemoveRows(indexOf(parent), from, nodes[first]->position);
        parent.children.erase(parent.children.begin() + from, parent.children.begin() + nodes[first]->position + 1);
        for (int index = from; index < std::ssize(parent.children); ++index)
            parent.children[index]->position = index;
        endRemoveRows();
        for (size_t index = first; index <= last; ++index)
            release(*nodes[index]);
    }
}

/// Equal keys keep the order given, whichever way the rows are sorted.
bool GridModel::precedes(const Node& left, const Node& right) const {
    const SortKey leftKey = keyOf(left);
    const SortKey rightKey = keyOf(right);
    int order = 0;
    // A key without a value comes before a number and a number before a text, after the order of
    // the types in `SortKey`.
    if (leftKey.index() != rightKey.index())
        order = leftKey.index() < rightKey.index() ? -1 : 1;
    else if (const auto* text = std::get_if<QString>(&leftKey))
        order = CompareText(*text, std::get<QString>(rightKey));
    else if (const auto* number = std::get_if<double>(&leftKey))
        order = *number < std::get<double>(rightKey) ? -1 : *number > std::get<double>(rightKey) ? 1 : 0;
    if (sort_.order == Qt::DescendingOrder)
        order = -order;
    return order != 0 ? order < 0 : orderOf(left) < orderOf(right);
}

// After an `update`, `given` no longer tells the order of records, as new ones never got it and
// others may have been renumbered, so the source is asked. Headings keep theirs, which `update`
// renews.
int GridModel::orderOf(const Node& node) const {
    return reordered_ && node.record >= 0 ? source_.recordOrder(node.record) : node.given;
}

bool GridModel::headingsInOrder(const Node& parent) const {
    for (size_t index = 1; holdsHeadings(parent) && index < parent.children.size(); ++index) {
        if (precedes(*parent.children[index], *parent.children[index - 1]))
            return false;
    }
    return true;
}

/// Puts each incoming node before the first staying child that follows it, so that only the incoming ones move.
void GridModel::place(Node& parent, const std::vector<Node*>& incoming) {
    std::vector<Node*>& children = parent.children;
    const auto less = [this](const Node* left, const Node* right) { return precedes(*left, *right); };
    std::vector<Node*> sorted = incoming;
    std::ranges::sort(sorted, less);
    // The staying children are in order; the few others are stepped over.
    const auto nextStaying = [&](int index) {
        while (index < std::ssize(children) && children[index]->fate != Node::Fate::Stays)
            ++index;
        return index;
    };
    // Halves the range although some children are out of place: the probe is the first staying
    // child from the middle on, and without one the search goes left. Take A, X, C, where X does
    // not stay, and a node that belongs between A and C. Middle 1 probes C, so `high` becomes 1;
    // middle 0 probes A, so `low` becomes 1; the next staying child from there is C, at 2.
    const auto placeOf = [&](const Node* node) {
        int low = 0;
        int high = static_cast<int>(children.size());
        while (low < high) {
            const int middle = (low + high) / 2;
            const int probe = nextStaying(middle);
            if (probe == std::ssize(children) || precedes(*node, *children[probe]))
                high = middle;
            else
                low = probe + 1;
        }
        return nextStaying(low);
    };

    const QModelIndex into = indexOf(parent);
    const auto renumber = [](Node& node, int from) {
        for (int index = from; index < std::ssize(node.children); ++index)
            node.children[index]->position = index;
    };
    // Each node goes right before the staying child that follows it, so nodes bound for the same
    // gap line up in sorted order. They remain `Placed` until `update` ends, so that none serves
    // as a mark for the others.
    for (size_t first = 0; first < sorted.size(); ++first) {
        Node* node = sorted[first];
        const int target = placeOf(node);
        if (node->position < 0) {
            // New ones that go to the same place come in at once, as an import brings them.
            size_t last = first;
            while (last + 1 < sorted.size() && sorted[last + 1]->position < 0 && placeOf(sorted[last + 1]) == target)
                ++last;
            beginInsertRows(into, target, target + static_cast<int>(last - first));
            for (size_t index = first; index <= last; ++index)
                sorted[index]->parent = &parent;
            parent.children.insert(parent.children.begin() + target, sorted.begin() + first, sorted.begin() + last + 1);
            renumber(parent, target);
            endInsertRows();
            first = last;
        } else if (node->parent == &parent) {
            const int from = node->position;
            // It stands right before its successor already. Qt does not allow a move to the place
            // directly behind the row itself, so none may begin here.
            if (from + 1 == target)
                continue;
            beginMoveRows(into, from, from, into, target);
            parent.children.erase(parent.children.begin() + from);
            // Qt counts the target before the row is taken out. From 1 to target 4, the rows
            // behind close up by one, so the node goes in at 3.
            const int to = from < target ? target - 1 : target;
            parent.children.insert(parent.children.begin() + to, node);
            renumber(parent, std::min(from, to));
            endMoveRows();
        } else {
            Node& source = *node->parent;
            const int from = node->position;
            beginMoveRows(indexOf(source), from, from, into, target);
            source.children.erase(source.children.begin() + from);
            // Both lists are renumbered before `endMoveRows`, after which views ask for rows and
            // parents that are made from `position`.
            renumber(source, from);
            node->parent = &parent;
            parent.children.insert(parent.children.begin() + target, node);
            renumber(parent, target);
            endMoveRows();
        }
    }
}

// An invalid index stands for the root, as is usual in Qt; a valid one carries the address of its
// node.
const GridModel::Node& GridModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? *static_cast<const Node*>(index.constInternalPointer()) : root_;
}

int GridModel::recordAt(const QModelIndex& index) const {
    return nodeAt(index).record;
}

const RowGroup* GridModel::groupAt(const QModelIndex& index) const {
    return nodeAt(index).group;
}

QModelIndex GridModel::indexOfRecord(int row) const {
    const Node* node = row >= 0 && row < std::ssize(recordNodes_) ? recordNodes_[row] : nullptr;
    return node ? createIndex(node->position, 0, node) : QModelIndex();
}

QModelIndex GridModel::indexOf(const Node& node) const {
    return &node == &root_ ? QModelIndex() : createIndex(node.position, 0, &node);
}

// Lists the rows from top to bottom, each heading right before what is below it, with the top
// level as 0.
Outline GridModel::outline() const {
    Outline outline;
    outline.reserve(nodes_.size());
    appendOutline(root_, 0, outline);
    return outline;
}

void GridModel::appendOutline(const Node& parent, int level, Outline& outline) const {
    for (const Node* node : parent.children) {
        outline.push_back({level, node->group, node->record});
        appendOutline(*node, level + 1, outline);
    }
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const {
    const std::vector<Node*>& children = nodeAt(parent).children;
    if (row < 0 || row >= std::ssize(children) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, children[row]);
}

QModelIndex GridModel::parent(const QModelIndex& child) const {
    const Node* parent = nodeAt(child).parent;
    return parent && parent != &root_ ? createIndex(parent->position, 0, parent) : QModelIndex();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Only the first column has children, as Qt's tree views expect. The invalid index of the root
    // has column -1 and passes.
    return parent.column() > 0 ? 0 : static_cast<int>(nodeAt(parent).children.size());
}

int GridModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(headers_.size());
}

// Odd positions, counted from 0 among siblings, get the stripe, so the pattern starts anew below
// each heading. A background of the cell's own wins.
CellStyle GridModel::styleOf(const Node& node, int column) const {
    CellStyle style = node.group ? node.cells[column].style : source_.cellStyle(node.record, column);
    if (!style.background.isValid() && node.position % 2 == 1)
        style.background = stripe_;
    return style;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Node& node = nodeAt(index);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        QString text = node.group ? node.cells[column].text : source_.cellText(node.record, column);
        // The pair goes first, else its carriage return would be left in the text beside the
        // space.
        return text.replace("\r\n", " ").replace('\n', ' ');
    }
    case Qt::ToolTipRole:
        return node.group ? QString() : HintText(source_.rowHint(node.record));
    case Qt::TextAlignmentRole:
        return (headers_[column].alignment | Qt::AlignVCenter).toInt();
    case Qt::ForegroundRole:
        return TextColor(styleOf(node, column));
    case Qt::BackgroundRole: {
        const QColor background = styleOf(node, column).background;
        return background.isValid() ? background : QVariant();
    }
    case Qt::DecorationRole: {
        const CellStyle style = styleOf(node, column);
        if (style.icon.isNull())
            return {};
        const bool onLight = style.background.isValid() && style.background.lightness() >= 128;
        return onLight ? OnLightBackground(style.icon, TextColor(style).value<QColor>()) : style.icon;
    }
    case Qt::CheckStateRole: {
        const std::optional<bool> checked = styleOf(node, column).checked;
        return checked ? QVariant(*checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    }
    case Qt::FontRole: {
        const CellStyle style = styleOf(node, column);
        QFont font = font_;
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setStrikeOut(style.struckOut);
        return font;
    }
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Only a cell that has a check state shows a box, so the flag can be given to every cell, but not to the root.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index) | Qt::ItemIsUserCheckable;
}

// Stores nothing: `checkToggled` passes the wish on, and the box changes only when the source
// gives another `checked` for the cell. Headings have no record and are refused.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || recordAt(index) < 0)
        return false;
    emit checkToggled(recordAt(index), value.toInt() == Qt::Checked);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation, int role) const {
    if (section < 0 || section >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return (headers_[section].alignment | Qt::AlignVCenter).toInt();
    return role == Qt::DisplayRole ? headers_[section].title : QVariant();
}

} // namespace karvon
