#pragma once

#include "foundation/common/settings/setting.h"

// What the tax-office pack remembers. Its jurisdiction applies to the whole program and stands in general.h.
namespace karvon::settings {

inline constexpr Setting<QString> TaxpayerName{"TaxExport", "CompanyName"};
inline constexpr Setting<QString> TaxpayerIco{"TaxExport", "ICO"};
inline constexpr Setting<QString> TaxpayerDic{"TaxExport", "DIC"};
inline constexpr Setting<QString> TaxpayerIcDph{"TaxExport", "ICDPH"};
inline constexpr Setting<QString> TaxpayerAddress{"TaxExport", "Address"};
inline constexpr Setting<int> TaxFuelMode{"TaxExport", "FuelMode", 0};
inline constexpr Setting<bool> TaxOpenFolder{"TaxExport", "OpenFolder", true};

} // namespace karvon::settings
