#pragma once

#include "foundation/common/period.h"
#include "trips/logbook.h"

namespace karvon {

/// A text that a column must equal, or when partial contain in any letter case. An empty one matches anything.
struct TextCriterion {
    QString text;
    bool partial = false;

    bool matches(const QString& value) const;
    bool operator==(const TextCriterion&) const = default;
};

/// The criteria of the logbook's filter dialog. An id of 0 and a member without a value match anything.
struct TJizdyFiltrParams {
    std::optional<DateRange> dates; ///< Takes the place of the main window's period.
    TextCriterion origin;
    TextCriterion via;
    TextCriterion destination;
    TextCriterion purpose;
    TextCriterion note;
    std::optional<TripType> type;
    LookupItem driver;
    LookupItem customer;

    bool active() const;
    bool operator==(const TJizdyFiltrParams&) const = default;
};

/// All that narrows the logbook.
struct LogbookQuery {
    Period period;
    TJizdyFiltrParams filter;
    QString searchText;
    bool anomaliesOnly = false;

    /// By more than the period.
    bool isFiltered() const { return filter.active() || !searchText.isEmpty() || anomaliesOnly; }

    /// Without regard to `AnomaliesOnly`.
    bool matches(const TJizda& trip) const;
    bool operator==(const LogbookQuery&) const = default;
};

/// The criteria in one line, as reports print them; empty when there are none.
QString BuildFilterDescription(const LogbookQuery& query);

} // namespace karvon
