/*
 * Shows a vehicle's expenses or incomes under boxes for category, year and month, with sums below.
 * There are two ways in: `reload` builds the query from the boxes, `showFiltered` takes a filter
 * from outside and ignores them. Both end in `load`, which replaces `list_`, fills the grid and
 * the total, and then emits `loaded` for whoever adds further figures. The boxes are offered
 * afresh at each reload, since categories and years may have changed.
 */
#include "finances/ui/finance_pane.h"

#include "finances/finance_texts.h"
#include "finances/finance_trees.h"
#include "finances/ui/filter_dialog.h"
#include "ui/controls.h"
#include "ui/fields/lookup_fields.h"
#include "ui/guard.h"
#include "ui/online.h"

#include <QBoxLayout>
#include <QLabel>

#include <set>

namespace karvon {
namespace {

constexpr int MonthsInYear = 12;

// Keeps the object names of a list and a tree apart, such as "cboRok" and "cboRokStrom".
QString NameSuffix(FinancePane::Shape shape) {
    return shape == FinancePane::Shape::List ? "" : "Strom";
}

} // namespace

FinancePane::FinancePane(db::Connection& db, FinanceKind kind, int vehicleId, Shape shape)
    : db_(db), kind_(kind), vehicleId_(vehicleId), shape_(shape), grid_(new FinanceGrid), figures_(Beside({nullptr})) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildCriteria());
    layout->addWidget(grid_, 1);
    layout->addLayout(figures_);
    total_ = addFigure(kind == FinanceKind::Expenses ? lng::Dialogs("dlgExpTotal") : lng::Dialogs("dlgIncTotal"),
                       "lblSoucet" + NameSuffix(shape));
    grid_->setHeadingsSorted(false);
}

QLayout* FinancePane::buildCriteria() {
    const bool expenses = kind_ == FinanceKind::Expenses;
    category_ = new LookupCombo((expenses ? "cboVydaje" : "cboPrijmy") + NameSuffix(shape_));
    month_ = Make<QComboBox>("cboMesic" + NameSuffix(shape_));
    // "All" takes index 0, so the index of each month equals its number: March is 3. `reload`
    // passes the index on as the period's month.
    month_->addItem(lng::Other("All_Vsechny"));
    for (int month = 1; month <= MonthsInYear; ++month)
        month_->addItem(MonthName(month));
    month_->setMaxVisibleItems(month_->count());
    month_->setToolTip(lng::MenuToolbars("Month"));
    year_ = new LookupCombo("cboRok" + NameSuffix(shape_));
    year_->setToolTip(lng::MenuToolbars("Year"));
    category_->setMinimumContentsLength(20);
    year_->setMinimumContentsLength(6);
    year_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A click reloads from the boxes, which is what lifts the filter.
    filterNotice_ = MakeLink("lblFiltr" + NameSuffix(shape_),
                             expenses ? lng::Dialogs("dlgExpFilterLabel") : lng::Dialogs("dlgIncFilterLabel"),
                             [this] { reload(); });
    filterNotice_->hide();

    connect(category_, &QComboBox::activated, this, &FinancePane::reload);
    // `activated` is not emitted for changes made by the program, so refilling the years during a
    // reload does not start another one.
    for (QComboBox* box : std::initializer_list<QComboBox*>{month_, year_})
        connect(box, &QComboBox::activated, this, [this, box] { choosePeriod(box); });
    return Beside({MakeCaption(CategoryCaption(kind_), category_), category_,
                   MakeCaption(expenses ? lng::Dialogs("dlgExpDate") : lng::Dialogs("dlgIncDate"), year_), year_,
                   month_, nullptr, filterNotice_});
}

QLabel* FinancePane::addFigure(const QString& caption, const QString& name) {
    QLabel* value = MakeLabel({}, name);
    SetBold(value);
    auto* figure = new QWidget;
    figure->setLayout(Beside({MakeLabel(WithColon(caption)), value}));
    figure->setContentsMargins(0, 0, fontMetrics().height(), 0);
    // Goes in before the last item, which was there from the start: with 1 item the figure gets
    // position 0, with 2 position 1. Figures thus stand in the order they were added.
    figures_->insertWidget(figures_->count() - 1, figure);
    return value;
}

void FinancePane::choosePeriod(const QComboBox* chosen) {
    // A month means nothing without a year. Picking March while the year is "All" resets the month
    // and warns, without a reload as nothing changed; setting the year back to "All" while March
    // is chosen resets the month silently and reloads.
    if (year_->currentId() <= 0 && month_->currentIndex() > 0) {
        month_->setCurrentIndex(0);
        if (chosen == month_)
            return ShowWarning(this, lng::Dialogs("FilterNoYear"));
    }
    reload();
}

void FinancePane::offerCriteria() {
    db::Transaction tx(db_);
    OfferCategories(*category_, LoadCategories(tx, kind_));

    // The chosen year stays on offer after its last record is gone.
    const int chosen = year_->currentId();
    const std::vector<int> stored = LoadFinanceYears(tx, kind_, vehicleId_);
    // Sorted from the newest and without duplicates: stored 2021 and 2023 with 2022 chosen give
    // 2023, 2022, 2021.
    std::set<int, std::greater<>> years(stored.begin(), stored.end());
    if (chosen > 0)
        years.insert(chosen);
    LookupItems items{{0, lng::Other("All_Vse")}};
    for (const int year : years)
        items.push_back({year, QString::number(year)});
    year_->setItems(items);
    year_->selectIdOrFirst(chosen);
}

void FinancePane::reload() {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [this] {
        // Must run before the query is built: a chosen category that no longer exists falls back
        // to "All" here, and the query has to use that.
        offerCriteria();
        const Period period{year_->currentId(), month_->currentIndex()};
        load({kind_, vehicleId_, period, {.category = ChosenCategory(*category_)}}, false);
    });
}

void FinancePane::showFiltered(const TVydajeFiltrParams& filter) {
    // The period is left empty so that only the filter's own dates limit the list; the boxes keep
    // what they show.
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { load({kind_, vehicleId_, {}, filter}, true); });
}

void FinancePane::load(const FinanceQuery& query, bool filtered) {
    // If reading throws, nothing below has run, and the grid, total and notice still match the old
    // list.
    list_ = db::Read(db_, LoadFinanceList, query);
    filtered_ = filtered;
    if (shape_ == Shape::List) {
        // The list starts with the oldest record, so records of one day stand in the order they were entered.
        std::ranges::reverse(list_.rows);
        grid_->setRows(list_.rows);
    } else {
        grid_->setRows(list_.rows, GroupIncomes(list_));
    }
    total_->setText(TotalText(list_));
    filterNotice_->setVisible(filtered);
    // Last, so that listeners find the rows, the summary and `isFiltered` already up to date.
    emit loaded();
}

void FinancePane::restoreWidths(std::span<const Setting<int>> widths) {
    for (int column = 0; column < std::ssize(widths); ++column) {
        // Widths belong to columns by position. One of 0 or less is skipped and the column keeps
        // the width it has.
        if (const int width = widths[column].get(); width > 0)
            grid_->setColumnWidth(column, width);
    }
}

void FinancePane::saveWidths(std::span<const Setting<int>> widths) const {
    for (int column = 0; column < std::ssize(widths); ++column) {
        // Qt reports a width of 0 for a hidden column; skipping it preserves the width stored
        // earlier.
        if (!grid_->isColumnHidden(column))
            widths[column].set(grid_->columnWidth(column));
    }
}

} // namespace karvon
