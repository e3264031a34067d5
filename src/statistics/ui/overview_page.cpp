/*
 * Builds a row of key-figure cards above a grid of metrics and fills both from one computed
 * result. The widgets are made once, in the constructor; showResult then only replaces their
 * contents, so it can run after each computation. Row colours come from a style function handed to
 * the grid, and two column widths follow the viewport through an event filter.
 */
#include "statistics/ui/overview_page.h"

#include "statistics/chart.h"
#include "statistics/ui/chart_theme.h"
#include "ui/colors.h"
#include "ui/controls.h"

#include <QBoxLayout>
#include <QEvent>

namespace karvon::stats {
namespace {

enum MetricColumn { MetricName, MetricValue, MetricNote };

// The order must match MetricColumn, whose values index the headers here and the columns in
// fitMetricsColumns.
Columns<MetricRow> MetricColumns() {
    const QStringList headers = MetricHeaders();
    return {{headers[MetricName], 300, &MetricRow::metric},
            Column<MetricRow>(headers[MetricValue], 200, &MetricRow::value).aligned(Qt::AlignRight),
            Column<MetricRow>(headers[MetricNote], 120, &MetricRow::note).stretching()};
}

/// A row in a colour: pale under a light theme, a tint of `hue` under a dark one.
CellStyle Highlighted(const QColor& text, const QColor& pale, const QColor& hue) {
    return {.text = text,
            .background = IsDarkTheme() ? Blend(QPalette().color(QPalette::Base), hue, 0.22F) : pale,
            .bold = true};
}

CellStyle MetricStyle(const MetricRow& row, int column) {
    // A section heading wins over any state. The green below is reached only by an inspection in
    // neither of the due states.
    if (row.kind == MetricRow::Kind::Section)
        return Highlighted(0x2C3B4A, 0xE8ECF1, PaletteColor(Blue));
    if (row.state == InspectionState::Due)
        return Highlighted(0xB80000, 0xFFECEC, 0xB80000);
    if (row.state == InspectionState::DueOnOtherVehicle)
        return Highlighted(0xCC6600, 0xFFF3E6, 0xCC6600);
    return {.text = row.kind == MetricRow::Kind::Inspection ? QColor(0x2E7A1B) : QColor(),
            .bold = column == MetricValue};
}

} // namespace

OverviewPage::OverviewPage() : grid_(Make<RecordGrid<MetricRow>>("sgMetriky", MetricColumns())) {
    auto* cards = new QHBoxLayout;
    cards->setSpacing(10);
    for (const Hue accent : std::array<Hue, KpiCardCount>{Blue, Orange, Purple, Green, Teal}) {
        cards_.push_back(Make<KpiCardView>(QString("pnlKPI%1").arg(cards_.size() + 1), PaletteColor(accent)));
        cards->addWidget(cards_.back(), 1);
    }
    // Sorting would part the rows from the section headings they stand under.
    grid_->setSortable(false);
    grid_->setAlternatingRowColors(true);
    grid_->setCellStyle(MetricStyle);
    grid_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addLayout(cards);
    layout->addWidget(grid_, 1);
}

void OverviewPage::showResult(const TStatVysledek& result) {
    // Cards are matched by position, so there may be no more figures than the KpiCardCount cards
    // made above.
    for (int position = 0; const KpiCard& card : KpiCards(result))
        cards_[position++]->setCard(card);
    grid_->setRows(MetricRows(result));
}

bool OverviewPage::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize)
        fitMetricsColumns();
    // The event is only watched: false lets the viewport handle its own resize too.
    return false;
}

void OverviewPage::fitMetricsColumns() {
    const int width = grid_->viewport()->width();
    // A viewport 1000 wide gives 360 and 240, and the stretching note column gets the other 400.
    grid_->setColumnWidth(MetricName, qRound(width * 0.36));
    grid_->setColumnWidth(MetricValue, qRound(width * 0.24));
}

} // namespace karvon::stats
