/*
 * Prepares the choices for a tax export: periods with their labels, the years to pick from, and a
 * suggestion of reports and packing. The period functions only calculate, while LoadYears and
 * SuggestReports query the database. The suggestion rests on each vehicle's type and owner, and on
 * its trips only where these do not settle the matter.
 */
#include "statistics/tax/choices.h"

#include "foundation/common/clock.h"
#include "foundation/common/text_format.h"
#include "statistics/tax/records.h"
#include "trips/trip.h"

#include <bit>

namespace karvon::tax {
namespace {

constexpr int MonthsInQuarter = 3;

// One business trip with a kind of allowance or an amount is enough.
bool HasAllowanceTrip(db::Transaction& tx, int vehicleId, DateRange dates) {
    db::Parameters parameters = VehicleAndDays(vehicleId, dates);
    parameters.push_back({"sluzebni", TripType::Business});
    return tx.exists("SELECT FIRST 1 id FROM jizdy WHERE " + TripsOfPeriod +
                         " AND typ_jizdy = :sluzebni AND (typ_nahrady > 0 OR celkova_nahrada > 0)",
                     parameters);
}

} // namespace

TaxPeriod YearPeriod(int year) {
    return {Period{year}.range(), QString::number(year)};
}

TaxPeriod QuarterPeriod(int year, int quarter) {
    // Quarter 4 of 2025 starts in month 3 * 3 + 1 = 10; three months on, less a day, is 31
    // December. A quarter outside 1 to 4 gives no valid date.
    const QDate first(year, (quarter - 1) * MonthsInQuarter + 1, 1);
    return {{first, first.addMonths(MonthsInQuarter).addDays(-1)}, FormatText("%d_Q%d", year, quarter)};
}

TaxPeriod MonthPeriod(int year, int month) {
    const DateRange dates = Period{year, month}.range();
    return {dates, dates.from.toString("yyyy_MM")};
}

TaxPeriod CustomPeriod(DateRange dates) {
    return {dates, dates.from.toString("yyyyMMdd") + '-' + dates.to.toString("yyyyMMdd")};
}

int QuarterOf(QDate date) {
    // October gives 9 / 3 + 1 = 4.
    return (date.month() - 1) / MonthsInQuarter + 1;
}

std::vector<int> LoadYears(db::Transaction& tx) {
    std::vector<int> years =
        tx.column<int>("SELECT EXTRACT(YEAR FROM datum_odjezdu) FROM jizdy WHERE datum_odjezdu IS NOT NULL "
                       "UNION SELECT EXTRACT(YEAR FROM datum) FROM tankovani WHERE datum IS NOT NULL "
                       "UNION SELECT EXTRACT(YEAR FROM datum) FROM vydaje WHERE datum IS NOT NULL ORDER BY 1 DESC");
    // Also keeps the list from being empty when nothing is recorded.
    if (std::ranges::find(years, Today().year()) == years.end())
        years.insert(years.begin(), Today().year());
    return years;
}

TaxReports SuggestReports(db::Transaction& tx, const std::vector<TTaxVehicleInfo>& vehicles, DateRange dates,
                          TaxReports chosen) {
    // Other reports in the earlier choice are dropped and worked out anew.
    TaxReports reports = chosen & TaxReportExpenses;
    for (const TTaxVehicleInfo& vehicle : vehicles) {
        if (vehicle.isTrailer())
            continue;
        reports |= TaxReportLogbook;
        if (vehicle.ownerId == Owner::Company || vehicle.ownerId == Owner::LeasingCompany)
            reports |= TaxReportFuel;
        // The flag is tested first, so that no more trips are queried once travel is suggested.
        if (!reports.testFlag(TaxReportTravel) &&
            (vehicle.ownerId == Owner::Private || HasAllowanceTrip(tx, vehicle.id, dates)))
            reports |= TaxReportTravel;
    }
    // Every vehicle but a trailer adds the logbook, so its absence from a list that is not empty
    // means trailers alone.
    const bool trailersOnly = !vehicles.empty() && !reports.testFlag(TaxReportLogbook);
    return trailersOnly ? TaxReports(TaxReportExpenses) : reports;
}

bool SuggestZip(const TTaxExportOptions& options) {
    // Each report is one bit, so the set bits count the reports.
    return options.vehicleIds.size() > 1 || std::popcount(static_cast<unsigned>(options.reports.toInt())) > 1;
}

} // namespace karvon::tax
