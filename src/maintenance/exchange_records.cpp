/*
 * Reads, checks and stores the exchanges that split a vehicle's odometer history into stretches
 * with separate numbering. `CheckExchangeEntry` comes first, because the later checks rely on both
 * readings being present and on no other exchange sharing the day. `CheckExchangeReadings` then
 * compares the record with its neighbours, and with the refuellings and trips in between.
 * `ConfirmFirstExchange` may change the vehicle itself. `SaveExchangeRecord` runs none of these
 * checks.
 */
#include "maintenance/exchange_records.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "registers/record_rules.h"

namespace karvon {
namespace {

ExchangeRecord ReadExchange(const db::Row& row) {
    return {row.integer("id"), row.integer("aid"), row.date("datum"), row.integer("tacho_stare"),
            row.integer("tacho_nove")};
}

Problem Refusal(const QString& message, const char* field) {
    return {message, field, Severity::Error};
}

/// The first of the vehicle's other exchanges that meets a condition on its date.
std::optional<ExchangeRecord> FindOther(db::Transaction& tx, const ExchangeRecord& exchange, const QString& condition) {
    // The condition becomes part of the SQL text and may end in an ORDER BY; its values go through
    // the parameters. Leaving out the record's own id keeps an edited exchange from being found as
    // its own neighbour.
    return tx.first("SELECT * FROM vymena_tacho WHERE aid = :aid AND id <> :id AND " + condition,
                    {{"aid", exchange.vehicleId}, {"id", exchange.id}, {"datum", exchange.date}}, ReadExchange);
}

// Strictly earlier, as `FindNext` is strictly later: an exchange on the same day is neither, and
// `CheckExchangeEntry` refuses it.
std::optional<ExchangeRecord> FindPrevious(db::Transaction& tx, const ExchangeRecord& exchange) {
    return FindOther(tx, exchange, "datum < :datum ORDER BY datum DESC, id DESC");
}

std::optional<ExchangeRecord> FindNext(db::Transaction& tx, const ExchangeRecord& exchange) {
    return FindOther(tx, exchange, "datum > :datum ORDER BY datum, id");
}

/// The days on one instrument: from `first` up to, but without, `end`.
db::Parameters Stretch(const ExchangeRecord& exchange, QDate first, QDate end) {
    return {{"aid", exchange.vehicleId},
            {"od", first},
            {"po", end},
            {"stare", exchange.oldReading},
            {"nove", exchange.newReading}};
}

// Refuellings are tested before trips, so a conflict there is the one reported. A trip that leaves
// on the 9th and arrives on the 10th, the day of the exchange, is refused even if it ended below
// the old reading. Such a trip may have no final reading, for which the message shows 0.
std::optional<Problem> CheckOldInstrument(db::Transaction& tx, const ExchangeRecord& exchange, QDate since) {
    // With the previous exchange on the 1st and this one on the 10th, the stretch runs from the
    // 1st to the 9th.
    const db::Parameters stretch = Stretch(exchange, since, exchange.date);
    // The old reading is the highest that its instrument can have shown: with 80000, a refuelling
    // at 80000 passes and one at 80001 is refused. The order puts the latest conflicting day, and
    // the highest reading on it, into the message.
    if (const auto reading = tx.scalar<int>("SELECT tachometr FROM tankovani WHERE aid = :aid AND datum >= :od "
                                            "AND datum < :po AND tachometr > :stare "
                                            "ORDER BY datum DESC, tachometr DESC",
                                            stretch)) {
        return Refusal(lng::Dialogs("OdoExchangeBeforeDoesntMatchFueling").format(*reading, *exchange.oldReading),
                       "ledTachoStare");
    }
    // No trip may span the exchange, whatever its readings. The days are compared as the departures are stored, from
    // midnight, so that the index by vehicle and departure holds the walk to the stretch.
    if (const auto reading = tx.scalar<int>("SELECT COALESCE(tachometr_cil, 0) FROM jizdy WHERE aid = :aid "
                                            "AND datum_odjezdu >= :od AND datum_odjezdu < :po "
                                            "AND (tachometr_cil > :stare OR CAST(datum_prijezdu AS DATE) >= :po) "
                                            "ORDER BY datum_odjezdu DESC, tachometr_cil DESC",
                                            stretch))
        return Refusal(lng::Dialogs("OdoExchangeBeforeDoesntMatchTrips").format(*reading), "ledTachoStare");
    return std::nullopt;
}

// The counterpart of `CheckOldInstrument`: the new reading is the lowest that its instrument can
// have shown. With 5, a refuelling at 5 passes and one at 4 is refused.
std::optional<Problem> CheckNewInstrument(db::Transaction& tx, const ExchangeRecord& exchange, QDate end) {
    // With this exchange on the 10th and the next on the 20th, the stretch runs from the 10th to
    // the 19th.
    const db::Parameters stretch = Stretch(exchange, exchange.date, end);
    // A refuelling stored without a reading has none below the new one. The stretch is read by the index by vehicle
    // and day, as the old instrument's is: "+ 0" keeps the engine from taking every refuelling of the vehicle below the
    // new reading from the index by reading instead.
    if (tx.exists("SELECT id FROM tankovani WHERE aid = :aid AND datum >= :od AND datum < :po AND tachometr + 0 > 0 "
                  "AND tachometr + 0 < :nove",
                  stretch))
        return Refusal(lng::Dialogs("OdoExchangeDoesntMatchFueling"), "ledTachoNove");
    // Unlike a refuelling's reading, a trip's start of 0 is compared like any other; a NULL one
    // matches nothing.
    if (tx.exists("SELECT id FROM jizdy WHERE aid = :aid AND datum_odjezdu >= :od AND datum_odjezdu < :po "
                  "AND tachometr_start < :nove",
                  stretch))
        return Refusal(lng::Dialogs("OdoExchangeDoesntMatchTrips"), "ledTachoNove");
    return std::nullopt;
}

} // namespace

std::vector<ExchangeRecord> LoadExchangeRecords(db::Transaction& tx, int vehicleId) {
    return tx.all("SELECT * FROM vymena_tacho WHERE aid = :aid ORDER BY datum DESC, id DESC", {{"aid", vehicleId}},
                  ReadExchange);
}

ExchangeRecord LoadExchangeRecord(db::Transaction& tx, int id) {
    return ReadRecord(tx, "vymena_tacho", "*", id, ReadExchange);
}

std::optional<Problem> CheckExchangeEntry(db::Transaction& tx, const ExchangeRecord& exchange) {
    // The fallback of -1 treats a missing reading like a negative one. A reading of 0 is accepted.
    if (exchange.oldReading.value_or(-1) < 0)
        return Refusal(lng::Dialogs("OdoExchangeEnterValues"), "ledTachoStare");
    if (exchange.newReading.value_or(-1) < 0)
        return Refusal(lng::Dialogs("OdoExchangeEnterValues"), "ledTachoNove");
    if (exchange.date > Today())
        return Refusal(lng::Dialogs("dlgRefFutureDate"), "dtpDatum");
    // The neighbour searches order exchanges by day alone, so two on one day would have no defined
    // sequence.
    if (FindOther(tx, exchange, "datum = :datum"))
        return Refusal(lng::Dialogs("OdoExchangeDateExists"), "dtpDatum");
    return std::nullopt;
}

std::optional<Problem> CheckExchangeReadings(db::Transaction& tx, const ExchangeRecord& exchange) {
    const TextKey collision = lng::Dialogs("OdoExchangeNeighbourCollision");
    const std::optional<ExchangeRecord> previous = FindPrevious(tx, exchange);
    const std::optional<ExchangeRecord> next = FindNext(tx, exchange);
    // One instrument runs between two exchanges, so it cannot end below where it began: if the
    // previous exchange put it in at 200, the old reading here must be 200 or more.
    if (previous && exchange.oldReading < previous->newReading)
        return Refusal(collision.format(FormatDate(previous->date)), "ledTachoStare");
    // The same rule towards the later side: if the next exchange took the instrument out at 30000,
    // it cannot have started here at 30001.
    if (next && exchange.newReading > next->oldReading)
        return Refusal(collision.format(FormatDate(next->date)), "ledTachoNove");

    // Without a neighbour the stretch is open on that side, yet the queries still need a bound,
    // since a comparison with NULL would match no row.
    const QDate firstStorableDay(1, 1, 1);
    const QDate lastStorableDay(9999, 12, 31);
    if (auto problem = CheckOldInstrument(tx, exchange, previous ? previous->date : firstStorableDay))
        return problem;
    return CheckNewInstrument(tx, exchange, next ? next->date : lastStorableDay);
}

bool ConfirmFirstExchange(db::Transaction& tx, const ExchangeRecord& exchange, const VehicleStartPrompt& ask) {
    // An earlier exchange ends the check at once, without a question. Otherwise the old reading
    // still belongs to the vehicle's first instrument, hence `false` for `afterExchange`.
    // `value()` throws if the old reading is missing, so `CheckExchangeEntry` has to pass
    // beforehand.
    return FindPrevious(tx, exchange) ||
           ConfirmVehicleStart(tx, exchange.vehicleId, exchange.date, exchange.oldReading.value(), false, ask);
}

void SaveExchangeRecord(db::Transaction& tx, const ExchangeRecord& exchange) {
    StoreRecord(tx, "vymena_tacho", exchange.id,
                {{"datum", exchange.date}, {"tacho_stare", exchange.oldReading}, {"tacho_nove", exchange.newReading}},
                {{"aid", exchange.vehicleId}});
}

void DeleteExchangeRecord(db::Transaction& tx, int id) {
    tx.remove("vymena_tacho", id);
}

} // namespace karvon
