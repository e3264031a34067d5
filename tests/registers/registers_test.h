/*
 * Lets the register tests read a grid column, select a row by its text and press a key, with
 * controls found by object name; the two that act call Settle() before returning.
 */
#pragma once

#include "registers/ui/register_windows.h"
#include "support/database_test.h"
#include "support/widgets.h"
#include "ui/grid/grid_view.h"

#include <QTest>

namespace karvon::test {

inline QStringList Listed(const QDialog& window, const QString& list, int column = 0) {
    return ColumnTexts(Find<GridView>(window, list), column);
}

/// Selects the row that shows this text.
inline void SelectRow(const QDialog& window, const QString& list, const QString& text, int column = 0) {
    const int row = static_cast<int>(Listed(window, list, column).indexOf(text));
    // On failure this leaves only the helper; the calling test carries on.
    ASSERT_GE(row, 0) << list << " has no row " << text;
    auto& grid = Find<GridView>(window, list);
    grid.setCurrentIndex(grid.model()->index(row, column));
    Settle();
}

inline void Press(const QDialog& window, const QString& control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    Find(window, control).setFocus();
    QTest::keyClick(&Find(window, control), key, modifiers);
    Settle();
}

} // namespace karvon::test
