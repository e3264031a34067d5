/*
 * Holds the product's name and version as compile-time text.
 */
#pragma once

namespace karvon {

inline constexpr char ProductName[] = "Karvon";
inline constexpr char ProductVersion[] = "2027.1";

} // namespace karvon
