#pragma once

#include "foundation/common/settings/setting.h"

/// The online services. While an address is empty, no request is made. Read addresses through `ServiceUrl`.
namespace karvon::settings {

/// The product's web site: home page, help, update manifest and support form.
inline constexpr Setting<QString> ProductSite{"sluzby", "Web"};

/// Takes the place of the web site's support form.
inline constexpr Setting<QString> ContactFormUrl{"sluzby", "ContactFormUrl"};
inline constexpr Setting<QString> ContactFormKey{"sluzby", "ContactFormKey", "Rq7TwoLmZ2pKeV9sDxa3NbJ6uYcH4g"};
inline constexpr Setting<QString> SupportEmail{"sluzby", "SupportEmail"};

/// Where the sender of the last support message wanted the answer.
inline constexpr Setting<QString> ContactEmail{"ostatni", "KontaktEmail"};

inline constexpr Setting<QString> RoutingService{"sluzby", "Trasy"};
inline constexpr Setting<QString> RoutingToken{"sluzby", "TrasyToken"};

/// The site that publishes travel-allowance rates.
inline constexpr Setting<QString> RatesService{"sluzby", "Sazby"};

inline constexpr Setting<QString> MapService{"sluzby", "Mapy", "https://www.google.com"};
inline constexpr Setting<QString> MapServiceName{"sluzby", "MapyNazev", "Google Maps"};

} // namespace karvon::settings
