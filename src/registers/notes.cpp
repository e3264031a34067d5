#include "registers/notes.h"

#include "foundation/common/clock.h"
#include "registers/record_rules.h"

namespace karvon {

namespace {

constexpr int DueSoonDays = 7;

QString FirstLine(QString text) {
    text = text.replace("\r\n", "\n").trimmed().replace('\r', '\n');
    const qsizetype lineEnd = text.indexOf('\n');
    return lineEnd < 0 ? text : text.left(lineEnd).trimmed() + " ...";
}

QString VehicleText(const db::Row& row) {
    if (row.isNull("aid"))
        return lng::Dialogs("dlgNoteGeneralNoVehicle");
    const QString plate = row.text("spz").trimmed();
    return row.text("nazev").trimmed() + (plate.isEmpty() ? QString() : " [" + plate + "]");
}

TPoznamkaRec ReadNote(const db::Row& row) {
    const QString text = row.text("poznamka");
    return {.Id = row.integer("id"),
            .Aid = row.integer("aid"),
            .VozidloText = VehicleText(row),
            .Datum = row.date("datum"),
            .Text = text,
            .Vypis = FirstLine(text),
            .Termin = row.date("termin"),
            .Vyrizeno = row.flag("vyrizeno"),
            .DatumVyrizeni = row.date("datum_vyrizeni"),
            .Dulezita = row.flag("priorita"),
            .ProUcetni = row.flag("pro_ucetni")};
}

QString Conditions(const NoteFilter& filter) {
    QString conditions = "1 = 1";
    if (filter.vehicle == NoteFilter::GeneralOnly)
        conditions += " AND p.aid IS NULL";
    if (filter.vehicle > 0)
        conditions += " AND p.aid = :aid";
    if (filter.state != NoteState::Any)
        conditions += " AND COALESCE(p.vyrizeno, 0) = :done";
    if (filter.forAccountantOnly)
        conditions += " AND p.pro_ucetni = 1";
    return conditions;
}

bool ListedBefore(const TPoznamkaRec& a, const TPoznamkaRec& b) {
    return std::tuple(a.Vyrizeno, !a.Termin.isValid(), a.Termin, b.Dulezita, b.Datum, b.Id) <
           std::tuple(b.Vyrizeno, !b.Termin.isValid(), b.Termin, a.Dulezita, a.Datum, a.Id);
}

QDate DoneDate(db::Transaction& tx, const TPoznamkaRec& note) {
    if (!note.Vyrizeno)
        return {};
    return tx.scalar<QDate>("SELECT datum_vyrizeni FROM poznamky WHERE id = :id AND vyrizeno = 1", {{"id", note.Id}})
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
    if (note.Text.trimmed().isEmpty())
        return Problem{lng::Dialogs("dlgNoteEmptyText"), "moPoznamka"};
    return std::nullopt;
}

int SaveNote(db::Transaction& tx, const TPoznamkaRec& note) {
    return StoreRecord(tx, "poznamky", note.Id,
                       {{"aid", db::IdOrNull(note.Aid)},
                        {"poznamka", note.Text.trimmed()},
                        {"termin", note.Termin},
                        {"vyrizeno", note.Vyrizeno},
                        {"datum_vyrizeni", DoneDate(tx, note)},
                        {"priorita", note.Dulezita},
                        {"pro_ucetni", note.ProUcetni}},
                       {{"datum", Today()}});
}

void SetNoteDone(db::Transaction& tx, int id, bool done) {
    tx.update("poznamky", id, {{"vyrizeno", done}, {"datum_vyrizeni", done ? Today() : QDate()}});
}

void DeleteNote(db::Transaction& tx, int id) {
    tx.remove("poznamky", id);
}

NoteUrgency UrgencyOf(const TPoznamkaRec& note) {
    if (note.Vyrizeno || !note.Termin.isValid())
        return NoteUrgency::None;
    const qint64 daysLeft = Today().daysTo(note.Termin);
    if (daysLeft < 0)
        return NoteUrgency::Overdue;
    return daysLeft <= DueSoonDays ? NoteUrgency::DueSoon : NoteUrgency::None;
}

QString NotesSummary(const std::vector<TPoznamkaRec>& notes) {
    const auto open = std::ranges::count(notes, false, &TPoznamkaRec::Vyrizeno);
    const auto overdue = std::ranges::count(notes, NoteUrgency::Overdue, UrgencyOf);
    const QString summary = lng::Dialogs("dlgNoteSummary").format(notes.size(), open);
    return overdue == 0 ? summary : summary + " (" + lng::Dialogs("dlgNoteSummaryOverdue").format(overdue) + ")";
}

} // namespace karvon
