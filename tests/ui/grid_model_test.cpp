/*
 * Changes the rows of a shown grid in many ways and checks that it ends up like a second grid
 * given the final rows outright, while Qt's model tester listens for broken signals and indexes. A
 * list and a tree go through the same steps: an empty vector of groups makes the list, headings by
 * year and month make the tree. `ChangeOf` turns two states of the records into the change that
 * `updateRows` takes. `ModelFaults` gathers the tester's messages, so it has to be built before
 * the tester.
 */
#include "support/app_test.h"
#include "support/widgets.h"
#include "ui/grid/record_grid.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>

namespace karvon {
namespace {

// Records are written as aggregates, so the order of the members counts; `id` comes last and is
// left out where nothing looks a record up by it.
struct Item {
    QString name;
    QDate date;
    double amount = 0;
    bool done = false;
    int id = 0;

    bool operator==(const Item&) const = default;
};

/// Collects what Qt's model tester finds wrong while it lives.
class ModelFaults {
public:
    ModelFaults() {
        faults_ = &found_;
        // Qt takes a plain function pointer here, so the lambda can capture nothing and reaches
        // the list through the static `faults_`, set just before. That allows one instance at a
        // time. Messages of other categories end here and are not passed on.
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
                faults_->push_back(text);
        });
    }
    ~ModelFaults() {
        // The old handler returns before the pointer is cleared, or a message in between would
        // write through null.
        qInstallMessageHandler(previous_);
        faults_ = nullptr;
    }

    const QStringList& found() const { return found_; }

private:
    static inline QStringList* faults_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    QStringList found_;
};

class GridModelTester : public test::AppTest {
protected:
    GridModelTester() {
        grid_.setCellStyle(
            [](const Item& item, int column) { return column == 0 ? CellStyle{.checked = item.done} : CellStyle{}; });
        grid_.resize(600, 300);
        grid_.show();
    }

    // The groups hold row numbers into `rows`, so they fit that vector in that order alone and are
    // made anew for each list handed to the grid.
    std::vector<RowGroup> byYearAndMonth(const std::vector<Item>& rows) const {
        return GroupByYearAndMonth(AllRows(rows.size()), [&](int row) { return rows[row].date; });
    }

    /// Everything a page does to its grid: load, sort, change one record, filter, regroup, tick, empty.
    void exercise(bool tree) {
        const auto groups = [&](const std::vector<Item>& rows) {
            return tree ? byYearAndMonth(rows) : std::vector<RowGroup>();
        };
        grid_.setRows(items_, groups(items_));
        grid_.expandAll();
        grid_.setSort({2, Qt::DescendingOrder});
        grid_.setSort({0, Qt::AscendingOrder});
        // Name and date stay those of `items_[1]`, so its month heading still holds; the amount
        // goes from 12000 to 12500 and `done` becomes true.
        grid_.replaceRow(1, {"Hora", {2026, 1, 31}, 12500, true});
        // One record of 2026 and one of 2025: the tree keeps both years and loses January.
        const std::vector<Item> filtered{items_[0], items_[3]};
        grid_.setRows(filtered, groups(filtered));
        grid_.expandAll();
        grid_.setSort({});
        auto& model = static_cast<GridModel&>(*grid_.model());
        const QModelIndex first = model.indexOfRecord(0);
        // A failure here leaves `exercise` alone, not the calling test, which still reports the
        // faults found so far.
        ASSERT_TRUE(first.isValid());
        model.setData(first, Qt::Checked, Qt::CheckStateRole);
        // Puts a level above the years, so the tree has three levels of headings over its records.
        grid_.setRows(
            items_,
            tree ? std::vector{RowGroup{
                       .caption = "all", .number = 1, .rows = AllRows(items_.size()), .groups = byYearAndMonth(items_)}}
                 : std::vector<RowGroup>());
        grid_.expandAll();
        grid_.setRows({});
    }

    const std::vector<Item> items_{{"chata", {2026, 2, 1}, 950},
                                   {"Hora", {2026, 1, 31}, 12000},
                                   {"čaj", {2025, 12, 1}, 950},
                                   {"dům", {2025, 12, 24}, 1}};
    RecordGrid<Item> grid_{itemColumns()};

    static Columns<Item> itemColumns() {
        // For December 2025 in `items_` this gives 950 + 1 = 951, handed on both as text and as a
        // number.
        const auto sum = [](const RowGroup& group, const std::vector<Item>& rows) {
            const double total = group.sum(rows, &Item::amount);
            return HeadingCell{FormatNumber(total), total};
        };
        return {{"Name", 100, &Item::name},
                {"Date", 100, &Item::date},
                Column<Item>("Amount", 100, &Item::amount).onHeadings(sum)};
    }
};

/// Newest first, as a page gives its records.
std::vector<Item> Newest(std::vector<Item> items) {
    // The ids are swapped between the two pairs, so dates fall while ids rise within one date: ids
    // 1 and 2 of the same day stay 1, 2. With distinct ids no two records tie, and the unstable
    // sort has one possible result.
    std::ranges::sort(items, [](const Item& left, const Item& right) {
        return std::pair(left.date, right.id) > std::pair(right.date, left.id);
    });
    return items;
}

/// What a page hands its grid: the records that are new or differ are placed anew, the others keep their places.
RowsChange<Item> ChangeOf(const std::vector<Item>& before, const std::vector<Item>& after) {
    // One entry for each old record: its new position, or -1 when it is gone. A record of January
    // 15 added to the five of the test below lands at position 2, which gives positions {0, 1, 3,
    // 4, 5} and the single row (2, new record).
    RowsChange<Item> change{.positions = std::vector<int>(before.size(), -1)};
    for (int position = 0; position < std::ssize(after); ++position) {
        // Records are matched by `id`, so ids must be unique within a list; an edited record is
        // still found as the same one.
        const auto old = std::ranges::find(before, after[position].id, &Item::id);
        if (old != before.end())
            change.positions[old - before.begin()] = position;
        // An edited record appears twice: its position above says where it went, and this row
        // carries its new content.
        if (old == before.end() || !(*old == after[position]))
            change.rows.emplace_back(position, after[position]);
    }
    return change;
}

TEST_F(GridModelTester, TakesUpAChangeAsRowsSetAnewWouldShowIt) {
    const std::vector<Item> base = Newest({{"chata", {2026, 2, 1}, 950, false, 1},
                                           {"Hora", {2026, 1, 31}, 12000, false, 2},
                                           {"dům", {2025, 12, 24}, 1, false, 3},
                                           {"čaj", {2025, 12, 1}, 950, false, 4},
                                           {"les", {2025, 11, 15}, 300, false, 5}});
    // Each case starts from its own copy of `base` and is sorted again, since a new or moved date
    // changes the record's position.
    const auto changed = [&](const std::function<void(std::vector<Item>&)>& change) {
        std::vector<Item> items = base;
        change(items);
        return Newest(items);
    };
    // The result is dereferenced unchecked, so the id must be in the list.
    const auto item = [](std::vector<Item>& items, int id) -> Item& {
        return *std::ranges::find(items, id, &Item::id);
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> cases{
        {"new in a month with records", changed([](auto& items) {
             items.push_back({"most", {2026, 1, 15}, 40, false, 6});
         })},
        {"new in a new year", changed([](auto& items) {
             // Comes before all the others and brings a year heading of its own, so every old
             // position shifts by one.
             items.push_back({"pole", {2027, 3, 1}, 5, false, 7});
         })},
        {"moved to another month, which it leaves empty", changed([&](auto& items) {
             // Falls from position 1 to 3, between December 1 and November 15. The four untouched
             // records keep their order among themselves.
             item(items, 2).date = {2025, 11, 20};
         })},
        {"amount changed", changed([&](auto& items) { item(items, 4).amount = 20000; })},
        {"deleted, which empties a year",
         changed([](auto& items) { std::erase_if(items, [](const Item& row) { return row.id <= 2; }); })},
        {"several at once", changed([&](auto& items) {
             // Old positions become {0, 1, -1, 3, 4}; the rows to place are the new one at 2 and
             // the renamed one at 4.
             std::erase_if(items, [](const Item& row) { return row.id == 3; });
             item(items, 5).name = "Alej";
             items.push_back({"zahrada", {2025, 12, 10}, 75, false, 8});
         })},
        {"many new", changed([](auto& items) {
             // Steps of 9 days reach from January 1 to December 17, 2024, so one change brings a
             // whole year with all twelve months.
             for (int day = 0; day < 40; ++day)
                 items.push_back(
                     {QString("pole %1").arg(day), QDate(2024, 1, 1).addDays(day * 9), 1.0 * day, false, 100 + day});
         })},
        {"all gone", {}},
    };
    for (const bool tree : {false, true}) {
        const auto groups = [&](const std::vector<Item>& rows) {
            return tree ? byYearAndMonth(rows) : std::vector<RowGroup>();
        };
        for (const GridSort sort : {GridSort(), GridSort{0, Qt::AscendingOrder}, GridSort{2, Qt::DescendingOrder}}) {
            for (const auto& [name, after] : cases) {
                const QString context =
                    QString("%1, sorted by %2: %3").arg(tree ? "tree" : "list").arg(sort.column).arg(name);
                // The grid is shared by all cases, so each one first goes back to `base`. This
                // happens before the tester and the counter exist, so that they see the update
                // alone.
                grid_.setRows(base, groups(base));
                grid_.setSort(sort);
                grid_.expandAll();
                grid_.select(&Item::id, 2);
                ModelFaults faults;
                QAbstractItemModelTester tester(grid_.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
                int resets = 0;
                const QMetaObject::Connection counting =
                    QObject::connect(grid_.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
                grid_.updateRows(ChangeOf(base, after), groups(after));
                QObject::disconnect(counting);
                // The update has to reach the view as single insertions, removals and the like; a
                // model reset would make it forget which headings are open and which record is
                // current.
                EXPECT_EQ(resets, 0) << context.toStdString();
                EXPECT_TRUE(faults.found().isEmpty())
                    << context.toStdString() << faults.found().join('\n').toStdString();

                RecordGrid<Item> fresh(itemColumns());
                fresh.setRows(after, groups(after));
                fresh.setSort(sort);
                EXPECT_EQ(test::ShownLines(grid_), test::ShownLines(fresh)) << context.toStdString();
                // Sorting changes what is shown, not the order in which the records were given:
                // read back by given position, they must equal `after` under every sort.
                std::vector<Item> given;
                for (int position = 0; position < std::ssize(grid_.rows()); ++position)
                    given.push_back(grid_.givenAt(position));
                EXPECT_EQ(given, after) << context.toStdString();
                // When the current record goes, the focus goes to a neighbour.
                const auto still = [&](int id) { return std::ranges::find(after, id, &Item::id) != after.end(); };
                // Ids start at 1, so 0 can stand for no current record. Once record 2 is gone,
                // either none or one of those left may be current.
                const int current = grid_.current() ? grid_.current()->id : 0;
                EXPECT_TRUE(still(2) ? current == 2 : current == 0 || still(current)) << context.toStdString();
                // The headings that stay keep open; the new ones are closed, as after a fresh start.
                for (int line = 0; tree && line < grid_.model()->rowCount(); ++line) {
                    const QModelIndex heading = grid_.model()->index(line, 0);
                    const QString caption = heading.data().toString();
                    // These are the years of `base`, opened by `expandAll` before the update; 2024
                    // and 2027 arrive with it and must be closed.
                    const bool old = caption == "2025" || caption == "2026";
                    EXPECT_EQ(grid_.isExpanded(heading), old) << context.toStdString() << ' ' << caption.toStdString();
                }
            }
        }
    }
}

TEST_F(GridModelTester, FindsNoFaultInAListOrATreeWhileRowsChange) {
    for (const bool tree : {false, true}) {
        // The second round starts from the grid that the first one emptied, with a new list of
        // faults and a new tester.
        ModelFaults faults;
        QAbstractItemModelTester tester(grid_.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        exercise(tree);
        EXPECT_TRUE(faults.found().isEmpty())
            << (tree ? "tree: " : "list: ") << faults.found().join('\n').toStdString();
    }
}

TEST_F(GridModelTester, ResetsForAChangeThatReordersRecordsLeftAlone) {
    const std::vector<Item> before{{"a", {2026, 1, 3}, 1, false, 1}, {"b", {2026, 1, 2}, 2, false, 2}};
    // Both old records are unchanged, yet they swap places: the positions are {1, 0}, which no
    // insertion or removal of other rows can bring about. The lines shown must still be those of a
    // new grid.
    const std::vector<Item> after{before[1], before[0], {"c", {2026, 1, 1}, 3, false, 3}};
    for (const bool tree : {false, true}) {
        const auto groups = [&](const std::vector<Item>& rows) {
            return tree ? byYearAndMonth(rows) : std::vector<RowGroup>();
        };
        grid_.setRows(before, groups(before));
        grid_.updateRows(ChangeOf(before, after), groups(after));
        RecordGrid<Item> fresh(itemColumns());
        fresh.setRows(after, groups(after));
        EXPECT_EQ(test::ShownLines(grid_), test::ShownLines(fresh)) << tree;
    }
}

} // namespace
} // namespace karvon
