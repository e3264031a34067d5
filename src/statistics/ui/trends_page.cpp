/*
 * Shows one chart at a time, chosen from a list, with check boxes for how it is drawn. A change of
 * row or of an option leads to showSelectedChart, which builds the chart anew from the shared
 * result and options. The options belong to the caller and are written in place.
 */
#include "statistics/ui/trends_page.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace karvon::stats {
namespace {

constexpr int NarrowestList = 240;

/// By `Trend`.
constexpr IconName TrendIcons[]{{"office-chart-line"}, icons::Fuel,  {"office-chart-bar-stacked"},
                                {"office-chart-pie"},  icons::Route, {"office-chart-bar"}};

QListWidget* MakeTrendList() {
    auto* list = Make<QListWidget>("lbGrafy");
    // The count before adding is the new item's index, so names and icons must both be in the
    // order of Trend, with an icon for each name.
    for (const QString& name : TrendNames())
        list->addItem(new QListWidgetItem(TrendIcons[list->count()], name));
    list->setIconSize({22, 22});
    // Measured once the items and the icon size are set. A hint of 250 gives 262; a hint of 200
    // gives the minimum of 240.
    list->setFixedWidth(std::max(NarrowestList, list->sizeHintForColumn(0) + 12));
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSizeHint({0, 2 * list->fontMetrics().height() + 2});
    // Done before the constructor connects the row change, so building the page draws nothing.
    list->setCurrentRow(0);
    return list;
}

} // namespace

TrendsPage::TrendsPage(const TStatVysledek& result, ChartOptions& options)
    : ChartPage(result, {"ChartGrafy", "btnGrafKopirovat", "btnGrafUlozitPNG", "graf"}), options_(options),
      list_(MakeTrendList()),
      asBars_(makeOption("cbGrafSloupcovy", lng::Dialogs("statSwitchToBar", "Zobrazit jako sloupcový"),
                         options.structureAsBars)) {
    auto* side = new QVBoxLayout;
    side->addWidget(list_, 1);
    side->addWidget(makeOption("cbGrafHodnoty", lng::Dialogs("statShowValues", "Zobrazit hodnoty"), options.values));
    side->addWidget(makeOption("cbGrafLegenda", lng::Dialogs("statShowLegend", "Zobrazit legendu"), options.legend));
    side->addWidget(asBars_);
    side->addWidget(copy_);
    side->addWidget(save_);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(view_, 1);
    connect(list_, &QListWidget::currentRowChanged, this, &TrendsPage::showSelectedChart);
}

QCheckBox* TrendsPage::makeOption(const QString& name, const QString& caption, bool& option) {
    auto* box = Make<QCheckBox>(name, caption);
    box->setChecked(option);
    // clicked() comes from the user and not from setChecked. The reference captured must outlive
    // the box, which holds because it points into the caller's options.
    connect(box, &QCheckBox::clicked, this, [this, &option](bool checked) {
        option = checked;
        showSelectedChart();
    });
    return box;
}

void TrendsPage::showSelectedChart() {
    // The row is -1 when none is current; the first chart is shown then.
    const auto trend = static_cast<Trend>(std::max(0, list_->currentRow()));
    asBars_->setVisible(trend == Trend::ExpenseStructure);
    view_->setChart(TrendChart(result_, trend, options_));
}

} // namespace karvon::stats
