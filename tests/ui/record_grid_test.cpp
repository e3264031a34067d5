/*
 * Works a shown grid with mouse clicks and key presses and reads back its texts, chosen records,
 * pixels and memory. The fixture's grid starts empty, so a test first hands it records, either as
 * a plain list or with headings by year and month. Columns are addressed by their number in
 * `ItemColumns`, wherever the header shows them. The layout test carries settings from one grid to
 * the next under a name, and the last test compares the heap before, during and after a large
 * load.
 */
#include "foundation/common/formats.h"
#include "support/app_test.h"
#include "support/heap.h"
#include "support/widgets.h"
#include "ui/grid/record_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>

#include <numeric>

#include <set>

namespace karvon {
namespace {

using test::ColumnTexts;
using testing::ElementsAre;

struct Item {
    QString name;
    QDate date;
    double amount;
};

// A column switched off by `withAmount` still counts as column 2, so saved layouts and column
// numbers fit both forms.
Columns<Item> ItemColumns(bool withAmount = true) {
    return {{"Name", 100, &Item::name},
            {"Date", 100, &Item::date},
            Column<Item>("Amount", 100, &Item::amount).visibleIf(withAmount)};
}

class Grid : public test::AppTest {
protected:
    Grid() {
        grid_.resize(600, 300);
        test::Show(grid_);
    }

    void clickHeader(int column) {
        // Twenty pixels in from the section's left edge, clear of the border, where a press would
        // take hold of the column's width.
        const QPoint position(grid_.header()->sectionViewportPosition(column) + 20, 5);
        QTest::mouseClick(grid_.header()->viewport(), Qt::LeftButton, {}, position);
    }

    const std::vector<Item> items_{
        {"chata", {2026, 2, 1}, 950}, {"Hora", {2026, 1, 31}, 12000}, {"čaj", {2025, 12, 1}, 950}};
    RecordGrid<Item> grid_{ItemColumns()};
};

TEST_F(Grid, SortsValuesAndKeepsTheFocusedRecord) {
    grid_.setRows(items_);
    grid_.select(&Item::name, "Hora");

    // Czech order: "č" comes before "h", and "ch" is a letter of its own after "h", whatever the
    // case.
    clickHeader(0);
    EXPECT_THAT(ColumnTexts(grid_, 0), ElementsAre("čaj", "Hora", "chata"));
    // "chata" and "čaj" tie at 950 and fall back to the order in which they were given, not to
    // that of the name sort before.
    clickHeader(2);
    EXPECT_THAT(ColumnTexts(grid_, 0), ElementsAre("chata", "čaj", "Hora"));
    // The second click turns the amounts round, but the tie keeps its given order: "chata" still
    // comes before "čaj".
    clickHeader(2);
    EXPECT_THAT(ColumnTexts(grid_, 0), ElementsAre("Hora", "chata", "čaj"));
    EXPECT_EQ(grid_.current()->name, "Hora");

    // New rows keep the sort, so "Hora" with 12000 stays first, but the choice is dropped even
    // though the same records return.
    grid_.setRows(items_);
    EXPECT_EQ(grid_.shownRows().front().name, "Hora");
    EXPECT_EQ(grid_.current(), nullptr);
}

// The choice taken back with Ctrl and a click leaves the focus marking the row. A key that would move the focus no
// further, such as End on the last row, chooses that row, as any other key chooses the row it lands on.
TEST_F(Grid, AKeyThatKeepsTheFocusWhereItIsChoosesItsRow) {
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Tells which edge the press starts from: the last row, "čaj", or the first, "chata".
        bool onLast;
    };
    const Press presses[] = {
        {Qt::Key_End, {}, true},
        {Qt::Key_End, Qt::ControlModifier, true},
        {Qt::Key_PageDown, {}, true},
        {Qt::Key_Down, Qt::ControlModifier, true},
        {Qt::Key_Home, {}, false},
        {Qt::Key_Home, Qt::ControlModifier, false},
        {Qt::Key_PageUp, {}, false},
        {Qt::Key_Up, {}, false},
        {Qt::Key_Up, Qt::ControlModifier, false},
    };
    grid_.setRows(items_);
    for (const bool multi : {false, true}) {
        grid_.setMultiSelect(multi);
        for (const Press& press : presses) {
            const QString edge = press.onLast ? "čaj" : "chata";
            const QPoint cell = grid_.visualRect(grid_.model()->index(press.onLast ? 2 : 0, 1)).center();
            grid_.setFocus();
            // The plain click chooses the row and the one with Ctrl takes the choice back, so the
            // key starts with a focus but no chosen record.
            QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseClick(grid_.viewport(), Qt::LeftButton, Qt::ControlModifier, cell);
            ASSERT_EQ(grid_.current(), nullptr);
            QTest::keyClick(&grid_, press.key, press.modifiers);
            const Item* chosen = grid_.current();
            EXPECT_TRUE(chosen && chosen->name == edge)
                << QKeySequence(press.key | press.modifiers).toString().toStdString() << (multi ? ", several" : "")
                << " chose " << (chosen ? chosen->name.toStdString() : "nothing") << " for " << edge.toStdString();
            // Also with several rows allowed, the key must choose one row and not extend a range.
            EXPECT_EQ(grid_.selectedRows().size(), chosen ? 1u : 0u);
        }
    }
}

TEST_F(Grid, AHeadingReadsWholeOverTheEmptyCellsAfterIt) {
    // A group row's count and distance are far wider than the date column that holds them.
    const auto count = [](const RowGroup&, const std::vector<Item>&) {
        return HeadingCell{.text = "< 20 000 items / 1 234 567 km >"};
    };
    const auto empty = [](const RowGroup&, const std::vector<Item>&) { return HeadingCell{}; };
    // The count is far too wide for 40 pixels, and the amount's heading cell is empty, so the text
    // has room to run on into the 200 pixels beside it.
    RecordGrid<Item> grid{{{"Name", 100, &Item::name},
                           Column<Item>("Date", 40, &Item::date).onHeadings(count),
                           Column<Item>("Amount", 200, &Item::amount).onHeadings(empty)}};
    grid.resize(600, 200);
    test::Show(grid);
    grid.setRows(items_, {RowGroup{.caption = "2026", .number = 1, .rows = {0, 1, 2}}});
    // Counts the different colours within a cell, three pixels in from each side so that borders
    // do not count. Text brings many shades along its smoothed edges, a plain background hardly
    // any.
    const auto colours = [&](int row, int column) {
        const QModelIndex index = grid.model()->index(row, column);
        const QImage picture = grid.viewport()->grab().toImage();
        const QRect inside = grid.visualRect(index).adjusted(3, 3, -3, -3);
        std::set<QRgb> seen;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                seen.insert(picture.pixel(x, y));
        }
        return seen.size();
    };
    EXPECT_GT(colours(0, 2), 2u) << "the heading's text goes on in the amount's empty cell";
}

// Ctrl+C copies the focused cell as it reads, without the word joiners that hold a unit to its slash on screen:
// another program would keep them, invisible, and a search there for "l/100" would pass the text by.
TEST_F(Grid, CopiesTheFocusedCellWithoutItsWordJoiners) {
    const QString joined = FigureWithUnit("6,50", "l/100 km");
    // Without a joiner in the input, the comparison at the end would prove nothing.
    ASSERT_TRUE(joined.contains(WordJoiner));
    grid_.setRows({{joined, {2026, 2, 1}, 950}});
    grid_.setCurrentIndex(grid_.model()->index(0, 0));
    // An older text on the clipboard must not pass for the copied one.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&grid_, Qt::Key_C, Qt::ControlModifier);
    // The no-break spaces stay; it is the joiners alone that go.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "6,50\u00a0l/100\u00a0km");
}

TEST_F(Grid, TreeSortsWithinItsHeadings) {
    grid_.setRows(items_, GroupByYearAndMonth(AllRows(items_.size()), [&](int row) { return items_[row].date; }));
    clickHeader(0);
    EXPECT_THAT(ColumnTexts(grid_, 0),
                ElementsAre("2025", "Prosinec", "čaj", "2026", "Leden", "Hora", "Únor", "chata"));
    EXPECT_EQ(ColumnTexts(grid_, 1).at(3), "     <  2 items  >");
}

// Edit and Delete are offered on a look at the choice alone, which must tell nothing, one and several records apart
// as the walk along every row does, headings counting for nothing.
TEST_F(Grid, AFewOfTheChosenRecordsAreThoseTheWholeWalkFinds) {
    grid_.setMultiSelect(true);
    grid_.setRows(items_, GroupByYearAndMonth(AllRows(items_.size()), [&](int row) { return items_[row].date; }));
    grid_.expandAll();
    // Searches all levels for the exact text and gives an invalid index when nothing matches; the
    // headings are found the same way as the records.
    const auto line = [&](const QString& text) {
        return grid_.model()
            ->match(grid_.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive)
            .value(0);
    };
    // These hold 0, 0, 0, 1, 2 and 3 records. In the last, "Hora" is selected twice and must count
    // once, so limits of 1, 2 and 5 give 1, 2 and 3.
    const std::vector<std::vector<QString>> choices{
        {}, {"2026"}, {"2026", "Leden"}, {"Hora"}, {"2026", "Hora", "chata"}, {"Hora", "Hora", "2025", "čaj", "chata"}};
    for (const std::vector<QString>& choice : choices) {
        grid_.clearSelection();
        for (const QString& text : choice)
            grid_.selectionModel()->select(line(text), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const RowIndexes all = grid_.selectedRows();
        const std::string context = QStringList(choice.begin(), choice.end()).join(", ").toStdString();
        for (const std::size_t most : {1u, 2u, 5u}) {
            RowIndexes some = grid_.someSelectedRows(most);
            EXPECT_EQ(some.size(), std::min(most, all.size())) << context << ", up to " << most;
            // `includes` needs both ranges sorted: the set sorts the full choice, and the few may
            // come in any order.
            std::ranges::sort(some);
            EXPECT_TRUE(std::ranges::includes(std::set(all.begin(), all.end()), some)) << context;
        }
    }
}

TEST_F(Grid, LayoutSurvivesNewCaptionsAndTwoRestarts) {
    // Set before the column is hidden, as Qt reports a hidden column's width as 0 and the real one
    // has to be remembered.
    grid_.setColumnWidth(1, 222);
    grid_.setColumnHidden(1, true);
    grid_.header()->moveSection(2, 0);
    grid_.setColumns(ItemColumns());
    grid_.saveLayout("Layout");

    for (int restart = 0; restart < 2; ++restart) {
        // The amount is switched off here, yet its place at the front must pass through this
        // grid's own save, because the second restart reads what the first one wrote.
        RecordGrid<Item> next(ItemColumns(false));
        next.restoreLayout("Layout");
        next.saveLayout("Layout");
        EXPECT_EQ(next.header()->visualIndex(2), 0);
        EXPECT_TRUE(next.isColumnHidden(1) && next.isColumnHidden(2));
        // Shown after the save, so the stored layout still has it hidden for the next restart.
        next.setColumnHidden(1, false);
        EXPECT_EQ(next.columnWidth(1), 222);
    }
}

/// An import grid shows the rows of a file of millions, and the next file must find their room handed back.
class GridMemory : public test::AppTest {};

TEST_F(GridMemory, AnEmptiedGridHoldsNothingOfTheRecordsBefore) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count";
#else
    // As doubles the differences can go below zero, which whole unsigned counts could not show.
    const auto inUse = [] { return double(test::HeapInUse()); };
    RecordGrid<int> grid({{"Row", 60, [](int row) { return row; }}});
    constexpr int Records = 200'000;
    std::vector<int> rows(Records);
    std::iota(rows.begin(), rows.end(), 0);
    // Taken once `rows` is filled, so the vector's own memory belongs to the baseline and `full`
    // is what the grid adds to it.
    const double empty = inUse();
    grid.setRows(std::move(rows));
    const double full = inUse() - empty;
    grid.setRows({});
    const double left = inUse() - empty;
    std::printf("a grid of %d records took %.1f MB and kept %.2f MB once emptied\n", Records, full / 1e6, left / 1e6);
    // Allows a fiftieth: if the load took 10 MB, less than 0.2 MB may remain.
    EXPECT_LT(left, full / 50);
#endif
}

} // namespace
} // namespace karvon
