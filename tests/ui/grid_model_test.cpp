#include "support/app_test.h"
#include "ui/grid/record_grid.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>

namespace karvon {
namespace {

struct Item {
    QString name;
    QDate date;
    double amount = 0;
    bool done = false;
};

/// Collects what Qt's model tester finds wrong while it lives.
class ModelFaults {
public:
    ModelFaults() {
        faults_ = &found_;
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
                faults_->push_back(text);
        });
    }
    ~ModelFaults() {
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
        grid_.replaceRow(1, {"Hora", {2026, 1, 31}, 12500, true});
        const std::vector<Item> filtered{items_[0], items_[3]};
        grid_.setRows(filtered, groups(filtered));
        grid_.expandAll();
        grid_.setSort({});
        auto& model = static_cast<GridModel&>(*grid_.model());
        const QModelIndex first = model.indexOfRecord(0);
        ASSERT_TRUE(first.isValid());
        model.setData(first, Qt::Checked, Qt::CheckStateRole);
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
    RecordGrid<Item> grid_{{{"Name", 100, &Item::name}, {"Date", 100, &Item::date}, {"Amount", 100, &Item::amount}}};
};

TEST_F(GridModelTester, FindsNoFaultInAListOrATreeWhileRowsChange) {
    for (const bool tree : {false, true}) {
        ModelFaults faults;
        QAbstractItemModelTester tester(grid_.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        exercise(tree);
        EXPECT_TRUE(faults.found().isEmpty())
            << (tree ? "tree: " : "list: ") << faults.found().join('\n').toStdString();
    }
}

} // namespace
} // namespace karvon
