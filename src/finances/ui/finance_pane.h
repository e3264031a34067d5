#pragma once

#include "finances/ui/columns.h"
#include "foundation/common/settings/setting.h"

#include <span>

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace karvon {

class LookupCombo;

/// A list or tree of a vehicle's expenses or incomes with a year, month and category of its own, and their total.
class FinancePane : public QWidget {
    Q_OBJECT

public:
    enum class Shape { List, CategoryTree };

    FinancePane(db::Connection& db, FinanceKind kind, int vehicleId, Shape shape);

    FinanceGrid& grid() const { return *grid_; }
    const FinanceList& list() const { return list_; }

    /// Whether the rows are those of the filter dialog.
    bool isFiltered() const { return filtered_; }

    // Both report their own failures.
    /// Loads by the pane's own criteria, which ends a filter.
    void reload();
    void showFiltered(const TVydajeFiltrParams& filter);

    /// A further figure beside the total; returns the label of its value.
    QLabel* addFigure(const QString& caption, const QString& name);

    // The widths of the columns that are shown.
    void restoreWidths(std::span<const Setting<int>> widths);
    void saveWidths(std::span<const Setting<int>> widths) const;

signals:
    void loaded();

private:
    QLayout* buildCriteria();
    void choosePeriod(const QComboBox* chosen);
    void offerCriteria();
    void load(const FinanceQuery& query, bool filtered);

    db::Connection& db_;
    const FinanceKind kind_;
    const int vehicleId_;
    const Shape shape_;
    FinanceGrid* grid_;
    QHBoxLayout* figures_;
    LookupCombo* category_ = nullptr;
    QComboBox* month_ = nullptr;
    LookupCombo* year_ = nullptr;
    QLabel* filterNotice_ = nullptr;
    QLabel* total_ = nullptr;
    FinanceList list_;
    bool filtered_ = false;
};

} // namespace karvon
