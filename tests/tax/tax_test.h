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
        options.Dates = YearPeriod(2025).dates;
        options.PeriodLabel = "2025";
        options.Reports = TaxReportLogbook | TaxReportFuel | TaxReportTravel | TaxReportExpenses;
        options.VehicleIds = {car};
    }

    TTaxVehicleDataset dataset() { return db::Read(db, LoadDataset, car, options).value(); }
    TTaxExportResult runExport() { return TTaxReportExporter::Export(db, options); }

    /// A trip in the driver's own car, with more columns.
    static db::Parameters OwnCar(double rate, double fuelPrice, db::Parameters more = {}) {
        more.insert(more.end(), {{"typ_nahrady", 1}, {"sazba_amortizace", rate}, {"cena_phm", fuelPrice}});
        return more;
    }

    static db::Parameters PaidInEuros(db::Value vatRate) {
        return {{"cena_cizi", 48},
                {"cena_mena", "eur"},
                {"kurz", 25},
                {"sazba_dph", vatRate},
                {"cena_bez_dph", std::nullopt}};
    }

    const int car = addVehicle("Škoda <Octavia>", {{"vin", "TMBJJ7NE1K0123456"}, {"spotreba", "5,0"}, {"majitel", 2}});
    TTaxExportOptions options = OptionsFor({.CompanyName = "Kůň & ľad s.r.o.", .ICO = "12345678", .ICDPH = "SK2020"});
};

} // namespace karvon::tax
