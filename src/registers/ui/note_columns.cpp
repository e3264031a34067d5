/*
 * Defines the columns of the note list and the look of their cells. NoteColumns() marks some
 * columns, and NoteCellStyle() recognises them by those marks, so the two must agree. The filter
 * decides which columns are visible, while the state and urgency of a note decide its colours.
 */
#include "registers/ui/note_columns.h"

#include "foundation/lang/texts.h"
#include "ui/colors.h"

namespace karvon {
namespace {

using Note = TPoznamkaRec;

constexpr QColor DueSoonRow{255, 243, 230};
constexpr QColor OverdueText{180, 0, 0};

/// Notes without the date sort after all others.
Column<Note> DateColumn(const QString& title, QDate Note::*date, const QString& missing = {}) {
    // The first lambda gives the value to sort by and the second the text to show. Both capture by
    // value, because the column outlives the parameters.
    return Column<Note>(
               title, 95, [date](const Note& note) { return (note.*date).isValid() ? note.*date : QDate(9999, 1, 1); },
               [=](const Note& note) { return (note.*date).isValid() ? FormatDate(note.*date) : missing; })
        .aligned(Qt::AlignHCenter);
}

} // namespace

Columns<Note> NoteColumns(const NoteFilter& filter) {
    const auto listedText = [](const Note& note) {
        // An important note that is still open reads "[!] " before its text; once done, it loses
        // the prefix.
        return (note.dulezita && !note.vyrizeno ? "[!] " : "") + note.vypis;
    };
    const auto yesOrNothing = [](bool yes) { return yes ? lng::Buttons("Yes").text() : QString(); };
    return {
        Column<Note>({}, 34, &Note::vyrizeno, [](bool) { return QString(); }).marked(NoteColumn::Done),
        Column<Note>(lng::MenuTools("Vehicle"), 150, &Note::vozidloText)
            .visibleIf(filter.vehicle == NoteFilter::AllVehicles),
        Column<Note>(lng::Other("ColNote"), 340, &Note::vypis, listedText).stretching().marked(NoteColumn::Text),
        DateColumn(lng::Dialogs("dlgNoteColDeadline"), &Note::termin, "-").marked(NoteColumn::Deadline),
        DateColumn(lng::Dialogs("dlgNoteColCreated"), &Note::datum),
        DateColumn(lng::Dialogs("dlgNoteColDoneDate"), &Note::datumVyrizeni).visibleIf(filter.state != NoteState::Open),
        Column<Note>(lng::Dialogs("dlgNoteColAccountant"), 80, &Note::proUcetni, yesOrNothing)
            .aligned(Qt::AlignHCenter)};
}

// The background depends on the note alone and so spans the row, while the tick and bold text
// depend on the column too.
CellStyle NoteCellStyle(const Note& note, const Column<Note>& column) {
    CellStyle style{.bold = note.dulezita && !note.vyrizeno && column.is(NoteColumn::Text)};
    if (column.is(NoteColumn::Done))
        style.checked = note.vyrizeno;
    if (note.vyrizeno)
        style.text = colors::MutedText;
    const NoteUrgency urgency = UrgencyOf(note);
    if (urgency != NoteUrgency::None)
        style.background = urgency == NoteUrgency::Overdue ? colors::ErrorRow : DueSoonRow;
    // Placed after the muted colour, so that in the deadline cell of an overdue note this colour
    // wins.
    if (urgency == NoteUrgency::Overdue && column.is(NoteColumn::Deadline)) {
        style.text = OverdueText;
        style.bold = true;
    }
    return style;
}

} // namespace karvon
