/*
 * Places readings before or after an odometer exchange and carries them across exchanges, settling
 * doubtful cases on the exchange day by which instrument's reading lies nearer.
 */
#include "foundation/vehicle_rules/odometer_exchange.h"

#include <algorithm>
#include <cstdlib>

namespace karvon {
namespace {

// Works in 64 bits so that subtracting two int readings cannot overflow.
qint64 Distance(qint64 a, qint64 b) {
    return std::abs(a - b);
}

} // namespace

bool IsAfterExchange(const TVymenaTachoVstup& exchange, QDate day, int reading) {
    if (day != exchange.datum)
        return day > exchange.datum;
    if (reading < exchange.tachoNove)
        return false;
    // With an exchange from 150000 to 0, a reading of 149990 passes the check above but lies
    // nearer the old instrument, so it counts as before; a tie does too.
    return exchange.tachoNove >= exchange.tachoStare ||
           Distance(reading, exchange.tachoNove) < Distance(reading, exchange.tachoStare);
}

SameDayOrder SameDayOrderOf(std::span<const TVymenaTachoVstup> exchanges, QDate day, int reading) {
    const auto exchange = std::ranges::find(exchanges, day, &TVymenaTachoVstup::datum);
    return exchange != exchanges.end() && IsAfterExchange(*exchange, day, reading) ? SameDayOrder::AfterExchange
                                                                                   : SameDayOrder::BeforeExchange;
}

qint64 ExpectedReading(std::span<const TVymenaTachoVstup> exchanges, DatedReading from, DatedReading to) {
    qint64 expected = from.reading;
    for (const TVymenaTachoVstup& exchange : exchanges) {
        if (exchange.datum < from.day || exchange.datum > to.day)
            continue;
        // Can go negative: 149900 carried over an exchange from 150000 to 0 becomes -100, so a
        // later reading of 50 is 150 further on.
        const qint64 shifted = expected - exchange.tachoStare + exchange.tachoNove;
        // An exchange on either end day lies between the two only if it explains them better.
        const bool onEndDay = exchange.datum == from.day || exchange.datum == to.day;
        if (!onEndDay || Distance(to.reading, shifted) < Distance(to.reading, expected))
            expected = shifted;
    }
    return expected;
}

} // namespace karvon
