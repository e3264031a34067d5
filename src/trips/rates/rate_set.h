#pragma once

#include "foundation/common/vat.h"

#include <QDate>
#include <QString>

#include <vector>

namespace karvon {

/// The per-diem for a day of a trip that lasts from `fromHours` to `toHours`.
struct TPasmoStravneho {
    static constexpr double OpenEnded = -1;

    double fromHours = 0;
    double toHours = 0; ///< Not above 0 when the band has no end.
    double amount = 0;
    double mealReductionPercent = 0;

    bool isOpenEnded() const { return toHours <= 0; }
    bool isValid() const;
    bool operator==(const TPasmoStravneho&) const = default;
};

/// The travel-allowance rates of one country from one day on.
struct TSazbyNahrad {
    QString country; ///< "CZ" or "SK"; a file may name another, which follows the Czech rules.
    QDate validFrom;
    QString source;
    int year = 0;
    QString currency;
    QString filePath; ///< Empty for a built-in set.

    // Basic compensation per kilometre
    double carRate = 0;
    double singleTrackRate = 0;

    // Average prices per litre or kWh
    double petrol95Price = 0;
    double petrol98Price = 0;
    double dieselPrice = 0;
    double electricityPrice = 0;

    /// The first band that fits a day counts.
    std::vector<TPasmoStravneho> bands;

    bool loadedFromFile() const { return !filePath.isEmpty(); }
    bool isOf(Jurisdiction jurisdiction) const { return ParseJurisdiction(country) == jurisdiction; }
    bool hasNegativeRate() const;
    bool operator==(const TSazbyNahrad&) const = default;
};

// The sets that apply on every day that no rate file covers.
TSazbyNahrad DefaultRatesCZ();
TSazbyNahrad DefaultRatesSK();
TSazbyNahrad DefaultRates(Jurisdiction country);

} // namespace karvon
