#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/transaction.h"

namespace karvon {

inline constexpr int MaxNoteLength = 500;

/// A note, about one vehicle or none. Dates that are not set are invalid.
struct TPoznamkaRec {
    int id = 0;  ///< 0 for a new note.
    int aid = 0; ///< 0 for a general note.
    QString vozidloText;
    QDate datum;
    QString text;
    QString vypis; ///< The first line of the text.
    QDate termin;
    bool vyrizeno = false;
    QDate datumVyrizeni;
    bool dulezita = false;
    bool proUcetni = false;
};

enum class NoteState { Open, Done, Any };

struct NoteFilter {
    static constexpr int AllVehicles = -1;
    static constexpr int GeneralOnly = -2;

    int vehicle = AllVehicles; ///< An id, or one of the two above.
    NoteState state = NoteState::Open;
    bool forAccountantOnly = false;
    QString search; ///< Looked for in the text and in the vehicle's name.
};

/// Open notes first, then by deadline, importance and age.
std::vector<TPoznamkaRec> LoadNotes(db::Transaction& tx, const NoteFilter& filter);

std::optional<Problem> CheckNote(const TPoznamkaRec& note);

/// Returns the id. A note that was done before keeps the day on which it was.
int SaveNote(db::Transaction& tx, const TPoznamkaRec& note);

void SetNoteDone(db::Transaction& tx, int id, bool done);
void DeleteNote(db::Transaction& tx, int id);

enum class NoteUrgency { None, DueSoon, Overdue };

/// A note due today is not overdue yet.
NoteUrgency UrgencyOf(const TPoznamkaRec& note);

/// How many of the notes there are, are open and are overdue.
QString NotesSummary(const std::vector<TPoznamkaRec>& notes);

} // namespace karvon
