#include "reconstruction/variation.h"

#include "foundation/common/numbers.h"

#include <algorithm>
#include <numeric>

// The variation is a hash of the day, the trip and the distance, not a random number, so that the same gap always gets
// the same proposal. The multipliers below only mix those inputs; changing one changes every proposal.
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

/// Days since 30 December 1899, the day that the seeds count from.
quint32 DaySerial(QDate day) {
    return static_cast<quint32>(QDate(1899, 12, 30).daysTo(day));
}

int LocalTripMinutes(int km, QDate day, int salt) {
    const quint32 hash = (DaySerial(day) * 43) ^ (quint32(salt + 1) * 197) ^ (quint32(km) * 71);
    // The stay at the destination: 30 to 55 minutes after a short drive, 45 to 80 up to 90 km, 60 to 115 beyond.
    // The drive takes a minute a kilometre, at least ten.
    const int stay = km <= 40 ? 30 + 5 * Pick(hash, 6) : km <= 90 ? 45 + 5 * Pick(hash, 8) : 60 + 5 * Pick(hash, 12);
    return std::min(RoundUpToFive(std::clamp(km, 10, MaxDriveMinutes) + stay), MaxDriveMinutes);
}

int JitterKm(int km, QDate day, int salt1, int salt2) {
    if (km <= 5)
        return km;
    // At most 5 % shorter and 8 % longer, by at least a kilometre; a trip of 6 to 8 km varies by one either way.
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

    // Weights from 65 to 135, so that no part is much more than twice another. 0x9E3779B1 is the golden ratio's
    // multiplier and 1103515245 that of the classic linear congruential generator; both spread neighbouring numbers.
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
