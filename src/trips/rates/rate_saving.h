#pragma once

#include "trips/rates/rate_set.h"

// Writing rate files. A file of the same country and day is replaced in one step, and only by a sound one.
namespace karvon {

struct SavedRates {
    QString error; ///< Why nothing was written; empty after a success.
    QString file;
    Jurisdiction country = Jurisdiction::CZ;
    QDate validFrom;

    explicit operator bool() const { return error.isEmpty(); }
};

/// The new rates apply to every later look-up.
SavedRates SaveRatesFile(const QString& directory, const TSazbyNahrad& rates);

// These check a rate file from elsewhere and save its set in the canonical form.
SavedRates ImportRatesFile(const QString& directory, const QString& sourcePath);
SavedRates ImportRates(const QString& directory, const QByteArray& json);

} // namespace karvon
