#pragma once

#include "foundation/common/paths.h"
#include "statistics/tax/choices.h"
#include "statistics/tax/exporter.h"
#include "support/database_test.h"

namespace karvon::tax {

/// A car whose papers are complete, and a Czech firm's options for all its reports of 2025.
class TaxTest : public test::DatabaseTest {
protected:
    TaxTest() {
        options_.dates = YearPeriod(2025).dates;
        options_.periodLabel = "2025";
        options_.reports = TaxReportLogbook | TaxReportFuel | TaxReportTravel | TaxReportExpenses;
        options_.vehicleIds = {car_};
    }

    TTaxVehicleDataset dataset() { return db::Read(db_, LoadDataset, car_, options_).value(); }
    TTaxExportResult runExport() { return TTaxReportExporter::exportReport(db_, options_); }

    /// A trip in the driver's own car, with more columns.
    static db::Parameters ownCar(double rate, double fuelPrice, db::Parameters more = {}) {
        more.insert(more.end(), {{"typ_nahrady", 1}, {"sazba_amortizace", rate}, {"cena_phm", fuelPrice}});
        return more;
    }

    static db::Parameters paidInEuros(db::Value vatRate) {
        return {{"cena_cizi", 48},
                {"cena_mena", "eur"},
                {"kurz", 25},
                {"sazba_dph", vatRate},
                {"cena_bez_dph", std::nullopt}};
    }

    const int car_ = addVehicle("Škoda <Octavia>", {{"vin", "TMBJJ7NE1K0123456"}, {"spotreba", "5,0"}, {"majitel", 2}});
    TTaxExportOptions options_ = OptionsFor({.companyName = "Kůň & ľad s.r.o.", .ico = "12345678", .icdph = "SK2020"});
};

} // namespace karvon::tax
