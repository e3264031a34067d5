#pragma once

#include "foundation/common/settings/setting.h"

namespace karvon::settings {

/// No window sets it; read it through `TemplatesDir`.
inline constexpr Setting<QString> TemplatesFolder{"adresare", "templates"};

// The column layouts of the maintenance page, one for each of its lists.
inline constexpr char IntervalColumnsSection[] = "SloupceUdrzba";
inline constexpr char InspectionColumnsSection[] = "SloupceProhlidky";
inline constexpr char RepairColumnsSection[] = "SloupceOpravy";
inline constexpr char KitColumnsSection[] = "SloupceLekarnicka";
inline constexpr char ServiceHistoryColumnsSection[] = "SloupceHistorieServis";

} // namespace karvon::settings
