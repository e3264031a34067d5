#pragma once

#include "foundation/common/vat.h"

#include <QDate>

namespace karvon {

QDate EasterSunday(int year);

/// By the country's law as it stood in the day's year.
bool IsPublicHoliday(QDate day, Jurisdiction country);

/// Monday to Friday, unless it is a public holiday.
bool IsWorkday(QDate day, Jurisdiction country);

} // namespace karvon
