/*
 * Checks the yearly figures that the program shows for a vehicle against sums that SQL takes from
 * the same rows, on a database built here or on a copy of one that the environment names. SumInSql
 * fills one YearSums for a vehicle and a year, and Comparison holds it against the pages, then the
 * statistics engine and window, then the exported tax pack. Amounts are compared as whole cents,
 * or as the text that Money makes of them. The three pages share one Selection, so the vehicle and
 * the period must be set in it before a page is read.
 */
#include "finances/ui/expenses_page.h"
#include "foundation/common/phrases.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/db/schema.h"
#include "foundation/lang/texts.h"
#include "refuelling/ui/refuelling_page.h"
#include "statistics/engine.h"
#include "statistics/tax/choices.h"
#include "statistics/tax/exporter.h"
#include "statistics/tax/options.h"
#include "statistics/ui/statistics_dialog.h"
#include "support/database_test.h"
#include "support/readers.h"
#include "support/widgets.h"
#include "trips/rates/compensation.h"
#include "trips/rates/travel_rates.h"
#include "trips/ui/logbook_page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDateEdit>
#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <map>

// Every total that the program shows for a year, on the pages, in the statistics and in the tax pack, against SQL sums
// over the same rows.
namespace karvon::tax {
namespace {

using test::SheetContent;

// Rounds to the nearest cent, so that a double's error cannot split two equal amounts: a product a
// hair below 123457 still gives 123457. Rounding also happens before amounts are added, which
// keeps the additions exact.
qint64 Cents(double amount) {
    return std::llround(amount * 100);
}

/// What one vehicle's year holds, in cents, as SQL adds it up.
struct YearSums {
    qint64 fuelGross = 0;
    qint64 fuelNet = 0;
    qint64 expenseGross = 0;
    qint64 expenseNet = 0;                    ///< An expense without a VAT rate has none.
    qint64 expenseNetAtDefaultRate = 0;       ///< As the statistics count an expense without a rate.
    std::map<int, qint64> expensesByCategory; ///< Gross.
    std::map<int, qint64> expenseNetsByCategory;
    qint64 incomes = 0;
    qint64 allowances = 0;         ///< Stored, of the business trips that set out in the year.
    qint64 allowancesArriving = 0; ///< Those of the business trips that arrive in the year, as the tax pack lists them.
    // Distances are whole kilometres, not cents. This one and businessDistance go by the day of
    // departure, distanceArriving by the day of arrival.
    qint64 distance = 0;
    qint64 businessDistance = 0;
    qint64 distanceArriving = 0;
};

QString Money(qint64 cents) {
    return FormatMoney(static_cast<double>(cents) / 100);
}

/// Sums in SQL. A net of 0 is none, and a missing one is worked out of the gross row by row, as each row shows it, at
/// the row's VAT rate. A refuelling without a rate has the one that new records start with; an expense has none,
/// except in the statistics.
YearSums SumInSql(db::Connection& db, int vehicleId, int year) {
    db::Transaction tx(db);
    // BETWEEN includes both ends, so 1 January and 31 December belong to the year. One parameter
    // list serves all the queries, though some of them do not use :sazba.
    const db::Parameters year_{
        {"aid", vehicleId}, {"od", QDate(year, 1, 1)}, {"do", QDate(year, 12, 31)}, {"sazba", DefaultVatRate()}};
    // SUM over no rows is NULL, which becomes 0 here, so a year without records has plain zeros to
    // compare with.
    const auto cents = [&](const QString& sql) { return Cents(tx.scalar<double>(sql, year_).value_or(0)); };
    // NULLIF turns a stored net of 0 into NULL, and COALESCE then falls through to the
    // calculation. With a gross of 1234.57 and a rate of 19 it gives 1234.57 * 100 / 119 =
    // 1037.45. ROUND works on each row, inside the SUM; rounding only the finished sum could
    // differ by some cents.
    const QString netAtRate = "COALESCE(NULLIF(cena_bez_dph, 0), ROUND(CAST(%1 AS DOUBLE PRECISION) * 100 / (100 + "
                              "COALESCE(sazba_dph, %2)), 2))";
    // The two-argument arg() replaces both markers in one pass, so the "%1" it puts in survives as
    // the marker for the gross column. Two chained calls would overwrite it with the rate.
    const QString net = netAtRate.arg("%1", "CAST(:sazba AS INTEGER)");
    const QString inYear = " WHERE aid = :aid AND datum BETWEEN :od AND :do";
    YearSums sums;
    sums.fuelGross = cents("SELECT SUM(celkova_cena) FROM tankovani" + inYear);
    sums.fuelNet = cents("SELECT SUM(" + net.arg("celkova_cena") + ") FROM tankovani" + inYear);
    sums.expenseGross = cents("SELECT SUM(cena) FROM vydaje" + inYear);
    // A missing rate counts as 0 here, so the net equals the gross: 99.99 stays 99.99. The next
    // sum takes the default rate instead, which at 21, for example, would make it 82.64.
    sums.expenseNet = cents("SELECT SUM(" + netAtRate.arg("cena", "0") + ") FROM vydaje" + inYear);
    sums.expenseNetAtDefaultRate = cents("SELECT SUM(" + net.arg("cena") + ") FROM vydaje" + inYear);
    // The nets by category use the default rate, as the statistics do. A category without expenses
    // in the year gets no entry in either map.
    tx.forEach("SELECT typ, SUM(cena) AS gross, SUM(" + net.arg("cena") + ") AS net FROM vydaje" + inYear +
                   " GROUP BY typ",
               year_, [&](const db::Row& row) {
                   sums.expensesByCategory[row.integer("typ")] = Cents(row.real("gross"));
                   sums.expenseNetsByCategory[row.integer("typ")] = Cents(row.real("net"));
               });
    sums.incomes = cents("SELECT SUM(cena) FROM prijmy" + inYear);
    // The trip columns hold a time as well. Without the cast, a trip that sets out at 20:00 on 31
    // December would lie after :do, which is that day's midnight, and would drop out of the year.
    const QString trips = " FROM jizdy WHERE aid = :aid AND CAST(%1 AS DATE) BETWEEN :od AND :do";
    // A trip whose final reading is below its first counts as 0 and takes nothing off the others.
    // If a reading is missing, MAXVALUE gives NULL and SUM passes over the row.
    const QString km = "SUM(MAXVALUE(tachometr_cil - tachometr_start, 0))";
    sums.distance = tx.scalar<qint64>("SELECT " + km + trips.arg("datum_odjezdu"), year_).value_or(0);
    sums.distanceArriving = tx.scalar<qint64>("SELECT " + km + trips.arg("datum_prijezdu"), year_).value_or(0);
    sums.businessDistance =
        tx.scalar<qint64>("SELECT " + km + trips.arg("datum_odjezdu") + " AND typ_jizdy = 1", year_).value_or(0);
    // The %1 inside trips is still open here, so the same text serves for both dates below.
    const QString allowances = "SELECT SUM(celkova_nahrada)" + trips + " AND typ_jizdy = 1";
    sums.allowances = cents(allowances.arg("datum_odjezdu"));
    sums.allowancesArriving = cents(allowances.arg("datum_prijezdu"));
    return sums;
}

/// Each SUM in a sheet against the cells it adds, to the cent.
void ExpectSumsOfRows(const SheetContent& sheet) {
    // Matches a formula that is one SUM over one range and nothing else. The column is taken from
    // the first cell of the range, so the range is expected to stay within that column.
    static const QRegularExpression sum(R"(^SUM\(([A-Z]+)(\d+):([A-Z]+)(\d+)\)$)");
    for (auto cell = sheet.cells.begin(); cell != sheet.cells.end(); ++cell) {
        const QRegularExpressionMatch parts = sum.match(cell->formula);
        if (!parts.hasMatch())
            continue;
        // Each cell is rounded to cents before it is added, so the foot must equal the sum of the
        // amounts as shown, not of hidden fractions. A range that ends before it starts expects 0.
        qint64 expected = 0;
        for (int row = parts.captured(2).toInt(); row <= parts.captured(4).toInt(); ++row)
            expected += Cents(sheet[parts.captured(1) + QString::number(row)].number());
        EXPECT_EQ(Cents(cell->number()), expected) << qPrintable(sheet.name + "!" + cell.key() + " = " + cell->formula);
    }
}

/// The value of the SUM at the foot of the column with this heading, over the rows of the records.
std::optional<double> ColumnSum(const SheetContent& sheet, const QString& heading) {
    // Records start in row 7 with their headings in row 6. For column C the formula must therefore
    // begin with "SUM(C7:" and the heading must stand in C6, which leaves out sums that start in
    // other rows.
    constexpr int FirstRecordRow = 7;
    for (auto cell = sheet.cells.begin(); cell != sheet.cells.end(); ++cell) {
        // Cuts the cell's name at its first digit, so "AB12" gives "AB".
        const QString column = cell.key().section(QRegularExpression("\\d"), 0, 0);
        if (cell->formula.startsWith(QString("SUM(%1%2:").arg(column).arg(FirstRecordRow)) &&
            sheet[column + QString::number(FirstRecordRow - 1)].text() == heading)
            return cell->number();
    }
    return std::nullopt;
}

// simplified() turns each run of white space, non-breaking spaces and line ends included, into one
// plain space on both sides. A figure is thus found even where the text groups its digits with
// another kind of space or wraps a line.
void ExpectShows(const QString& where, const QString& text, const QString& figure) {
    EXPECT_TRUE(text.simplified().contains(QString(figure).simplified()))
        << qPrintable(where) << ": " << qPrintable(figure) << " is not in " << qPrintable(text.simplified());
}

/// The pages, the statistics and the tax pack of one database, year by year.
class Comparison {
public:
    // The pages are members with initializers of their own, so they already exist when this body
    // gives them a size.
    Comparison(db::Connection& db, QString outputFolder) : db_(db), outputFolder_(std::move(outputFolder)) {
        for (QWidget* page : std::initializer_list<QWidget*>{&refuellings_, &logbook_, &expenses_})
            page->resize(1200, 400);
    }

    // Read anew for each pack, so it can be changed between two calls of compareYears. Without
    // PDFs the workbook is still made and compared.
    bool withPdf = true;

    /// Compares every total of each year with its SQL sums, and returns those sums.
    std::map<int, YearSums> compareYears(int vehicleId, const QString& name, const std::vector<int>& years) {
        std::map<int, YearSums> all;
        // The vehicle is set once for all the years; comparePages then changes only the period.
        selection_.setVehicle({vehicleId, name});
        for (const int year : years) {
            SCOPED_TRACE(year);
            const YearSums sums = SumInSql(db_, vehicleId, year);
            all[year] = sums;
            comparePages(year, sums);
            compareStatistics(vehicleId, year, sums);
            comparePack(vehicleId, year, sums);
        }
        return all;
    }

    void comparePages(int year, const YearSums& sums) {
        selection_.setPeriod({year, 0});
        // The summary is read only after the page is shown and its events have settled, so that it
        // belongs to the period just selected.
        const auto statusOf = [](Page& page) {
            test::Show(page);
            test::Settle();
            return page.status().summary;
        };
        const QString fuel = statusOf(refuellings_);
        ExpectShows("refuellings", fuel, Labelled(lng::Other("Total"), Money(sums.fuelGross)));
        if (VatPayer())
            ExpectShows("refuellings", fuel, Labelled(lng::Other("TotalNoVat"), Money(sums.fuelNet)));

        const QString trips = statusOf(logbook_);
        ExpectShows("logbook", trips, FormatNumber(static_cast<double>(sums.distance)) + " " + DistanceUnit());
        // The line with the allowances is looked for only when there are some to show.
        if (sums.allowances > 0)
            ExpectShows("logbook", trips, Labelled(lng::Dialogs("dlgRBTravelAllowancesTotal"), Money(sums.allowances)));

        const QString finances = statusOf(expenses_);
        ExpectShows("expenses", finances, Labelled(lng::MenuTools("Expenditures"), Money(sums.expenseGross)));
        // This net takes an expense without a rate at its full price, unlike the statistics, which
        // apply the default rate to it.
        if (VatPayer())
            ExpectShows("expenses", finances, Labelled(lng::Other("TotalNoVat"), Money(sums.expenseNet)));
        ExpectShows("expenses", finances, Labelled(lng::MenuTools("Incomes"), Money(sums.incomes)));
    }

    void compareStatistics(int vehicleId, int year, const YearSums& sums) {
        for (const bool withoutVat : {false, true}) {
            SCOPED_TRACE(withoutVat ? "without VAT" : "with VAT");
            TStatParams params = TStatistikyEngine::defaultParams(vehicleId, withoutVat);
            params.choosePeriod(StatPeriod::Custom, YearPeriod(year).dates);
            params.compareVehicles = false;
            const TStatVysledek result = TStatistikyEngine(db_).compute(params);
            EXPECT_EQ(Cents(result.fuelCost), withoutVat ? sums.fuelNet : sums.fuelGross);
            // The engine splits expenses into repairs and others. The SQL sum does not, so the two
            // parts are added before they are compared.
            EXPECT_EQ(Cents(result.otherCosts + result.repairCosts),
                      withoutVat ? sums.expenseNetAtDefaultRate : sums.expenseGross);
            const auto& byCategory = withoutVat ? sums.expenseNetsByCategory : sums.expensesByCategory;
            for (const TStatKategorieVydajuBod& slice : result.charts.expenseCategories) {
                // Fuel has a slice of its own and no expense category. For the other slices at()
                // throws if SQL found no expenses in that category, so a slice that should not be
                // there fails the test.
                const qint64 expected =
                    slice.isFuel ? (withoutVat ? sums.fuelNet : sums.fuelGross) : byCategory.at(slice.categoryId);
                EXPECT_EQ(Cents(slice.amount), expected) << qPrintable(slice.name);
            }
            EXPECT_EQ(Cents(result.incomes), sums.incomes);
            EXPECT_EQ(Cents(result.travelAllowances), sums.allowances);
            EXPECT_EQ(std::llround(result.tripDistance), sums.distance);
        }
        compareStatisticsWindow(vehicleId, year, sums);
    }

    /// The figures of the window's overview, by their names.
    void compareStatisticsWindow(int vehicleId, int year, const YearSums& sums) {
        stats::ChartOptions chartOptions;
        // chartOptions is declared before the window and so outlives it.
        TfmStatistiky window(nullptr, db_, stats::Opening{vehicleId}, chartOptions);
        test::Show(window);
        test::Choose(window, "cboObdobi", "Custom period");
        test::Find<QDateEdit>(window, "dtpDo").setDate({year, 12, 31});
        test::Find<QDateEdit>(window, "dtpOd").setDate({year, 1, 1});
        const auto figures = [&] {
            const auto& grid = test::Find<QAbstractItemView>(window, "sgMetriky");
            const QStringList names = test::ColumnTexts(grid, 0);
            const QStringList values = test::ColumnTexts(grid, 1);
            // If a name occurs twice, emplace keeps the first row. A name without a value gets an
            // empty text, which then fails the comparison.
            std::map<QString, QString> byName;
            for (int row = 0; row < names.size(); ++row)
                byName.emplace(names[row], values.value(row));
            return byName;
        };
        for (const bool withoutVat : {false, true}) {
            SCOPED_TRACE(withoutVat ? "window without VAT" : "window with VAT");
            // A click toggles the box, so it is clicked only when its state differs from the one
            // wanted, whichever state the window opens in.
            if (withoutVat != test::Find<QAbstractButton>(window, "cbBezDPH").isChecked())
                test::Click(window, "cbBezDPH");
            // Read again on each pass, because the box changes the figures in the grid.
            const auto shown = figures();
            const auto figure = [&](const char* name) {
                const auto found = shown.find(name);
                // A figure that is missing becomes a text such as "no Fuel costs", so the failure
                // names what was not found.
                return found != shown.end() ? found->second : QString("no %1").arg(name);
            };
            EXPECT_EQ(figure("Fuel costs"), Money(withoutVat ? sums.fuelNet : sums.fuelGross));
            EXPECT_EQ(figure("Total operating costs"), Money(withoutVat ? sums.fuelNet + sums.expenseNetAtDefaultRate
                                                                        : sums.fuelGross + sums.expenseGross));
            EXPECT_EQ(figure("Incomes"), Money(sums.incomes));
            // These figures are compared for equality, without simplified(), so the non-breaking
            // space before the unit has to match as well.
            const auto km = [](qint64 distance) { return FormatNumber(static_cast<double>(distance)) + "\u00a0km"; };
            EXPECT_EQ(figure("Business trips"), km(sums.businessDistance));
            EXPECT_EQ(figure("Private trips"), km(sums.distance - sums.businessDistance));
            EXPECT_EQ(figure("Travel allowances from the logbook"), Money(sums.allowances));
        }
    }

    void comparePack(int vehicleId, int year, const YearSums& sums) {
        TTaxExportOptions options =
            OptionsFor({.companyName = "Firma s.r.o.", .ico = "12345678", .vatPayer = VatPayer()});
        options.dates = YearPeriod(year).dates;
        options.periodLabel = QString::number(year);
        options.reports = TaxReportLogbook | TaxReportFuel | TaxReportTravel | TaxReportExpenses;
        options.vehicleIds = {vehicleId};
        options.makePdf = withPdf;
        // Each vehicle and year has its own folder, such as "/3-2025/", so the packs of one
        // comparison do not overwrite each other.
        options.outputFolder = outputFolder_ + QString("/%1-%2/").arg(vehicleId).arg(year);
        QDir().mkpath(options.outputFolder);
        const TTaxExportResult result = TTaxReportExporter::exportReport(db_, options);
        // Finds a file of the pack by how its name starts, as the rest of the name can vary.
        // Without a match the result is an empty name.
        const auto file = [&](const QString& start) {
            const auto found = std::ranges::find_if(
                result.files, [&](const QString& name) { return QFileInfo(name).fileName().startsWith(start); });
            return found != result.files.end() ? *found : QString();
        };

        const auto sheets = test::ReadWorkbook(file("Podklady_FU_"));
        // The sheets are used by position below: logbook, fuel, travel, expenses. ASSERT leaves
        // this method at once if the number differs, before an index can run past the end.
        ASSERT_EQ(sheets.size(), 4);
        for (const SheetContent& sheet : sheets)
            ExpectSumsOfRows(sheet);
        const auto sum = [](const SheetContent& sheet, const QString& heading) {
            return Cents(ColumnSum(sheet, heading).value_or(0));
        };
        // The heading of the gross column depends on whether the firm pays VAT, and the columns
        // with the net are looked up only for a payer.
        const QString gross = options.taxpayer.vatPayer ? "Total with VAT" : "Total price";
        // sum() returns hundredths for whatever column it reads, so kilometres are scaled to
        // match: 1152 km is compared as 115200.
        EXPECT_EQ(sum(sheets[0], "Driven (km)"), sums.distanceArriving * 100);
        EXPECT_EQ(sum(sheets[1], gross), sums.fuelGross);
        EXPECT_EQ(sum(sheets[2], "Total allowance"), sums.allowancesArriving);
        EXPECT_EQ(sum(sheets[3], gross), sums.expenseGross);
        if (options.taxpayer.vatPayer) {
            EXPECT_EQ(sum(sheets[1], "Net amount"), sums.fuelNet);
            EXPECT_EQ(sum(sheets[3], "Net amount"), sums.expenseNet);
        }
        if (!withPdf)
            return;

        ExpectShows("fuel PDF", test::PdfText(file("Prehled_PHM_")), Money(sums.fuelGross));
        const QString expenses = test::PdfText(file("Provozni_vydaje_"));
        ExpectShows("expenses PDF", expenses, Money(sums.expenseGross));
        // The categories are compared by their gross, for a VAT payer too.
        for (const auto& [category, amount] : sums.expensesByCategory)
            ExpectShows("expenses PDF", expenses, Money(amount));
        if (options.taxpayer.vatPayer) {
            ExpectShows("fuel PDF", test::PdfText(file("Prehled_PHM_")), Money(sums.fuelNet));
            ExpectShows("expenses PDF", expenses, Money(sums.expenseNet));
        }
        if (sums.allowancesArriving > 0)
            ExpectShows("travel PDF", test::PdfText(file("Cestovni_nahrady_")), Money(sums.allowancesArriving));
        ExpectShows("logbook PDF", test::PdfText(file("Kniha_jizd_")),
                    FormatNumber(static_cast<double>(sums.distanceArriving)));
    }

private:
    db::Connection& db_;
    QString outputFolder_;
    // Members are constructed in the order of their declaration, and the pages receive db_ and
    // selection_, so both must stay above them.
    Selection selection_;
    TfraTankovani refuellings_{db_, selection_};
    TfraJizdy logbook_{db_, selection_};
    TfraVydaje expenses_{db_, selection_};
};

// Holds one car and a second expense category, both stored before a test's body runs. The records
// are added only by addYears, so a test that brings its own database can do without them.
class Totals : public test::DatabaseTest {
protected:
    /// Three years of one car: refuellings at home with a stored net, with none, and abroad; expenses with a net
    /// fixed by hand and without one, in two categories, one of them a repair; incomes; trips with allowances.
    void addYears() {
        // One odometer runs through all three years, so the readings only ever rise, and each trip
        // is placed relative to the latest reading.
        int odometer = 10'000;
        for (const int year : {2024, 2025, 2026}) {
            for (int month = 1; month <= 5; ++month) {
                const QDate day(year, month, 3 + month);
                // In January this gives 32.48 litres and 1249.80 in all. Only the even months
                // store a net, such as 1068.19 for February's 1292.51; in the odd months it has to
                // be worked out.
                const double litres = 31.37 + month * 1.11;
                const double total = Round2(litres * 38.479);
                addRefuelling(
                    car_, day, odometer += 437, litres,
                    {{"celkova_cena", total},
                     {"cena_za_l", 38.479},
                     {"cena_bez_dph", month % 2 ? db::Value(std::nullopt) : db::Value(Round2(total / 1.21))}});
                addRefuelling(car_, day.addDays(9), odometer += 211, 20.01,
                              {{"celkova_cena", 1234.57},
                               {"cena_cizi", 49.13},
                               {"cena_mena", "EUR"},
                               {"kurz", 1234.57 / 49.13},
                               {"sazba_dph", 19},
                               {"cena_bez_dph", std::nullopt}});
                // The nets do not follow from the gross: January has 333.34 with 250, where a rate
                // of 21 would give 275.49. A total that recalculates a stored net therefore does
                // not match.
                addExpense(car_, day, 333.33 * month + 0.01, {{"cena_bez_dph", month % 2 ? 250 : 275.55}});
                addExpense(car_, day.addDays(1), 1111.11 + month,
                           {{"cena_bez_dph", std::nullopt}, {"typ", insurance_}});
                // The incomes of a year come to 15 * 1000.01 = 15000.15.
                addRow("prijmy", {{"aid", car_}, {"cena", 1000.01 * month}, {"datum", day}, {"typ", 1}});
                if (month == 3) {
                    // Neither a net nor a rate, and a net of 0, which is none.
                    addRefuelling(
                        car_, day.addDays(12), odometer += 50, 10.33,
                        {{"celkova_cena", 397.49}, {"cena_bez_dph", std::nullopt}, {"sazba_dph", std::nullopt}});
                    addExpense(car_, day.addDays(3), 99.99,
                               {{"cena_bez_dph", std::nullopt}, {"sazba_dph", std::nullopt}});
                    addExpense(car_, day.addDays(4), 77.77, {{"cena_bez_dph", 0}});
                    addRefuelling(car_, day.addDays(13), odometer += 40, 8.21,
                                  {{"celkova_cena", 315.91}, {"cena_bez_dph", 0}});
                }
                // Each month has a business trip of 208 km and, two days later, a private one of 3
                // km that ends at the latest reading. With the 97 km at the New Year, a year by
                // departure has 5 * 211 + 97 = 1152 km, of which 1137 are business.
                addAllowanceTrip(WallTime(day, {7, 0}), odometer - 211, odometer - 3, month);
                addTrip(car_, WallTime(day.addDays(2), {18, 0}), odometer - 3, odometer, {{"typ_jizdy", 0}});
            }
            // Over the New Year: the pages count it in the year it sets out, the tax pack in the year it arrives.
            addAllowanceTrip(WallTime({year, 12, 31}, {20, 0}), odometer, odometer + 97, 2);
            // The next year starts from the reading at which this trip ended.
            odometer += 97;
        }
        // Must follow the loops, because it links the expense with the highest id, the insurance
        // of May 2026, to the repair.
        addRow("opravy", {{"aid", car_}, {"datum", QDate(2025, 3, 7)}, {"vid3", lastExpense()}});
    }

    /// A business trip in one's own car, stored with the allowance that the program works out for it.
    void addAllowanceTrip(const QDateTime& departure, int start, int end, int meals) {
        // The length and the free meals vary with the last argument: 1 gives 7 hours with 1 free
        // meal, 5 gives 19 hours with 2. The trip at the New Year passes 2, so it takes 10 hours
        // and arrives at 06:00 on 1 January.
        const TTripCompensationInput input{.type = CompensationType::PerDiemPrivateVehicle,
                                           .departure = departure,
                                           .arrival = departure.addSecs(3600 * (4 + 3 * meals)),
                                           .distance = end - start,
                                           .freeMeals = meals % 3,
                                           .perKmRate = 5.8,
                                           .fuelPrice = 38.479,
                                           .consumption = 5.9,
                                           .incidentals = 17.35 * meals};
        // The rates are those for the day of departure. The row below stores the results together
        // with the inputs they came from.
        const TTripCompensation allowance =
            CalcTripCompensation(GetTravelRates(RatesDirectory(db_), CurrentJurisdiction(), departure.date()), input);
        addTrip(car_, departure, start, end,
                {{"datum_prijezdu", input.arrival},
                 {"typ_nahrady", 1},
                 {"sazba_amortizace", input.perKmRate},
                 {"cena_phm", input.fuelPrice},
                 {"spotreba_phm", input.consumption},
                 {"bezplatna_jidla", input.freeMeals},
                 {"stravne", allowance.perDiem},
                 {"vedlejsi_vydaje", input.incidentals},
                 {"celkova_nahrada", allowance.total}});
    }

    int lastExpense() { return scalar("SELECT MAX(id) FROM vydaje"); }

    const int car_ = addVehicle("Octavia", {{"spotreba", "5,9"}});
    const int insurance_ = addRow("typy_vydaju", {{"popis", "Pojištění"}});
};

TEST_F(Totals, EveryTotalIsTheSumOfItsRows) {
    addYears();
    for (const bool payer : {true, false}) {
        SCOPED_TRACE(payer ? "VAT payer" : "not a VAT payer");
        // Set before the Comparison is made, since its pages, the SQL sums and the pack's options
        // are all to work under the same setting. Each pass builds new pages and writes to its own
        // folder.
        settings::VatPayer.set(payer);
        Comparison(db_, path(payer ? "payer" : "other")).compareYears(car_, "Octavia", {2024, 2025, 2026});
    }
}

/// The same comparison on a database of one's own, such as the benchmark's fleet (`karvon_bench --write-fleet`):
/// KARVON_TOTALS_DATABASE names it, and a copy of it is compared. The first vehicle's pack includes its PDFs.
TEST_F(Totals, OnTheDatabaseNamedByTheEnvironment) {
    const QString original = qEnvironmentVariable("KARVON_TOTALS_DATABASE");
    if (original.isEmpty())
        GTEST_SKIP() << "KARVON_TOTALS_DATABASE names no database";
    // The indexes are added to the copy, so the named database stays as it was. If copying fails,
    // the test ends here.
    ASSERT_TRUE(QFile::copy(original, path("compared.fdb")));
    // As a VAT payer, because only then are the nets on the pages and in the pack compared.
    settings::VatPayer.set(true);
    db::Connection compared(path("compared.fdb"));
    compared.open();
    db::AddReadingIndexes(compared);
    const auto vehicles =
        db::Transaction(compared).all("SELECT id, nazev FROM auta ORDER BY id", {}, [](const db::Row& row) {
            return std::pair{row.integer("id"), row.text("nazev")};
        });
    // The years run from the first refuelling of any vehicle to the last one. A vehicle without
    // records in one of them is still compared, with sums of 0.
    const auto [first, last] = db::Transaction(compared)
                                   .first("SELECT MIN(datum) AS od, MAX(datum) AS po FROM tankovani", {},
                                          [](const db::Row& row) {
                                              return std::pair{row.date("od").year(), row.date("po").year()};
                                          })
                                   .value();
    std::vector<int> years;
    for (int year = first; year <= last; ++year)
        years.push_back(year);

    std::map<int, YearSums> fleet;
    Comparison comparison(compared, path("packs"));
    for (const auto& [id, name] : vehicles) {
        SCOPED_TRACE(qPrintable(name));
        // vehicles is sorted by id, so its front is the vehicle with the lowest one. The flag must
        // be set before compareYears, which makes the packs.
        comparison.withPdf = id == vehicles.front().first;
        for (const auto& [year, sums] : comparison.compareYears(id, name, years)) {
            // A year met for the first time starts with zeros, to which each vehicle's sums are
            // added.
            YearSums& all = fleet[year];
            // Pointers to members let one loop add the nine figures that the table prints. The
            // other fields of the fleet's sums stay at 0 or empty.
            for (const auto part : {&YearSums::fuelGross, &YearSums::fuelNet, &YearSums::expenseGross,
                                    &YearSums::expenseNet, &YearSums::incomes, &YearSums::allowances,
                                    &YearSums::allowancesArriving, &YearSums::distance, &YearSums::distanceArriving})
                all.*part += sums.*part;
        }
    }
    // The table is only printed, not checked: it lets a reader set the fleet's totals beside
    // figures from elsewhere.
    std::cout
        << "year | fuel | fuel net | expenses | expenses net | incomes | allowances (by departure / arrival) | km "
           "(by departure / arrival)\n";
    for (const auto& [year, sums] : fleet) {
        std::cout << year << " | " << qPrintable(Money(sums.fuelGross)) << " | " << qPrintable(Money(sums.fuelNet))
                  << " | " << qPrintable(Money(sums.expenseGross)) << " | " << qPrintable(Money(sums.expenseNet))
                  << " | " << qPrintable(Money(sums.incomes)) << " | " << qPrintable(Money(sums.allowances)) << " / "
                  << qPrintable(Money(sums.allowancesArriving)) << " | " << sums.distance << " / "
                  << sums.distanceArriving << "\n";
    }
}

} // namespace
} // namespace karvon::tax
