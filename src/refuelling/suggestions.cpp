/*
 * Supplies pick lists and a likely city for data entry and keeps the last used values for next
 * time. The lists are read in the caller's transaction, while remembered notes live in the
 * settings file, where a note is both key and value. A note unfit to be a key is therefore not
 * remembered.
 */
#include "refuelling/suggestions.h"

#include "foundation/common/collation.h"
#include "foundation/common/settings/refuelling.h"
#include "foundation/db/distinct_values.h"
#include "registers/lookups.h"

#include <QRegularExpression>

namespace karvon {
namespace {

QStringList LoadCities(db::Transaction& tx, int vehicleId, CitySource source) {
    QSet<QString> distinct;
    const auto collect = [&](const db::DistinctColumn& where) {
        for (const QString& city : db::DistinctValues(tx, where))
            distinct.insert(city.trimmed());
    };
    collect({"tankovani", "mesto", "IDX_TANKOVANI_AID_MESTO", vehicleId});
    if (source == CitySource::RefuellingsAndTrips)
        collect({"jizdy", "kam", "IDX_JIZDY_AID_KAM", vehicleId});
    // Trimming turns a blank city into an empty string, which must not be offered.
    distinct.remove({});
    QStringList cities = distinct.values();
    SortByText(cities, std::identity());
    return cities;
}

/// Whether the settings file would give the note back unchanged.
bool CanBeKey(const QString& note) {
    static const QRegularExpression unfit(R"(^[;\[]|[=\r\n])");
    return !note.isEmpty() && !note.contains(unfit);
}

} // namespace

RefuellingLookups LoadRefuellingLookups(db::Transaction& tx, int vehicleId, CitySource cities) {
    // The values are positional, and the first three members share one type, so swapping two of
    // these calls would still compile.
    return {LoadCodeItems(tx, codes::FuelNames), LoadCodeItems(tx, codes::PaymentTypes),
            LoadCodeItems(tx, codes::Stations), LoadCities(tx, vehicleId, cities)};
}

// A trip that left on 3 May and arrived on 5 May covers 4 May: it left before the next day and
// arrived no earlier than the day. Trips with a blank destination are passed over.
QString SuggestCity(db::Transaction& tx, int vehicleId, QDate date) {
    return tx
        .scalar<QString>(
            "SELECT FIRST 1 TRIM(kam) FROM jizdy WHERE aid = :aid AND datum_odjezdu < :next "
            "AND datum_prijezdu >= :day AND TRIM(kam) <> '' ORDER BY datum_prijezdu DESC, tachometr_cil DESC",
            {{"aid", vehicleId}, {"day", date}, {"next", date.addDays(1)}})
        .value_or(QString());
}

QStringList RememberedNotes() {
    QStringList notes;
    for (const QString& key : SettingsIni().keys(settings::RefuellingNotesSection))
        notes << SettingsIni().value(settings::RefuellingNotesSection, key).value_or(key);
    return notes;
}

void RememberLastUsed(const Refuelling& refuelling) {
    if (refuelling.exchangeRate > 0)
        settings::LastExchangeRate.set(*refuelling.exchangeRate);
    if (refuelling.foreign)
        settings::LastCurrency.set(CurrencyCode(refuelling.currency));
    const QString note = refuelling.note.trimmed();
    if (!CanBeKey(note))
        return;
    if (!SettingsIni().value(settings::RefuellingNotesSection, note)) {
        const QStringList kept = SettingsIni().keys(settings::RefuellingNotesSection);
        // Makes room for one more note: with a limit of 10 and 10 kept, only i = 0 runs and 9
        // remain.
        for (qsizetype i = 0; i <= kept.size() - settings::RememberedNotesLimit; ++i)
            SettingsIni().removeKey(settings::RefuellingNotesSection, kept[i]);
    }
    WriteSetting(settings::RefuellingNotesSection, note, note);
}

} // namespace karvon
