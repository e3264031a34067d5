/*
 * Determines which country's VAT rules apply and completes amounts under a given rate. The
 * jurisdiction comes from a setting or else from the language, and selects the statutory rate and
 * the rates on offer. `FillVatSplit` ties the amount helpers together: it keeps an entered pair
 * that `VatConsistent` accepts and otherwise derives one side from the other.
 */
#include "foundation/common/vat.h"

#include "foundation/common/clock.h"
#include "foundation/common/language.h"
#include "foundation/common/settings/general.h"

#include <cmath>

namespace karvon {
namespace {

// Amounts up to this size count as zero, which absorbs the rounding errors of binary fractions.
constexpr double NearZero = 0.0001;

struct VatRate {
    int percent;
    bool reduced;
    bool historic;
};

const std::vector<VatRate> CzechRates{{21, false, false}, {12, true, false}, {15, true, true}, {10, true, true}};
const std::vector<VatRate> SlovakRates{
    {23, false, false}, {19, true, false}, {5, true, false}, {20, false, true}, {10, true, true}};

} // namespace

QString JurisdictionCode(Jurisdiction jurisdiction) {
    return jurisdiction == Jurisdiction::SK ? "SK" : "CZ";
}

std::optional<Jurisdiction> ParseJurisdiction(const QString& code) {
    for (const Jurisdiction jurisdiction : {Jurisdiction::CZ, Jurisdiction::SK}) {
        if (code.trimmed().toUpper() == JurisdictionCode(jurisdiction))
            return jurisdiction;
    }
    return std::nullopt;
}

Jurisdiction JurisdictionFromLanguage(const QString& language) {
    const QString name = language.trimmed().toLower();
    const bool slovak = name == "sk" || name == "svk" || name.contains("slovak") || name.contains("sloven");
    return slovak ? Jurisdiction::SK : Jurisdiction::CZ;
}

Jurisdiction CurrentJurisdiction() {
    return ParseJurisdiction(settings::TaxJurisdiction.get()).value_or(JurisdictionFromLanguage(CurrentLanguage()));
}

bool VatPayer() {
    return settings::VatPayer.get();
}

int DefaultVatRate() {
    // Uses `stored` instead of `get`, so that a missing key leads to the statutory rate and not to
    // the setting's own fallback. A stored 0 is kept.
    return settings::DefaultVatRate.stored().value_or(StatutoryVatRate(CurrentJurisdiction(), Today()));
}

int StatutoryVatRate(Jurisdiction jurisdiction, QDate date) {
    if (jurisdiction == Jurisdiction::CZ)
        return 21;
    // The first day of 2025 already gets 23, the day before it still 20.
    return (date.isValid() ? date : Today()) < QDate(2025, 1, 1) ? 20 : 23;
}

std::vector<int> FillVatRateList(Jurisdiction jurisdiction, VatRateChoice choice) {
    std::vector<int> rates;
    for (const VatRate& rate : jurisdiction == Jurisdiction::SK ? SlovakRates : CzechRates) {
        // For Slovakia the default choice gives 23, 19, 5 and 0; `standardOnly` gives 23 and 0,
        // and with `withHistoric` added 23, 20 and 0.
        if (!(rate.reduced && choice.standardOnly) && (!rate.historic || choice.withHistoric))
            rates.push_back(rate.percent);
    }
    rates.push_back(0);
    return rates;
}

double NetFromGross(double gross, int rate) {
    // At 21 per cent, 121 gross gives 121 / 1.21 = 100 net. A rate of zero or less leaves the
    // amount as it is, apart from rounding.
    return Round2(rate > 0 ? gross / (1 + rate / 100.0) : gross);
}

double GrossFromNet(double net, int rate) {
    return Round2(rate > 0 ? net * (1 + rate / 100.0) : net);
}

double VatAmount(double net, double gross) {
    return Round2(gross - net);
}

bool VatConsistent(double gross, double net, int rate) {
    gross = Round2(gross);
    net = Round2(net);
    if (gross < 0 || net < 0 || net > gross + NearZero)
        return false;
    // With a rate, a gross amount without a net one is refused. At rate 0 the two must agree to
    // within half a hundredth.
    return rate > 0 ? gross <= NearZero || net > NearZero : std::abs(gross - net) <= 0.005;
}

TVatSplit FillVatSplit(bool vatPayer, double gross, double net, int rate, bool bothEntered) {
    // Without VAT the net amount equals the gross one, and any net amount passed in is ignored.
    if (!vatPayer)
        return {Round2(gross), Round2(gross), 0};
    rate = std::max(rate, 0);
    if (bothEntered && VatConsistent(gross, net, rate))
        return {Round2(gross), Round2(net), rate};
    // The gross amount leads when it is present or when an entered pair was refused: 121 and 0 at
    // 21 per cent become 121, 100 and 21. The net amount leads only if the gross is near zero and
    // the two were not both entered.
    if (bothEntered || std::abs(gross) > NearZero)
        return {Round2(gross), NetFromGross(Round2(gross), rate), rate};
    return {GrossFromNet(Round2(net), rate), Round2(net), rate};
}

} // namespace karvon
