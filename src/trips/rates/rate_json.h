#pragma once

#include "trips/rates/rate_set.h"

#include <optional>

// The text of a rate file.
namespace karvon {

/// Reads "yyyy-mm-dd" from the start of the text and ignores what follows.
std::optional<QDate> TryParseIsoDate(const QString& text);

struct RatesReading {
    /// Nothing when the text is no rate file, or a damaged one.
    std::optional<TSazbyNahrad> rates;
    /// What is wrong with a damaged one, naming the value; empty otherwise.
    QString fault;
};

/// Values that the text lacks are those of the built-in set of its country. A set with a day that does not exist or
/// a value that `CheckRates` refuses is damaged.
RatesReading ReadRates(const QByteArray& json);

inline std::optional<TSazbyNahrad> ParseRates(const QByteArray& json) {
    return ReadRates(json).rates;
}

/// The canonical form, stamped with today's date.
QByteArray SerializeRates(const TSazbyNahrad& rates);

/// Where and since when a file says it applies.
struct RateScope {
    QString country;
    QDate validFrom; ///< Invalid when the file names no beginning.

    bool covers(Jurisdiction jurisdiction, QDate day) const;
};

/// Nothing when the text does not even look like a rate file.
std::optional<RateScope> ParseRateScope(const QByteArray& json);

} // namespace karvon
