/*
 * Drives the statistics window as a user would, through its named widgets, and checks what its
 * cards, grids, charts and exports then show. The fixture opens the window over the test database,
 * and its helpers read the widgets of whichever window was opened last. Data mostly flows from
 * rows added to the database, through filters and tabs, to displayed texts or to files that are
 * read back. Rows have to be there before `open`, and answers to dialogs have to be queued before
 * the click that raises them. Two tests at the start need no database and check drawing alone.
 */
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "statistics/ui/chart_view.h"
#include "statistics/ui/kpi_card_view.h"
#include "statistics/ui/statistics_dialog.h"
#include "statistics_test.h"
#include "support/printing.h"
#include "support/readers.h"
#include "support/widgets.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>

namespace karvon::test {
namespace {

using stats::Tab;
using testing::ElementsAre;
using testing::HasSubstr;

class StatisticsWindow : public StatisticsTest {
protected:
    // A second call builds the new window before the old one is destroyed. Both are handed the
    // same `options_`, so a choice made in one can be looked for in the next.
    void open(int vehicleId, Tab tab = Tab::Overview) {
        window_ = std::make_unique<TfmStatistiky>(nullptr, db_, stats::Opening{vehicleId, tab}, options_);
        Show(*window_);
    }

    // `simplified` turns no-break spaces into plain ones, so that the expected amounts can be
    // written with ordinary spaces.
    QString card(int number) const {
        return Find<stats::KpiCardView>(*window_, QString("pnlKPI%1").arg(number)).card().value.simplified();
    }

    QStringList column(const QString& grid, int position) const {
        return ColumnTexts(Find<QAbstractItemView>(*window_, grid), position);
    }

    // Leaves the window on its second page with the last chart selected. With `hasData` false the
    // picture is not checked, since an empty chart may have no colour at all; the visibility of
    // the column option is checked either way.
    void showEveryChart(const QString& name, bool hasData) {
        Find<QTabWidget>(*window_, "PageControl1").setCurrentIndex(1);
        for (int chart = 0; chart < stats::TrendNames().size(); ++chart) {
            Find<QListWidget>(*window_, "lbGrafy").setCurrentRow(chart);
            Settle();
            Snapshot(*window_, name + QString::number(chart));
            EXPECT_EQ(Find(*window_, "cbGrafSloupcovy").isVisible(), chart == 3);
            EXPECT_TRUE(!hasData || !Find<stats::ChartView>(*window_, "ChartGrafy").image().allGray());
        }
    }

    stats::ChartOptions options_;
    std::unique_ptr<TfmStatistiky> window_;
};

TEST(KpiCard, ATitleTooWideForItsCardWrapsRatherThanBeingCut) {
    // The value and the note stay the same, so only the title can change the height. At 140 pixels
    // the long title needs more room; at 2000 it fits on one line, and the height must return to
    // that of the short title.
    stats::KpiCardView card(Qt::blue);
    card.setCard({"Km", "100,0 %", "2 400 km / 2 400 km"});
    const int oneLine = card.heightForWidth(140);
    card.setCard({"Podíl služebních jízd na ujeté vzdálenosti", "100,0 %", "2 400 km / 2 400 km"});
    EXPECT_GT(card.heightForWidth(140), oneLine);
    EXPECT_EQ(card.heightForWidth(2000), oneLine);
}

/// The labels at the ends of an axis stand wholly within the chart, however wide its last value is.
TEST(ChartAxes, KeepTheirLastLabelWhole) {
    // Steps of nine days from 1 January end exactly on 18 December, 39 steps later, so the last
    // point lies at the very end of the range. The values move between 37.5 and 39.5.
    std::vector<stats::TimePoint> year;
    for (QDate day(2026, 1, 1); day <= QDate(2026, 12, 18); day = day.addDays(9))
        year.push_back({day, 37.5 + day.month() % 3});
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QString("%1/2026").arg(month, 2, 10, QChar('0'));
    // Each chart puts something different at the right end: a long number, a date, the last month
    // or a long category name.
    const std::pair<const char*, stats::Chart> charts[]{
        {"driver comparison",
         {.plot = stats::ItemPlot{.shape = stats::ItemPlot::Shape::Rows,
                                  .items = {{"Jan Novák", 1'175'368}, {"Petr Svoboda", 555'318}}},
          .showLegend = false}},
        {"price over a year", {.unit = "Kč/l", .plot = stats::TimePlot{.title = "Nafta", .points = year}}},
        {"costs by month",
         {.plot =
              stats::MonthPlot{.months = months, .series = {{.title = "Palivo", .values = QList<double>(12, 9e5)}}}}},
        {"costs by kind",
         {.plot = stats::ItemPlot{.shape = stats::ItemPlot::Shape::Columns,
                                  .items = {{"Palivo", 1e6}, {"Servis a opravy vozidel", 2e5}}}}},
    };
    for (const auto& [name, chart] : charts) {
        stats::ChartView view;
        view.setChart(chart);
        const QImage image = view.image();
        // Anything drawn at the right edge was cut there.
        constexpr int edge = 3;
        // One pixel that is not pure white in the last three columns is enough to fail the chart,
        // whose name the message then gives.
        bool blank = true;
        for (int x = image.width() - edge; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y)
                blank = blank && image.pixelColor(x, y) == Qt::white;
        }
        EXPECT_TRUE(blank) << name;
    }
}

TEST_F(StatisticsWindow, FollowsItsFilters) {
    settings::VatPayer.set(true);
    open(car_);
    EXPECT_EQ(TextOf(*window_, "StatusBar1"), "Octavia  |  Period: 01.01.2026 - 31.12.2026  |  Without VAT");
    // The window opened without VAT, so this click switches the amounts to include it, as the
    // status bar confirms further down.
    Click(*window_, "cbBezDPH");
    EXPECT_EQ(card(2), "7 660,00 Kč");
    EXPECT_FALSE(Find(*window_, "cbZahrnoutVyrazena").isVisible());

    Choose(*window_, "cboRozsah", "Whole fleet");
    // With no fixed period the status bar shows the span of the dates found, which begins in
    // December 2025, and the start date can't be edited.
    Choose(*window_, "cboObdobi", "All");
    EXPECT_EQ(TextOf(*window_, "StatusBar1"), "Whole fleet (1)  |  Period: All (20.12.2025 - 03.05.2026)  |  With VAT");
    EXPECT_TRUE(Find(*window_, "cbZahrnoutVyrazena").isVisible());
    EXPECT_FALSE(Find(*window_, "dtpOd").isEnabled());

    // The same car has 1 800 km over the whole year, so 300 km shows that the new start date
    // reached the cards.
    Choose(*window_, "cboObdobi", "Custom period");
    Find<QDateEdit>(*window_, "dtpOd").setDate({2026, 4, 1});
    EXPECT_EQ(card(4), "300 km");
}

TEST_F(StatisticsWindow, DrawsEveryChartAndKeepsItsOptions) {
    open(car_);
    Snapshot(*window_, "overview");
    showEveryChart("year", true);
    Click(*window_, "cbGrafLegenda");
    // The legend was switched off in the previous window. A new window hides it too only if the
    // choice was kept in `options_`.
    open(car_, Tab::Charts);
    EXPECT_FALSE(Find(*window_, "ChartGrafy").findChild<QChartView*>()->chart()->legend()->isVisible());
}

TEST_F(StatisticsWindow, HasAnOrderlyEmptyState) {
    open(addVehicle("New"));
    EXPECT_THAT((QStringList{card(1), card(2), card(3), card(4), card(5)}),
                ElementsAre("---", "0,00 Kč", "---", "0 km", "---"));
    // "nan" is looked for anywhere but "inf" only at the end of a word, so a text such as
    // "information" does not fail the check.
    EXPECT_FALSE(
        (column("sgMetriky", 1) + column("sgMetriky", 2)).join(' ').contains(QRegularExpression("nan|inf\\b")));
    showEveryChart("empty", false);
}

TEST_F(StatisticsWindow, ComparesWithoutASelectedVehicle) {
    // The van drives 70 km but gets no refuelling, so its consumption below has to be dashes and
    // not a number.
    addTrip(addVehicle("Van <b>"), QDate(2026, 1, 1), 0, 70, {{"rid", addDriver()}});
    open(0, Tab::Comparison);
    // The grid joins the unit with no-break spaces and word joiners, which look like nothing on
    // screen and so are spelled out here.
    EXPECT_THAT(column("sgSrovnani", 1), ElementsAre("6,00\u00a0l\u2060/\u2060100\u00a0km", "---"));

    Choose(*window_, "cboRozsah", "Whole fleet");
    Click(*window_, "rbSrovnaniRidici");
    Choose(*window_, "cboSrovnaniMetrika", "Number of trips");
    Snapshot(*window_, "namesakes");
    const QChart* chart = Find(*window_, "ChartSrovnani").findChild<QChartView*>()->chart();
    EXPECT_EQ(chart->title(), "Driver comparison — Number of trips");
    // A category axis takes each label only once, so two drivers listed under an identical label
    // would leave a count of 1.
    EXPECT_EQ(static_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).first())->count(), 2);
}

TEST_F(StatisticsWindow, GoesThroughTheOtherVehiclesOnceTheirComparisonIsShown) {
    addTrip(addVehicle("Van"), QDate(2026, 1, 1), 0, 70);
    open(car_);
    // The grid must still be empty here: the other vehicles are gone through only when their tab
    // is first shown. Filling it on opening would fail this line.
    EXPECT_THAT(column("sgSrovnani", 0), ElementsAre());
    Find<QTabWidget>(*window_, "PageControl1").setCurrentIndex(static_cast<int>(Tab::Comparison));
    EXPECT_THAT(column("sgSrovnani", 0), ElementsAre("Octavia", "Van"));
    Find<QTabWidget>(*window_, "PageControl1").setCurrentIndex(static_cast<int>(Tab::Overview));
    EXPECT_EQ(card(4), "1 800 km");
}

TEST_F(StatisticsWindow, CountsTheVehiclesOfTheFleetWhileItWorks) {
    for (const char* name : {"Van", "Truck", "Bus"})
        addTrip(addVehicle(name), QDate(2026, 1, 1), 0, 70);
    open(car_);
    // Created after `open`, so that it hears only the notices raised by the change to the whole
    // fleet.
    const NoticeWatch watch;
    Choose(*window_, "cboRozsah", "Whole fleet");
    EXPECT_EQ(watch.texts(), QStringList{karvon::lng::Dialogs("statComputing")});
    EXPECT_EQ(watch.highestProgress(), 1000);
    EXPECT_FALSE(window_->findChild<QWidget*>("InfoPanel"));
}

TEST_F(StatisticsWindow, ExportsTheGridShownAndItsChart) {
    // The clock stands still, so each export gets the same file name. The file is read right after
    // the click, before a later export can replace it.
    const auto exportedCsv = [&] {
        Click(*window_, "btnExportCSV");
        return ReadFile(ExportDir() + "Statistics_Octavia_15-06-2026_12-00-00.csv").toStdString();
    };
    open(car_);
    EXPECT_THAT(exportedCsv(), HasSubstr("2026\"\r\n\r\n\"Metric\";\"Value\";\"Note\"\r\n"
                                         "\"1. Vehicle and deadlines\";\"\";\"\"\r\n"));
    open(car_, Tab::Comparison);
    // Unlike the grid, the file holds no word joiners around the slash, though the no-break spaces
    // remain.
    EXPECT_THAT(exportedCsv(), HasSubstr("\"Octavia\";\"6,00\u00a0l/100\u00a0km\";\"4,26\u00a0Kč/km\""));

    user_.willChoose(path("chart.png"));
    Click(*window_, "btnSrovnaniPNG");
    EXPECT_EQ(user_.fileChoices.back().start, ExportDir() + "Octavia_srovnani_2026-06-15_12-00.png");
    Click(*window_, "btnSrovnaniKopirovat");
    EXPECT_FALSE(QImage(path("chart.png")).allGray());
    // Comparing sizes ties the copied picture to the saved one without comparing their pixels.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QImage(path("chart.png")).size());
    EXPECT_EQ(TextOf(*window_, "StatusBar1"), "The chart was copied to the clipboard.");
}

TEST_F(StatisticsWindow, ReportsHoldTheChartOfATabNeverShown) {
    // Searches the raw bytes of the file for the entry that marks an embedded image, so the PDF
    // need not be rendered.
    const auto hasPicture = [](const QString& pdf) { return ReadFile(pdf).contains("/Subtype /Image"); };
    // The angle brackets have to come out in the report as text; taken for markup, the word
    // between them would vanish.
    addRow("prohlidky", {{"aid", car_}, {"popis", "Oil <filter>"}, {"statistiky", 1}});
    open(car_);
    user_.willAnswerYes();
    Click(*window_, "btnExportPDF");
    const QString pdf = ExportDir() + "Statistics Octavia (15-06-2026 12-00-00).pdf";
    EXPECT_THAT(PdfText(pdf).toStdString(), HasSubstr("Oil <filter>"));
    EXPECT_TRUE(hasPicture(pdf));

    for (const bool withChart : {true, false}) {
        // Answer 0 prints with the chart and 1 without. Both rounds write to the same file, so a
        // picture left over from the first would fail the second.
        user_.willAnswer(withChart ? 0 : 1);
        WillPrintTo(user_, path("print.pdf"));
        Click(*window_, "btnTisk");
        EXPECT_THAT(PdfText(path("print.pdf")).toStdString(), HasSubstr("Share of business trips: 60,0 %"));
        EXPECT_EQ(hasPicture(path("print.pdf")), withChart);
    }
}

} // namespace
} // namespace karvon::test
