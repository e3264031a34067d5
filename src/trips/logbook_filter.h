#pragma once

#include "foundation/common/period.h"
#include "trips/logbook.h"

namespace karvon {

/// A text that a column must equal, or when partial contain in any letter case. An empty one matches anything.
struct TextCriterion {
    QString text;
    bool partial = false;

    bool matches(const QString& value) const;
};

/// The criteria of the logbook's filter dialog. An id of 0 and a member without a value match anything.
struct TJizdyFiltrParams {
    std::optional<DateRange> Dates; ///< Takes the place of the main window's period.
    TextCriterion Origin;
    TextCriterion Via;
    TextCriterion Destination;
    TextCriterion Purpose;
    TextCriterion Note;
    std::optional<TripType> Type;
    LookupItem Driver;
    LookupItem Customer;

    bool Active() const;
};

/// All that narrows the logbook.
struct LogbookQuery {
    Period period;
    TJizdyFiltrParams filter;
    QString SearchText;
    bool AnomaliesOnly = false;

    /// By more than the period.
    bool IsFiltered() const { return filter.Active() || !SearchText.isEmpty() || AnomaliesOnly; }

    /// Without regard to `AnomaliesOnly`.
    bool matches(const TJizda& trip) const;
};

/// The criteria in one line, as reports print them; empty when there are none.
QString BuildFilterDescription(const LogbookQuery& query);

} // namespace karvon
