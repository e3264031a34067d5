#include "ui/grid/grid_model.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <limits>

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
    for (int i = 0, rank = 0; i < texts.size(); ++i) {
        rank += i > 0 && CompareText(texts[i - 1], texts[i]) != 0;
        textRanks[texts[i]] = rank;
    }

    std::vector<double> ranks;
    ranks.reserve(keys.size());
    for (const SortKey& key : keys) {
        const auto* text = std::get_if<QString>(&key);
        const auto* number = std::get_if<double>(&key);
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
    return {.text = "     <  " + FormatNumber(static_cast<double>(count)) + ' ' + ItemWord(count) + "  >",
            .style = {.text = colors::MutedText}};
}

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
    for (Node& node : nodes_) {
        if (node.group)
            node.cells = headingCells(*node.group, node.parent == &root_);
    }
    endResetModel();
}

void GridModel::reset(const std::function<RowIndexes()>& replaceRecords, std::vector<RowGroup> groups) {
    beginResetModel();
    const RowIndexes ungrouped = replaceRecords();
    groups_ = std::move(groups);
    root_ = {};
    nodes_.clear();
    addChildren(root_, groups_, ungrouped);
    if (sort_.column >= 0)
        sortNodes();
    endResetModel();
}

void GridModel::addChildren(Node& parent, const std::vector<RowGroup>& groups, const RowIndexes& rows) {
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
    for (const int row : rows)
        addChild().record = row;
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
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    sort_ = sort.column < columnCount() ? sort : GridSort();
    sortNodes();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after << createIndex(nodeAt(index).position, index.column(), index.constInternalPointer());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, VerticalSortHint);
}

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

void GridModel::sortNodes() {
    std::vector<SortKey> keys;
    keys.reserve(nodes_.size());
    for (const Node& node : nodes_)
        keys.push_back(keyOf(node));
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
        entries.push_back({direction * ranks[entries.size()], node.given, &node});
        node.children.clear();
    }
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
    const auto node = std::ranges::find(nodes_, row, &Node::record);
    return row < 0 || node == nodes_.end() ? QModelIndex() : createIndex(node->position, 0, &*node);
}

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
    return parent.column() > 0 ? 0 : static_cast<int>(nodeAt(parent).children.size());
}

int GridModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(headers_.size());
}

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
