/*
 * Classifies the columns and products of a fuel-card statement by stems of Czech and English
 * words, written in lower case without accents. Small tests each answer one question about a
 * normalised header and build on one another, because words for price, VAT and currency recur in
 * several kinds of column. DetectFuelCardColumns pairs the fields with such tests and leaves the
 * assignment to MatchHeaders. IsFuelProduct applies the same keyword test to a product text.
 */
#include "refuelling/fuel_card_keywords.h"

#include "foundation/common/formats.h"

namespace karvon {
namespace {

bool IsGross(const HeaderKey& key) {
    return key.contains({"s dph", "vc. dph", "vc dph", "brutto", "incl"});
}

// Gross and net headers mention VAT too, so they are ruled out here: "castka dph" is VAT only,
// "castka s dph" is not. IsTotal relies on this.
bool IsVatOnly(const HeaderKey& key) {
    return key.contains({"dph", "vat", "dan"}) && !IsGross(key) && !key.contains({"bez dph", "excl"});
}

bool IsPerUnit(const HeaderKey& key) {
    return key.contains({"jednot", "/l", "za l", "unit"});
}

bool IsUnitPrice(const HeaderKey& key) {
    return IsPerUnit(key) && key.contains({"cena", "price"});
}

bool IsForeign(const HeaderKey& key) {
    return key.contains({"cizi", "mena transakc", "puvodni", "original", "foreign"});
}

// "rz" must be a word of its own, as it also occurs inside words such as "trzba".
bool IsPlate(const HeaderKey& key) {
    return key.hasWord("rz") || key.contains({"spz", "registr", "plate", "vozid"});
}

// "cena za litr" contains "litr" but is a unit price, hence the first test.
bool IsQuantity(const HeaderKey& key) {
    return !IsUnitPrice(key) &&
           (key.contains({"mnozstv", "litr", "objem", "quantity", "volume"}) || key.equals({"qty"}));
}

// "cena bez dph" passes IsTotal as well, through "cena"; the Net rule stands ahead of the Total
// rule.
bool IsNet(const HeaderKey& key) {
    return !IsUnitPrice(key) && key.contains({"bez dph", "netto", "zaklad", "excl"});
}

bool IsVatRate(const HeaderKey& key) {
    return key.contains({"sazba", "dph %", "dph%", "dph (%)", "dph(%)", "vat %", "vat%", "vat (%)", "vat rate"}) ||
           key.equals({"dph", "vat"});
}

bool IsCurrency(const HeaderKey& key) {
    return (key.equals({"mena", "curr"}) || key.contains({"mena ", " mena", "currency"})) &&
           !key.contains({"castk", "cena"});
}

// A bare "rate" is ambiguous: "vat rate" belongs to IsVatRate.
bool IsExchangeRate(const HeaderKey& key) {
    return key.contains({"kurz", "exch"}) || (key.contains({"rate"}) && !key.contains({"vat", "tax"}));
}

bool IsForeignAmount(const HeaderKey& key) {
    return IsForeign(key) && !IsPerUnit(key) && key.contains({"castk", "cena", "celk", "amount", "total"});
}

bool IsTotal(const HeaderKey& key) {
    return !IsVatOnly(key) && !IsPerUnit(key) && !IsForeign(key) &&
           (IsGross(key) || key.contains({"celkem", "celkov", "total", "castka", "cena"}));
}

bool IsOdometer(const HeaderKey& key) {
    return key.contains({"tacho", "odometr", "odometer", "stav km"}) || key.equals({"km"});
}

} // namespace

ColumnMapping DetectFuelCardColumns(const QStringList& headers) {
    using enum FuelCardField;
    // "cas" is matched as a whole word because "castka", an amount, begins with the same letters.
    static const std::vector<HeaderRule> rules{
        {Date, AnyKeyword({"datum", "date"})},
        {Time, [](const HeaderKey& key) { return key.hasWord("cas") || key.contains({"time"}); }},
        {Card, AnyKeyword({"kart", "card"})},
        {Plate, IsPlate},
        {Quantity, IsQuantity},
        {Net, IsNet},
        {VatRate, IsVatRate},
        {Currency, IsCurrency},
        {ExchangeRate, IsExchangeRate},
        {ForeignAmount, IsForeignAmount},
        {Total, IsTotal},
        {City, AnyKeyword({"mesto", "obec", "city", "lokalit"})},
        {Station, AnyKeyword({"stanic", "cerp", "provozov", "pump", "station", "dodavatel"})},
        {Product, AnyKeyword({"zboz", "produkt", "polozk", "paliv", "phm", "komodit", "druh", "product", "fuel"})},
        {Odometer, IsOdometer},
        {Note, AnyKeyword({"poznamk", "note", "koment", "popis"})},
    };
    // Keywords such as "bez dph" contain spaces, so "bez_dph" has to lose its underscore first.
    // The replacement works in place, hence the copy.
    return MatchHeaders(QStringList(headers).replaceInStrings("_", " "), rules);
}

bool IsFuelProduct(const QString& product, double litres) {
    const HeaderKey key{NormalizeHeader(product)};
    if (key.text.isEmpty())
        return litres > 0.001;
    // Rejected before the fuel words are tried, since a text can hold both: "poplatek phm" is a
    // fee despite "phm". A named product that matches neither list is not fuel, whatever its
    // litres.
    if (key.contains({"myck",     "myti", "ostrik", "poplat",   "mytne",  "myto",   "dalnic", "znamk",
                      "obcerstv", "kava", "baget",  "olej",     "shop",   "doplnk", "sluzb",  "parkov",
                      "wash",     "fee",  "toll",   "vignette", "servis", "pneu"}))
        return false;
    return key.contains({"naft",  "diesel", "benz",    "natural",  "ba95",       "ba 95",  "ba98",
                         "ba 98", "n95",    "n98",     "e10",      "e5",         "e85",    "b7",
                         "lpg",   "cng",    "lng",     "adblue",   "ad blue",    "elektr", "kwh",
                         "nabij", "verva",  "v-power", "vpower",   "maxxmotion", "efecta", "phm",
                         "paliv", "fuel",   "petrol",  "gasoline", "optimal",    "evo"});
}

} // namespace karvon
