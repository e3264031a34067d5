/*
 * Gives the system's time, or the fixed moment while one is set, relabelled as UTC without
 * conversion: 14:30 local stays 14:30.
 */
#include "foundation/common/clock.h"

namespace karvon {
namespace {

std::optional<QDateTime> fixedMoment;

} // namespace

QDateTime Now() {
    const QDateTime moment = fixedMoment ? *fixedMoment : QDateTime::currentDateTime();
    return WallTime(moment.date(), moment.time());
}

QDate Today() {
    return Now().date();
}

void FixClock(std::optional<QDateTime> moment) {
    fixedMoment = std::move(moment);
}

} // namespace karvon
