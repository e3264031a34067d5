#pragma once

#include "reconstruction/anchor_chain.h"

// The checks that `RecalculateGaps` runs over the sorted anchors.
namespace karvon {

/// Slovak tax rules accept the rated consumption raised by this many per cent, in any season.
inline constexpr int SlovakDeviationPct = 20;

/// Tells on which side of an exchange a reading of the same day belongs.
inline bool IsNearerToOldReading(const TVymenaTachoVstup& exchange, qint64 reading) {
    return std::abs(reading - exchange.tachoStare) < std::abs(reading - exchange.tachoNove);
}

/// The indexes of the anchors that follow one another: the checked ones, without the stops made during a trip.
std::vector<int> ChainLinks(const AnchorChain& chain);

/// Gives each anchor its distance from the previous one and its errors, and collects the messages.
void ValidateAnchors(AnchorChain& chain, const std::vector<int>& links);

/// Marks the gaps that end at a full tank with an implausible consumption.
void CheckConsumption(AnchorChain& chain);

} // namespace karvon
