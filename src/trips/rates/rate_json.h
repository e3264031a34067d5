#pragma once

#include "trips/rates/rate_set.h"

#include <optional>

// The text of a rate file.
namespace karvon {

/// Reads "yyyy-mm-dd" from the start of the text and ignores what follows.
std::optional<QDate> TryParseIsoDate(const QString& text);

/// Values that the text lacks are those of the built-in set of its country. Nothing when it is no rate file.
std::optional<TSazbyNahrad> ParseRates(const QByteArray& json);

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
