/*
 * Compares vehicles or drivers in a chart of one metric above a table. A mode button refills the
 * metrics and redraws both, while another metric redraws the chart alone. The constructor only
 * prepares the controls: showComparison() must be called to show a result, and again when the
 * result changes.
 */
#include "statistics/ui/comparison_page.h"

#include "statistics/figure_texts.h"
#include "ui/controls.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>

namespace karvon::stats {
namespace {

Columns<QStringList> ColumnsOf(const QStringList& headers) {
    Columns<QStringList> columns;
    for (int position = 0; position < headers.size(); ++position) {
        // A cell is found by its position, so a row needs at least as many cells as there are
        // headers. The first column stretches and the others align right.
        Column<QStringList> column(headers[position], 130,
                                   [position](const QStringList& row) { return row[position]; });
        columns.push_back(position == 0 ? std::move(column).stretching() : std::move(column).aligned(Qt::AlignRight));
    }
    return columns;
}

} // namespace

ComparisonPage::ComparisonPage(const TStatVysledek& result, ComparisonMode mode)
    : ChartPage(result, {"ChartSrovnani", "btnSrovnaniKopirovat", "btnSrovnaniPNG", "srovnani"}), mode_(mode),
      metric_(Make<QComboBox>("cboSrovnaniMetrika")), grid_(Make<RecordGrid<QStringList>>("sgSrovnani")) {
    metric_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid_->setSortable(false);
    grid_->setAlternatingRowColors(true);

    auto* splitter = Make<QSplitter>("SplitterSrovnani", Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(view_);
    splitter->addWidget(grid_);
    // QSplitter scales these to the space it has, so their ratio counts: of 900 pixels the chart
    // gets about 600.
    splitter->setSizes({2000, 1000});

    QHBoxLayout* choices = Beside({makeModeButton("rbSrovnaniVozidla", ComparisonMode::Vehicles),
                                   makeModeButton("rbSrovnaniRidici", ComparisonMode::Drivers),
                                   MakeCaption(text::Metric, metric_), metric_, nullptr});
    // Position 2 comes after the two mode buttons; another button before the caption would shift
    // the gap.
    choices->insertSpacing(2, fontMetrics().height());
    commands_ = new QHBoxLayout;
    commands_->addLayout(choices, 1);
    commands_->addLayout(Beside({nullptr, copy_, save_}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands_);
    layout->addWidget(splitter, 1);

    fillComparisonMetrics();
    // activated comes only from the user's choice, so refilling the list does not draw the chart.
    connect(metric_, &QComboBox::activated, this, &ComparisonPage::showChart);
}

QRadioButton* ComparisonPage::makeModeButton(const QString& name, ComparisonMode mode) {
    auto* button = Make<QRadioButton>(name, ComparisonTitle(mode));
    // Set before the connection is made, so that building the page does not run the handler.
    button->setChecked(mode == mode_);
    // A switch toggles both buttons, one off and one on; only the one turned on acts, so the page
    // is redrawn once.
    connect(button, &QRadioButton::toggled, this, [this, mode](bool checked) {
        if (!checked)
            return;
        mode_ = mode;
        fillComparisonMetrics();
        showComparison();
    });
    return button;
}

void ComparisonPage::fillComparisonMetrics() {
    // An emptied combo box selects the first entry added, so a change of mode starts again at
    // metric 0. It must follow the change of mode_ and precede showChart(), which passes the index
    // on.
    metric_->clear();
    metric_->addItems(ComparisonMetrics(mode_));
}

void ComparisonPage::showChart() {
    view_->setChart(ComparisonChart(result_, mode_, metric_->currentIndex()));
}

void ComparisonPage::showComparison() {
    showChart();
    TextTable shown = table();
    grid_->setColumns(ColumnsOf(shown.headers));
    grid_->setRows(std::move(shown.rows));
    grid_->resetLayout();
}

} // namespace karvon::stats
