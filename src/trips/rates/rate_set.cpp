/*
 * Holds the rules for a valid band and for a set without negative rates, and the two built-in sets
 * that stand in for missing files and missing values.
 */
#include "trips/rates/rate_set.h"

#include <algorithm>

namespace karvon {

bool TPasmoStravneho::isValid() const {
    // The open end is tested first because its -1 is not above fromHours. 12 to 12 is refused, as
    // a band must have a length.
    return fromHours >= 0 && (isOpenEnded() || toHours > fromHours) && amount >= 0 && mealReductionPercent >= 0 &&
           mealReductionPercent <= 100;
}

bool TSazbyNahrad::hasNegativeRate() const {
    return std::min({carRate, singleTrackRate, petrol95Price, petrol98Price, dieselPrice, electricityPrice}) < 0;
}

// The bands touch without overlap, as CheckRates demands, and filePath stays empty, which marks
// the set as built-in.
TSazbyNahrad DefaultRatesCZ() {
    return {
        .country = "CZ",
        .validFrom = QDate(2026, 10, 1),
        .source = "Vestavěné výchozí sazby ČR",
        .year = 2026,
        .currency = "CZK",
        .carRate = 5.9,
        .singleTrackRate = 1.6,
        .petrol95Price = 41.8,
        .petrol98Price = 39.0,
        .dieselPrice = 44.5,
        .electricityPrice = 7.2,
        .bands = {{5, 12, 155, 70}, {12, 18, 236, 35}, {18, TPasmoStravneho::OpenEnded, 370, 25}},
    };
}

TSazbyNahrad DefaultRatesSK() {
    return {
        .country = "SK",
        .validFrom = QDate(2026, 1, 1),
        .source = "Vstavané predvolené sadzby SR",
        .year = 2026,
        .currency = "EUR",
        .carRate = 0.281,
        .singleTrackRate = 0.08,
        .petrol95Price = 1.55,
        .petrol98Price = 1.817,
        .dieselPrice = 1.5,
        .electricityPrice = 0.2,
        .bands = {{5, 12, 8.8, 25}, {12, 18, 13.1, 40}, {18, TPasmoStravneho::OpenEnded, 19.5, 35}},
    };
}

TSazbyNahrad DefaultRates(Jurisdiction country) {
    // Anything but SK gets the Czech set.
    return country == Jurisdiction::SK ? DefaultRatesSK() : DefaultRatesCZ();
}

} // namespace karvon
