/*
 * Works out whichever of total, volume and unit price is missing or outdated, converts and formats
 * unit prices, and tells the home currency from foreign ones. Currencies are compared by code,
 * after CodeOf has turned a known symbol into its code.
 */
#include "refuelling/prices.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"

namespace karvon {
namespace {

constexpr double NearZero = 0.001;

struct Currency {
    const char* code;
    const char* symbol;
};

constexpr Currency Currencies[]{{"EUR", "€"}, {"PLN", "zł"}, {"HUF", "Ft"}, {"CHF", ""}, {"GBP", "£"}, {"USD", "$"},
                                {"SEK", ""},  {"DKK", ""},   {"NOK", ""},   {"RON", ""}, {"CZK", "Kč"}};

// Callers must rule out an empty text first: it would match the first empty symbol and come back
// as CHF.
QString CodeOf(const QString& codeOrSymbol) {
    const QString upper = codeOrSymbol.trimmed().toUpper();
    const auto known =
        std::ranges::find_if(Currencies, [&](const Currency& c) { return upper == QString(c.symbol).toUpper(); });
    return known == std::end(Currencies) ? upper : known->code;
}

} // namespace

int PriceDecimals() {
    // The sign is dropped after clamping: -3 gives 3 and -9 gives 6.
    return std::abs(std::clamp(settings::PriceDecimals.get(), -6, 6));
}

double PricePerShownUnit(double pricePerLitre) {
    return pricePerLitre / VolumeFactor();
}

QString FormatUnitPrice(double pricePerLitre) {
    return FormatNumber(PricePerShownUnit(pricePerLitre), PriceDecimals());
}

// With 2000, 50 and 40 filled in, changing the total to 2100 makes the unit price 42, while
// changing the unit price to 50 makes the volume 40. With two fields empty nothing follows.
std::optional<DerivedPrice> DerivePrice(const Prices& prices, PriceField changed) {
    const double total = prices.total.value_or(0);
    const double volume = prices.volume.value_or(0);
    const double unitPrice = prices.unitPrice.value_or(0);

    if (!prices.total && volume > NearZero && unitPrice > NearZero)
        return DerivedPrice{PriceField::Total, volume * unitPrice};

    const bool allFilled = prices.total && prices.volume && prices.unitPrice;
    // A field holding 0 counts as filled; the divisors are checked separately against NearZero.
    const bool needsVolume = allFilled ? changed == PriceField::UnitPrice : !prices.volume && total > NearZero;
    const bool needsUnitPrice = allFilled ? changed != PriceField::UnitPrice : !prices.unitPrice && total > NearZero;
    if (needsVolume && unitPrice > NearZero)
        return DerivedPrice{PriceField::Volume, total / unitPrice};
    if (needsUnitPrice && volume > NearZero)
        return DerivedPrice{PriceField::UnitPrice, total / volume};
    return std::nullopt;
}

bool IsDomesticCurrency(const QString& currency) {
    const QString home = CurrencySymbol().trimmed();
    // CZK is assumed when no home currency is set, whereas ForeignCurrencies then lists CZK too.
    return currency.trimmed().isEmpty() || CodeOf(currency) == (home.isEmpty() ? "CZK" : CodeOf(home));
}

QStringList ForeignCurrencies() {
    // Without a home currency none of the codes is the home one.
    const QString home = CurrencySymbol().trimmed();
    QStringList codes;
    for (const Currency& currency : Currencies) {
        if (home.isEmpty() || currency.code != CodeOf(home))
            codes << currency.code;
    }
    return codes;
}

// Symbols are not translated: "Kč" becomes "KČ", which CodeOf still recognises.
QString CurrencyCode(const QString& text) {
    return CutText(text.trimmed().toUpper(), 3);
}

} // namespace karvon
