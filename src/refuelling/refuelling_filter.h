#pragma once

#include "foundation/common/comparison.h"
#include "foundation/common/period.h"
#include "refuelling/refuelling.h"

namespace karvon {

/// The criteria of the refuelling list. An id of 0, an empty text and a member without a value match anything.
struct TTankovaniFiltrParams {
    std::optional<DateRange> dates; ///< Takes the place of the main window's period.
    LookupItem fuel;
    LookupItem payment;
    LookupItem station;
    QString city;
    std::optional<karvon::ConsumptionType> consumptionType;
    QString note;
    std::optional<AmountCondition> price;
    LookupItem driver;

    bool active() const;
};

/// The criteria in one line, as reports print them; empty when there are none.
QString FilterDescription(const TTankovaniFiltrParams& filter, Period period);

} // namespace karvon
