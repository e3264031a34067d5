#pragma once

#include <QColor>
#include <QDateTime>
#include <QIcon>

#include <optional>
#include <variant>

namespace karvon {

/// What a cell is sorted by. Cells without a value come first.
using SortKey = std::variant<std::monostate, double, QString>;

template <typename T>
SortKey SortKeyOf(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return static_cast<double>(value);
    else if constexpr (std::is_same_v<T, QDate>)
        return value.isValid() ? SortKeyOf(value.toJulianDay()) : SortKey();
    else if constexpr (std::is_same_v<T, QDateTime>)
        return value.isValid() ? SortKeyOf(value.toMSecsSinceEpoch()) : SortKey();
    else if constexpr (requires { value.has_value(); })
        return value ? SortKeyOf(*value) : SortKey();
    else
        return QString(value);
}

/// Choose colours for a light theme; the grid keeps them readable under a dark one. Invalid colours are the theme's.
struct CellStyle {
    QColor text;
    QColor background;
    bool bold = false;
    bool italic = false;
    bool struckOut = false;
    QIcon icon;
    std::optional<bool> checked; ///< With a value, the cell has a check box; see `GridView::checkToggled`.
};

/// A cell of a heading row.
struct HeadingCell {
    QString text;
    SortKey key; ///< When it is a number, headings by key sort by it instead of by their caption.
    CellStyle style;
};

struct ColumnHeader {
    QString title;
    int width = 100; ///< For the standard font; it grows with the font and always fits the title.
    Qt::Alignment alignment = Qt::AlignLeft;
    std::optional<bool> forcedVisibility; ///< Wins over the saved layout.
    bool stretches = false;               ///< Takes the width that the others leave.
};

} // namespace karvon
