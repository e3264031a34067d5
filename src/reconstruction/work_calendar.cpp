/*
 * Tells workdays from weekends and public holidays in the Czech Republic and Slovakia. IsWorkday
 * rests on IsPublicHoliday, which first tests the days that move with EasterSunday and then
 * searches the country's table of fixed dates.
 */
#include "reconstruction/work_calendar.h"

#include <algorithm>
#include <limits>

namespace karvon {
namespace {

struct FixedHoliday {
    int day;
    int month;
    int lastYear = std::numeric_limits<int>::max();
    // Zero means that the holiday was never suspended.
    int suspendedIn = 0;
};

constexpr FixedHoliday CzechHolidays[]{
    {1, 1}, {1, 5}, {8, 5}, {5, 7}, {6, 7}, {28, 9}, {28, 10}, {17, 11}, {24, 12}, {25, 12}, {26, 12},
};

constexpr FixedHoliday SlovakHolidays[]{
    {1, 1},
    {6, 1},
    {1, 5},
    {.day = 8, .month = 5, .suspendedIn = 2026},
    {5, 7},
    {29, 8},
    {.day = 1, .month = 9, .lastYear = 2023},
    {.day = 15, .month = 9, .suspendedIn = 2026},
    {1, 11},
    {.day = 17, .month = 11, .lastYear = 2024},
    {24, 12},
    {25, 12},
    {26, 12},
};

constexpr int FirstCzechGoodFriday = 2016;

} // namespace

// The anonymous Gregorian algorithm, with its customary letters.
QDate EasterSunday(int year) {
    const int a = year % 19, b = year / 100, c = year % 100;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - b / 4 - g + 15) % 30;
    const int l = (32 + 2 * (b % 4) + 2 * (c / 4) - h - c % 4) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h = 4, l = 5 and m = 0 give n = 123: 123 / 31 is month 3 and 123 % 31 + 1 is day
    // 31, so 31 March.
    const int n = h + l - 7 * m + 114;
    return {year, n / 31, n % 31 + 1};
}

bool IsPublicHoliday(QDate day, Jurisdiction country) {
    int year = 0, month = 0, dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    const bool slovak = country == Jurisdiction::SK;

    const qint64 sinceEaster = EasterSunday(year).daysTo(day);
    // Easter Monday is one day after the Sunday, Good Friday two before: 1 April and 29 March in
    // 2024.
    if (sinceEaster == 1 || (sinceEaster == -2 && (slovak || year >= FirstCzechGoodFriday)))
        return true;

    const auto fallsOnDay = [&](const FixedHoliday& holiday) {
        // The last year still counts: 17 November is a Slovak holiday in 2024 but not in 2025. A
        // suspension drops a single year, so 8 May is missing in 2026 and back in 2027.
        return holiday.day == dayOfMonth && holiday.month == month && year <= holiday.lastYear &&
               year != holiday.suspendedIn;
    };
    return slovak ? std::ranges::any_of(SlovakHolidays, fallsOnDay) : std::ranges::any_of(CzechHolidays, fallsOnDay);
}

bool IsWorkday(QDate day, Jurisdiction country) {
    return day.dayOfWeek() <= Qt::Friday && !IsPublicHoliday(day, country);
}

} // namespace karvon
