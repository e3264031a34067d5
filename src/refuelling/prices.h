#pragma once

#include <QStringList>

#include <optional>

namespace karvon {

/// The decimals of a unit price, and of a volume that is worked out from one.
int PriceDecimals();

/// A price per litre as the price of the volume unit in force.
double PricePerShownUnit(double pricePerLitre);
QString FormatUnitPrice(double pricePerLitre);

enum class PriceField { Total, Volume, UnitPrice };

/// The three fields that determine each other; an empty one has no value.
struct Prices {
    std::optional<double> total;
    std::optional<double> volume;
    std::optional<double> unitPrice;
};

struct DerivedPrice {
    PriceField field;
    double value;
};

/// What follows when the user leaves a field that they changed: the one empty field, or else the unit price, or the
/// volume when it is the unit price that was changed.
std::optional<DerivedPrice> DerivePrice(const Prices& prices, PriceField changed);

/// Whether a code or symbol names the home currency; an empty one does.
bool IsDomesticCurrency(const QString& currency);

/// The usual currency codes, without the home currency.
QStringList ForeignCurrencies();

/// At most three capitals.
QString CurrencyCode(const QString& text);

} // namespace karvon
