/*
 * Loads, stores and ranks notes, each tied to a vehicle or general. LoadNotes narrows the rows by
 * vehicle, state and accountant flag in SQL, then applies the text search and the sort in memory.
 * Saving keeps two dates by itself: the day the note was created and the day it was done.
 * UrgencyOf compares the deadline with today, and NotesSummary counts with it.
 */
#include "registers/notes.h"

#include "foundation/common/clock.h"
#include "registers/record_rules.h"

namespace karvon {

namespace {

constexpr int DueSoonDays = 7;

QString FirstLine(QString text) {
    // Trimming comes before the search for a line end, so blank lines at the start do not give an
    // empty result and a trailing break adds no dots. "Oil\r\nfilter" becomes "Oil ...", while
    // "Oil\r\n" stays "Oil".
    text = text.replace("\r\n", "\n").trimmed().replace('\r', '\n');
    const qsizetype lineEnd = text.indexOf('\n');
    return lineEnd < 0 ? text : text.left(lineEnd).trimmed() + " ...";
}

QString VehicleText(const db::Row& row) {
    // The left join leaves the vehicle columns null for a general note, so the note's own aid
    // decides.
    if (row.isNull("aid"))
        return lng::Dialogs("dlgNoteGeneralNoVehicle");
    const QString plate = row.text("spz").trimmed();
    return row.text("nazev").trimmed() + (plate.isEmpty() ? QString() : " [" + plate + "]");
}

TPoznamkaRec ReadNote(const db::Row& row) {
    const QString text = row.text("poznamka");
    return {.id = row.integer("id"),
            .aid = row.integer("aid"),
            .vozidloText = VehicleText(row),
            .datum = row.date("datum"),
            .text = text,
            .vypis = FirstLine(text),
            .termin = row.date("termin"),
            .vyrizeno = row.flag("vyrizeno"),
            .datumVyrizeni = row.date("datum_vyrizeni"),
            .dulezita = row.flag("priorita"),
            .proUcetni = row.flag("pro_ucetni")};
}

QString Conditions(const NoteFilter& filter) {
    // The condition that is true for every row lets each further one start with AND. AllVehicles
    // is -1 and matches neither vehicle test, so it adds nothing.
    QString conditions = "1 = 1";
    if (filter.vehicle == NoteFilter::GeneralOnly)
        conditions += " AND p.aid IS NULL";
    if (filter.vehicle > 0)
        conditions += " AND p.aid = :aid";
    // A null flag counts as open.
    if (filter.state != NoteState::Any)
        conditions += " AND COALESCE(p.vyrizeno, 0) = :done";
    if (filter.forAccountantOnly)
        conditions += " AND p.pro_ucetni = 1";
    return conditions;
}

// False sorts before true, so open notes lead, and among them those with a deadline. Importance,
// date and id are taken from the opposite note, which turns their order round: important first,
// then newest. The id keeps the order fixed for notes that are otherwise equal.
bool ListedBefore(const TPoznamkaRec& a, const TPoznamkaRec& b) {
    return std::tuple(a.vyrizeno, !a.termin.isValid(), a.termin, b.dulezita, b.datum, b.id) <
           std::tuple(b.vyrizeno, !b.termin.isValid(), b.termin, a.dulezita, a.datum, a.id);
}

// Reads the row as it stands before the save. A note already stored as done keeps its date; one
// just marked done, or a new one with no row yet, gets today.
QDate DoneDate(db::Transaction& tx, const TPoznamkaRec& note) {
    if (!note.vyrizeno)
        return {};
    return tx.scalar<QDate>("SELECT datum_vyrizeni FROM poznamky WHERE id = :id AND vyrizeno = 1", {{"id", note.id}})
        .value_or(Today());
}

} // namespace

std::vector<TPoznamkaRec> LoadNotes(db::Transaction& tx, const NoteFilter& filter) {
    const QString search = filter.search.trimmed();
    std::vector<TPoznamkaRec> notes;
    tx.forEach("SELECT p.id, p.aid, p.datum, p.poznamka, p.termin, p.vyrizeno, p.datum_vyrizeni, p.priorita, "
               "p.pro_ucetni, a.nazev, a.spz FROM poznamky p LEFT JOIN auta a ON a.id = p.aid WHERE " +
                   Conditions(filter),
               {{"aid", filter.vehicle}, {"done", filter.state == NoteState::Done}}, [&](const db::Row& row) {
                   // Matching here rather than in SQL leaves the case folding to Qt.
                   const auto matches = [&](const char* column) {
                       return row.text(column).contains(search, Qt::CaseInsensitive);
                   };
                   if (search.isEmpty() || matches("poznamka") || matches("nazev"))
                       notes.push_back(ReadNote(row));
               });
    std::ranges::sort(notes, ListedBefore);
    return notes;
}

std::optional<Problem> CheckNote(const TPoznamkaRec& note) {
    if (note.text.trimmed().isEmpty())
        return Problem{lng::Dialogs("dlgNoteEmptyText"), "moPoznamka"};
    return std::nullopt;
}

int SaveNote(db::Transaction& tx, const TPoznamkaRec& note) {
    // The creation date is passed as an insert-only column, so later edits leave it alone.
    return StoreRecord(tx, "poznamky", note.id,
                       {{"aid", db::IdOrNull(note.aid)},
                        {"poznamka", note.text.trimmed()},
                        {"termin", note.termin},
                        {"vyrizeno", note.vyrizeno},
                        {"datum_vyrizeni", DoneDate(tx, note)},
                        {"priorita", note.dulezita},
                        {"pro_ucetni", note.proUcetni}},
                       {{"datum", Today()}});
}

void SetNoteDone(db::Transaction& tx, int id, bool done) {
    // Reopening clears the date. Unlike SaveNote, this writes today even when the note was done
    // already.
    tx.update("poznamky", id, {{"vyrizeno", done}, {"datum_vyrizeni", done ? Today() : QDate()}});
}

void DeleteNote(db::Transaction& tx, int id) {
    tx.remove("poznamky", id);
}

NoteUrgency UrgencyOf(const TPoznamkaRec& note) {
    if (note.vyrizeno || !note.termin.isValid())
        return NoteUrgency::None;
    // Negative once the deadline has passed. A deadline 0 to 7 days away is due soon; from 8 days
    // on it is not yet urgent.
    const qint64 daysLeft = Today().daysTo(note.termin);
    if (daysLeft < 0)
        return NoteUrgency::Overdue;
    return daysLeft <= DueSoonDays ? NoteUrgency::DueSoon : NoteUrgency::None;
}

QString NotesSummary(const std::vector<TPoznamkaRec>& notes) {
    const auto open = std::ranges::count(notes, false, &TPoznamkaRec::vyrizeno);
    // Done notes have no urgency, so the overdue ones are a part of the open ones.
    const auto overdue = std::ranges::count(notes, NoteUrgency::Overdue, UrgencyOf);
    const QString summary = lng::Dialogs("dlgNoteSummary").format(notes.size(), open);
    return overdue == 0 ? summary : summary + " (" + lng::Dialogs("dlgNoteSummaryOverdue").format(overdue) + ")";
}

} // namespace karvon
