/*
 * Turns a rate set into editor texts and back, and judges whether a set is usable. RateFormOf
 * formats the numbers; ReadRateForm parses them over the built-in set of the country and stops at
 * the first bad field or row with a Problem that names the control. Both walk RateFields in the
 * same order, which ties values[i] to its member. CheckRates runs last on the parsed set, and
 * ReadRates applies the same check to files.
 */
#include "trips/rates/rate_form.h"

#include "foundation/common/formats.h"

namespace karvon {
namespace {

constexpr size_t MinBandRows = 3;
/// No rate, price or allowance comes near this in either currency.
constexpr double MaxRate = 1'000'000;
constexpr char BandGrid[] = "sgStravne";

QStringList BandCells(const TPasmoStravneho& band) {
    const auto general = [](double value) { return FormatTrimmed(value, 4); };
    return {general(band.fromHours), band.isOpenEnded() ? QString() : general(band.toHours),
            FormatFixed(band.amount, 2), general(band.mealReductionPercent)};
}

/// Nothing for a text that is no number: a slip of the finger must not become a rate of 0.
std::optional<double> ReadNumber(const QString& text, double whenEmpty = 0) {
    return text.trimmed().isEmpty() ? whenEmpty : TryParseAmount(text);
}

std::optional<TPasmoStravneho> ReadBand(const QStringList& cells) {
    const auto from = ReadNumber(cells.value(0));
    // An empty end means no end, so 18 with a blank second cell reads as 18 to -1; the other three
    // cells read as 0 when empty.
    const auto to = ReadNumber(cells.value(1), TPasmoStravneho::OpenEnded);
    const auto amount = ReadNumber(cells.value(2));
    const auto reduction = ReadNumber(cells.value(3));
    if (!from || !to || !amount || !reduction)
        return std::nullopt;
    const TPasmoStravneho band{*from, *to, *amount, *reduction};
    return band.isValid() ? std::optional(band) : std::nullopt;
}

} // namespace

RateForm RateFormOf(const TSazbyNahrad& rates) {
    RateForm form{rates.validFrom, rates.source};
    // Three decimals, because Slovak rates such as 0.281 need the third.
    for (size_t i = 0; i < RateFields.size(); ++i)
        form.values[i] = FormatFixed(rates.*RateFields[i].value, 3);
    std::ranges::transform(rates.bands, std::back_inserter(form.bands), BandCells);
    // A set with one band gets two empty rows, which ReadRateForm skips; a longer list is not cut.
    form.bands.resize(std::max(form.bands.size(), MinBandRows));
    return form;
}

std::variant<TSazbyNahrad, Problem> ReadRateForm(const RateForm& form, Jurisdiction country) {
    // Country and currency come from here; the form has no texts for them.
    TSazbyNahrad rates = DefaultRates(country);
    rates.validFrom = form.validFrom;
    rates.year = form.validFrom.year();
    rates.source = form.source.trimmed();

    for (size_t i = 0; i < RateFields.size(); ++i) {
        const std::optional<double> value = ReadNumber(form.values[i]);
        if (!value)
            return Problem{lng::Dialogs("dlgRatesErrNotANumber").format(form.values[i]), RateFields[i].name,
                           Severity::Error};
        if (*value < 0)
            return Problem{lng::Dialogs("dlgRatesErrNegativeValue"), RateFields[i].name, Severity::Error};
        rates.*RateFields[i].value = *value;
    }

    // Without this the bands of the form would follow the three built-in ones.
    rates.bands.clear();
    for (size_t row = 0; row < form.bands.size(); ++row) {
        if (form.bands[row].join(QString()).trimmed().isEmpty())
            continue;
        const std::optional<TPasmoStravneho> band = ReadBand(form.bands[row]);
        if (!band)
            return Problem{lng::Dialogs("dlgRatesErrInvalidBandRow").format(row + 1), BandGrid, Severity::Error};
        rates.bands.push_back(*band);
    }
    if (rates.bands.empty())
        return Problem{lng::Dialogs("dlgRatesErrNoBands"), BandGrid, Severity::Error};
    if (auto problem = CheckRates(rates))
        return *problem;
    return rates;
}

/// Plain digits for what a user may have meant, an exponent for the rest.
QString ValueText(double value) {
    // The limit is 10^12: 2500000 is shown in plain digits, 1e15 as 1e+15.
    return std::abs(value) < MaxRate * MaxRate ? FormatTrimmed(value, 4) : QString::number(value, 'g', 6);
}

std::optional<Problem> CheckRates(const TSazbyNahrad& rates) {
    const auto reasonable = [](double value) { return value >= 0 && value < MaxRate; };
    for (const RateField& field : RateFields) {
        if (const double value = rates.*field.value; !reasonable(value)) {
            const QString caption = field.caption.text().remove(u':').trimmed();
            return Problem{lng::Dialogs("dlgRatesErrBadValue").format(caption, ValueText(value)), field.name,
                           Severity::Error};
        }
    }
    for (size_t i = 0; i < rates.bands.size(); ++i) {
        const TPasmoStravneho& band = rates.bands[i];
        const int row = int(i) + 1;
        // The added 1 lets the open end of -1 pass as 0. NaN fails these comparisons and is
        // refused too.
        if (!band.isValid() || !reasonable(band.amount) || !reasonable(band.fromHours) || !reasonable(band.toHours + 1))
            return Problem{lng::Dialogs("dlgRatesErrInvalidBandRow").format(row), BandGrid, Severity::Error};
        // A trip of any length falls into one band at most.
        const TPasmoStravneho* above = i > 0 ? &rates.bands[i - 1] : nullptr;
        // Touching bands are fine: 5-12 then 12-18 passes, as 12 < 12 is false, while 5-12 then
        // 10-18 is refused. Gaps pass, but nothing may follow an open-ended band.
        if (above && (above->isOpenEnded() || band.fromHours < above->toHours))
            return Problem{lng::Dialogs("dlgRatesErrBandOrder").format(row), BandGrid, Severity::Error};
    }
    return std::nullopt;
}

} // namespace karvon
