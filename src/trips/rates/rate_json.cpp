/*
 * Converts between the JSON text of a rate file and a rate set. Reading starts from the built-in
 * set of the file's country, lays the file's values over it and lets CheckRates judge the result,
 * so gaps are filled before the check. Writing composes the text from nested blocks with a fixed
 * member order. Both directions share the member tables, which keeps the keys of the rates equal.
 * ParseRateScope takes only the country and the first day and does not look at the rates.
 */
#include "trips/rates/rate_json.h"

#include "foundation/common/clock.h"
#include "foundation/common/json.h"
#include "foundation/lang/texts.h"
#include "trips/rates/rate_form.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <span>

namespace karvon {
namespace {

constexpr char SchemaVersion[] = "1.1";

struct RateMember {
    const char* key;
    double TSazbyNahrad::*value;
};

constexpr RateMember PerKmMembers[]{
    {"osobni_auto", &TSazbyNahrad::carRate},
    {"jednostope_vozidlo", &TSazbyNahrad::singleTrackRate},
};
constexpr RateMember PriceMembers[]{
    {"benzin_95", &TSazbyNahrad::petrol95Price},
    {"benzin_98", &TSazbyNahrad::petrol98Price},
    {"nafta", &TSazbyNahrad::dieselPrice},
    {"elektrina_kwh", &TSazbyNahrad::electricityPrice},
};

QString CountryOf(const QJsonObject& meta) {
    return meta["zeme"].toString("CZ").trimmed().toUpper();
}

/// Invalid for a year that cannot be meant, or that a date in the file could not be written with.
QDate StartOfYear(int year) {
    return year > 1900 && year <= 9999 ? QDate(year, 1, 1) : QDate();
}

TSazbyNahrad ReadMeta(const QJsonObject& meta) {
    const QString country = CountryOf(meta);
    // An unknown country takes the Czech values but keeps its own code.
    TSazbyNahrad rates = DefaultRates(ParseJurisdiction(country).value_or(Jurisdiction::CZ));
    rates.country = country;
    rates.year = RoundHalfEven(meta["rok"].toDouble(rates.year));
    rates.currency = meta["mena"].toString(rates.currency);
    rates.source = meta["zdroj"].toString(rates.source);
    // A full date beats the year: 2027-03-01 with rok 2026 gives the year 2027. With rok 2025
    // alone the set starts on 2025-01-01, and a year that StartOfYear refuses leaves the built-in
    // day.
    if (const std::optional<QDate> validFrom = TryParseIsoDate(meta["platnost_od"].toString())) {
        rates.validFrom = *validFrom;
        rates.year = validFrom->year();
    } else if (const QDate start = StartOfYear(rates.year); start.isValid()) {
        rates.validFrom = start;
    }
    return rates;
}

void ReadMembers(const QJsonValue& group, std::span<const RateMember> members, TSazbyNahrad& rates) {
    // The present value is the fallback, so a missing group, a missing key or a number in quotes
    // leaves the built-in rate.
    for (const RateMember& member : members)
        rates.*member.value = group[member.key].toDouble(rates.*member.value);
}

// An empty or missing list keeps the built-in bands; otherwise the list sets how many there are.
void ReadBands(const QJsonArray& list, std::vector<TPasmoStravneho>& bands) {
    if (list.isEmpty())
        return;
    bands.resize(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        // A missing do_hodin, or the null that BandsText writes, reads as OpenEnded.
        if (const QJsonValue band = list[i]; band.isObject())
            bands[i] = {band["od_hodin"].toDouble(), band["do_hodin"].toDouble(TPasmoStravneho::OpenEnded),
                        band["castka"].toDouble(), band["kraceni_za_jidlo_procent"].toDouble()};
    }
}

// QJsonDocument sorts members by name. People edit these files, so the layout is composed here.

QString Member(const char* key, const QString& valueText) {
    // The value must be finished JSON. Both arguments are filled in at once, so a %2 within the
    // text stays as it is.
    return QString("\"%1\": %2").arg(QLatin1String(key), valueText);
}

QString ValueMember(const char* key, const QJsonValue& value) {
    // QJsonDocument takes only arrays and objects, so the value travels in an array: [5.9] loses
    // its brackets and leaves 5.9, with strings already escaped.
    const QByteArray inBrackets = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return Member(key, QString::fromUtf8(inBrackets.mid(1).chopped(1)));
}

QString Block(QChar open, const QStringList& items, QChar close) {
    const QString inner = "\r\n" + items.join(",\r\n");
    // Indents everything inside by two spaces, inner blocks once more per level. Text values are
    // not torn apart, since their own line breaks are escaped by then.
    return open + QString(inner).replace("\r\n", "\r\n  ") + "\r\n" + close;
}

QString Object(const QStringList& members) {
    return Block('{', members, '}');
}

// The year is taken from validFrom, not from rates.year, so the two members cannot disagree.
QString MetaText(const TSazbyNahrad& rates) {
    return Object({
        ValueMember("schema_version", SchemaVersion),
        ValueMember("zeme", rates.country.trimmed().toUpper()),
        ValueMember("platnost_od", rates.validFrom.toString(Qt::ISODate)),
        ValueMember("rok", rates.validFrom.year()),
        ValueMember("mena", rates.currency),
        ValueMember("zdroj", rates.source),
        ValueMember("posledni_aktualizace", Today().toString(Qt::ISODate)),
    });
}

QString MembersText(std::span<const RateMember> members, const TSazbyNahrad& rates) {
    QStringList lines;
    for (const RateMember& member : members)
        lines << ValueMember(member.key, rates.*member.value);
    return Object(lines);
}

QString BandsText(const std::vector<TPasmoStravneho>& bands) {
    QStringList items;
    for (const TPasmoStravneho& band : bands)
        items << Object({
            ValueMember("od_hodin", band.fromHours),
            ValueMember("do_hodin", band.isOpenEnded() ? QJsonValue() : QJsonValue(band.toHours)),
            ValueMember("castka", band.amount),
            ValueMember("kraceni_za_jidlo_procent", band.mealReductionPercent),
        });
    return Block('[', items, ']');
}

} // namespace

std::optional<QDate> TryParseIsoDate(const QString& text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // QDate gives the year 0 for a day that does not exist, and toInt gives 0 for text that is no
    // number, so 2026-02-31 and 2026-xx-01 both end as nothing.
    const QDate date(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    return date.year() > 0 ? std::optional(date) : std::nullopt;
}

RatesReading ReadRates(const QByteArray& json) {
    // Broken JSON becomes an empty object and so counts as no rate file, without a fault.
    const QJsonObject root = ParseJsonObject(json).object.value_or(QJsonObject());
    const QJsonValue values = root["sazby"];
    if (!values.isObject())
        return {};
    const QJsonObject meta = root["meta"].toObject();
    // A day such as 2026-02-31 would otherwise pass for the first of January.
    if (const QJsonValue validFrom = meta["platnost_od"];
        validFrom.isString() && !TryParseIsoDate(validFrom.toString()))
        return {.fault = lng::Dialogs("dlgRatesErrBadDate").format(validFrom.toString())};
    TSazbyNahrad rates = root["meta"].isObject() ? ReadMeta(meta) : DefaultRatesCZ();
    ReadMembers(values["zakladni_nahrada_km"], PerKmMembers, rates);
    ReadMembers(values["prumerna_cena_phm"], PriceMembers, rates);
    ReadBands(values["tuzemske_stravne"].toArray(), rates.bands);
    if (const std::optional<Problem> problem = CheckRates(rates))
        return {.fault = problem->message};
    return {rates, {}};
}

QByteArray SerializeRates(const TSazbyNahrad& rates) {
    const QString values = Object({
        Member("zakladni_nahrada_km", MembersText(PerKmMembers, rates)),
        Member("prumerna_cena_phm", MembersText(PriceMembers, rates)),
        Member("tuzemske_stravne", BandsText(rates.bands)),
    });
    return Object({Member("meta", MetaText(rates)), Member("sazby", values)}).toUtf8() + "\r\n";
}

bool RateScope::covers(Jurisdiction jurisdiction, QDate day) const {
    // An invalid day or beginning restricts nothing. A file from 2026-10-01 covers that day itself
    // but not 2026-09-30.
    return country == JurisdictionCode(jurisdiction) && (!day.isValid() || !validFrom.isValid() || validFrom <= day);
}

std::optional<RateScope> ParseRateScope(const QByteArray& json) {
    const QJsonObject root = ParseJsonObject(json).object.value_or(QJsonObject());
    if (!root.contains("sazby"))
        return std::nullopt;
    const QJsonObject meta = root["meta"].toObject();
    // Without rok this is the year 0, which StartOfYear turns into an invalid date.
    const QDate startOfYear = StartOfYear(RoundHalfEven(meta["rok"].toDouble()));
    return RateScope{CountryOf(meta), TryParseIsoDate(meta["platnost_od"].toString()).value_or(startOfYear)};
}

} // namespace karvon
