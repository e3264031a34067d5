#pragma once

// The wording that all reports share.

#include "foundation/common/period.h"
#include "report/report.h"

namespace karvon::report {

/// "Price (Kč)", or "Price" alone when there is no unit, as with no currency set.
QString WithUnit(const QString& caption, const QString& unit);

/// " / Filtered list"
QString FilteredSuffix();

/// "Year: 2025 | Month: All"
FilterLine PeriodLine(Period period);
FilterLine PeriodLine(const QString& year, const QString& month);

/// "Total:"
QString TotalLabel();

/// "Total: 12 items"
QString TotalWithCount(int count);

/// "Created on 05.03.2025 14:30:00"
QString CreatedOnText();

/// "Created on 05.03.2025 14:30:00 with Karvon 2027.1"
QString FooterText();

/// The address that footers name; empty while the settings have none.
QString ProductSite();

/// A fact's label with its colon, which it lacks only when there is no value to follow.
QString FactLabel(const Fact& fact);

/// A filter line as plain text.
QString PlainText(const FilterLine& line);

} // namespace karvon::report
