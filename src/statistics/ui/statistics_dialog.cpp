/*
 * Ties a filter bar, three pages and the report commands to one result. The pages for charts and
 * comparison are built on a reference to result_, so recompute assigns the new result in place and
 * then tells each page to show it. Exports and prints read that same result, and therefore match
 * what was last computed, not filters that are still being changed. Comparing vehicles is asked of
 * the engine only while the comparison tab is current.
 */
#include "statistics/ui/statistics_dialog.h"

#include "statistics/exports.h"
#include "statistics/figure_texts.h"
#include "statistics/ui/comparison_page.h"
#include "statistics/ui/filter_bar.h"
#include "statistics/ui/overview_page.h"
#include "statistics/ui/trends_page.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"
#include "ui/report_commands.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace karvon {

using namespace stats;

TfmStatistiky::TfmStatistiky(QWidget* parent, db::Connection& database, const Opening& opening,
                             ChartOptions& chartOptions)
    : Dialog(parent, text::Statistics), engine_(database), vehicleId_(opening.vehicleId) {
    setObjectName("fmStatistiky");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const LookupItems fuels = engine_.fuelNames();
    filters_ = new FilterBar(fuels, {makeCommand("btnObnovit", lng::Buttons("Refresh", "Obnovit"), icons::Refresh,
                                                 &TfmStatistiky::recompute),
                                     makeCommand("btnExportCSV", "CSV", icons::Csv, &TfmStatistiky::exportCsv),
                                     makeCommand("btnExportPDF", "PDF", icons::Pdf, &TfmStatistiky::exportPdf),
                                     makeCommand("btnTisk", text::Print, icons::Print, &TfmStatistiky::print)});
    content()->addWidget(filters_);
    addPages(opening, chartOptions);
    for (QBoxLayout* groups : filters_->stackable())
        stackWhenNarrow(groups);
    // comparison_ is made by addPages, so this has to come after it.
    stackWhenNarrow(comparison_->stackable());

    status_ = MakeLabel({}, "StatusBar1");
    status_->setWordWrap(true);
    // An ignored width hint keeps a long status text from widening the dialog; it wraps instead.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    foot()->insertWidget(0, status_, 1);
    addClose();

    connect(filters_, &FilterBar::changed, this, &TfmStatistiky::recompute);
    // Taken after the content is in place, so that the hint covers it. The dialog gets no smaller
    // than 920 by 620, and larger if the content needs it.
    setMinimumSize(minimumSizeHint().expandedTo({920, 620}));
    resize(1120, 760);
    recompute();
}

// The commands take no arguments, so the checked flag that clicked() carries is dropped by the
// connection.
QPushButton* TfmStatistiky::makeCommand(const QString& name, const QString& caption, const QIcon& icon,
                                        void (TfmStatistiky::*command)()) {
    QPushButton* button = MakeButton(name, caption, icon);
    connect(button, &QPushButton::clicked, this, command);
    return button;
}

void TfmStatistiky::addPages(const Opening& opening, ChartOptions& chartOptions) {
    overview_ = Make<OverviewPage>("tabPrehled");
    trends_ = Make<TrendsPage>("tabGrafy", result_, chartOptions);
    comparison_ = Make<ComparisonPage>("tabSrovnani", result_, opening.comparison);
    // The message stays in the status line until the next recompute replaces it.
    for (ChartPage* page : std::initializer_list<ChartPage*>{trends_, comparison_}) {
        connect(page, &ChartPage::chartCopied, this,
                [this] { status_->setText(lng::Dialogs("statChartCopied", "Graf byl zkopírován do schránky.")); });
    }

    tabs_ = Make<QTabWidget>("PageControl1");
    // The tabs are added in the order of the Tab enum, since its value serves as the index of the
    // tab to open with.
    tabs_->addTab(overview_, lng::Dialogs("statTabOverview", "Přehled a metriky"));
    tabs_->addTab(trends_, lng::Dialogs("statTabCharts", "Grafy a trendy"));
    tabs_->addTab(comparison_, lng::Dialogs("statTabComparison", "Srovnání vozidel a řidičů"));
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        filters_->setComparing(isComparing());
        // The other vehicles are gone through only once their comparison is looked at.
        if (isComparing() && !result_.params.compareVehicles)
            recompute();
    });
    tabs_->setCurrentIndex(static_cast<int>(opening.tab));
    content()->addWidget(tabs_, 1);
}

bool TfmStatistiky::isComparing() const {
    return tabs_->currentWidget() == comparison_;
}

// The new result is assigned only after the engine has returned. If building the parameters or
// computing throws, result_ still holds the previous figures and the pages still agree with it.
void TfmStatistiky::recompute() {
    RunGuarded(this, lng::Dialogs("statCantCompute", "Statistiky se nepodařilo spočítat."), [&] {
        WaitNotice notice(this, lng::Dialogs("statComputing"));
        TStatParams params = filters_->buildParams(vehicleId_);
        // Set from the current tab, not from the filters. It is kept in the result's parameters,
        // where the tab change looks to see whether the comparison has already been computed.
        params.compareVehicles = isComparing();
        result_ = engine_.compute(params, notice.progress());
        // Only the overview is handed the result; the two chart pages read it through their
        // reference and just need to be told to draw again.
        overview_->showResult(result_);
        trends_->showSelectedChart();
        comparison_->showComparison();
        status_->setText(StatusText(result_));
    });
}

void TfmStatistiky::exportCsv() {
    const TextTable compared = comparison_->table();
    // An empty comparison would give a file without rows, so the metrics are exported in its
    // place.
    const bool useComparison = isComparing() && !compared.rows.empty();
    ExportCsv(this, CsvPath(result_), StatisticsCsv(result_, useComparison ? compared : MetricsTable(result_)));
}

std::optional<OverviewReport> TfmStatistiky::askForReport(const QString& question, const QString& title) {
    constexpr int paperScale = 2;
    const Answer withChart = AskYesNoCancel(this, question, title);
    // Cancel gives up the whole report, while No goes on without a chart.
    if (withChart == Answer::Cancel)
        return std::nullopt;
    OverviewReport report(result_, filters_->fuelName(), filters_->tripKindName());
    // The overview has no chart of its own: from there the chart taken is the one selected on the
    // trends page.
    if (withChart == Answer::Yes)
        report.chart = (isComparing() ? comparison_->chartView() : trends_->chartView()).image(paperScale);
    return report;
}

void TfmStatistiky::exportPdf() {
    const auto report = askForReport(
        lng::Dialogs("statIncludeChartInReport", "Chcete do PDF reportu vložit také obrázek aktuálního grafu?"),
        lng::Dialogs("statExportPDFTitle", "Export do PDF"));
    if (report)
        ExportPdf(this, PdfPath(result_), OverviewHtml(*report));
}

void TfmStatistiky::print() {
    const auto report =
        askForReport(lng::Dialogs("statIncludeChartInPrint", "Chcete vytisknout také aktuální graf?"), text::Print);
    // Without a report the question was cancelled, and nothing is printed. The callback draws from
    // the report made above, so the chart is the one shown when the question was answered.
    if (report)
        PrintDocument(this, report->documentName, QPageLayout::Portrait,
                      [&](QPagedPaintDevice& printer, const StepProgress&) { PrintOverview(*report, printer); });
}

} // namespace karvon
