#pragma once

namespace karvon {

/// The kinds of record on the dashboard's timeline, in the order of its tree.
enum class EventKind { Refuelling, Trip, Expense, Income, Repair, Service, Tyres, OdometerExchange };

} // namespace karvon
