#include "reconstruction/variation.h"

#include "foundation/common/numbers.h"

#include <algorithm>
#include <numeric>

namespace karvon {
namespace {

int Pick(quint32 hash, int choices) {
    return static_cast<int>(hash % static_cast<quint32>(choices));
}

/// Spreads what the rounding left over, a kilometre at a time.
void Correct(std::vector<int>& parts, int total, int cap) {
    qint64 missing = total - std::accumulate(parts.begin(), parts.end(), qint64(0));
    for (qint64 before = 0; missing != 0 && missing != before;) {
        before = missing;
        for (int& part : parts) {
            if (missing > 0 && (cap <= 0 || part < cap)) {
                ++part;
                --missing;
            } else if (missing < 0 && part > 1) {
                --part;
                ++missing;
            }
        }
    }
}

} // namespace

quint32 DaySerial(QDate day) {
    return static_cast<quint32>(QDate(1899, 12, 30).daysTo(day));
}

int LocalTripMinutes(int km, QDate day, int salt) {
    const quint32 hash = (DaySerial(day) * 43) ^ (quint32(salt + 1) * 197) ^ (quint32(km) * 71);
    const int stay = km <= 40 ? 30 + 5 * Pick(hash, 6) : km <= 90 ? 45 + 5 * Pick(hash, 8) : 60 + 5 * Pick(hash, 12);
    return std::min(RoundUpToFive(std::clamp(km, 10, MaxDriveMinutes) + stay), MaxDriveMinutes);
}

int JitterKm(int km, QDate day, int salt1, int salt2) {
    if (km <= 5)
        return km;
    const int down = std::max(RoundHalfEven(km * 0.05), 1);
    const int up = km <= 8 ? 1 : std::max(RoundHalfEven(km * 0.08), 2);
    const quint32 hash = (DaySerial(day) * 31) ^ (quint32(salt1 + 1) * 131) ^ (quint32(salt2 + 1) * 997);
    return ClampToInt(qint64(km) - down + Pick(hash, down + up + 1));
}

std::vector<int> SplitKm(int total, int count, int cap, quint32 seed) {
    if (total <= 0 || count <= 0)
        return {};
    if (count == 1)
        return {total};

    std::vector<int> parts;
    for (quint32 number = 1; number <= quint32(count); ++number)
        parts.push_back(65 + Pick((number * 0x9E3779B1) ^ (seed * 1103515245) ^ (quint32(total) * 97), 71));
    const double weights = std::accumulate(parts.begin(), parts.end(), 0.0);
    for (int& part : parts)
        part = std::clamp(RoundHalfEven(double(part) * total / weights), 1, cap > 0 ? cap : total);
    Correct(parts, total, cap);
    return parts;
}

} // namespace karvon
