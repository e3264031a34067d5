#pragma once

#include <QDate>

#include <vector>

// Small differences that keep proposed trips from looking alike. They come from hashes, never from chance, so the same
// input always gives the same proposal.
namespace karvon {

/// Days since 30 December 1899, which is what the hashes take of a day.
quint32 DaySerial(QDate day);

constexpr int RoundUpToFive(int minutes) {
    return (minutes + 4) / 5 * 5;
}

constexpr int CeilDiv(int dividend, int divisor) {
    return dividend / divisor + (dividend % divisor > 0 ? 1 : 0);
}

/// No trip is driven for longer.
inline constexpr int MaxDriveMinutes = 720;

/// The whole duration of a trip that ends where it began, with the stay.
int LocalTripMinutes(int km, QDate day, int salt);

/// Up to 5 % less or 8 % more.
int JitterKm(int km, QDate day, int salt1, int salt2);

/// Unequal whole parts of at least 1 that add up to the total, as far as the cap allows; a cap of 0 is none.
std::vector<int> SplitKm(int total, int count, int cap, quint32 seed);

} // namespace karvon
