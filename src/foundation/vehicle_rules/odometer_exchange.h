#pragma once

#include <QDate>

#include <span>

namespace karvon {

/// The day on which a vehicle's odometer was replaced, with the readings of both instruments.
struct TVymenaTachoVstup {
    QDate datum;
    int tachoStare = 0;
    int tachoNove = 0;
};

/// Where something stands within a day that may hold an odometer exchange.
enum class SameDayOrder { BeforeExchange, Exchange, AfterExchange };

/// The exchange-day rule: whether a reading was taken from the new instrument. On the very day
/// of the exchange only the reading itself can tell.
bool IsAfterExchange(const TVymenaTachoVstup& exchange, QDate day, int reading);

/// The side of its day's first exchange on which a reading lies; "before" on an ordinary day.
SameDayOrder SameDayOrderOf(std::span<const TVymenaTachoVstup> exchanges, QDate day, int reading);

/// A reading of 0 is none: a refuelling or a service stored without one, such as a fuel-card row whose file has no
/// odometer column. Such a record lies by its date and takes no part in any chain of readings.
constexpr bool IsKnownReading(int reading) {
    return reading > 0;
}

/// An odometer reading and the day it was taken.
struct DatedReading {
    QDate day;
    int reading = 0;
};

/// What the odometer would show at `to` had the vehicle stood still since `from`: the earlier
/// reading carried across the exchanges in between.
qint64 ExpectedReading(std::span<const TVymenaTachoVstup> exchanges, DatedReading from, DatedReading to);

} // namespace karvon
