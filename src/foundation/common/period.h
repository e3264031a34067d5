#pragma once

#include <QDate>

namespace karvon {

/// Whole days, both ends included.
struct DateRange {
    QDate from;
    QDate to;

    bool contains(QDate date) const { return from <= date && date <= to; }
    bool operator==(const DateRange&) const = default;
};

/// The year and month chosen in the main window; 0 stands for all.
struct Period {
    int year = 0;
    int month = 0;

    bool isAll() const { return year <= 0; }
    bool contains(QDate date) const {
        return isAll() || (date.year() == year && (month <= 0 || date.month() == month));
    }

    /// The days of a period that is not "all".
    DateRange range() const {
        const QDate first(year, month > 0 ? month : 1, 1);
        return {first, first.addMonths(month > 0 ? 1 : 12).addDays(-1)};
    }

    bool operator==(const Period&) const = default;
};

} // namespace karvon
