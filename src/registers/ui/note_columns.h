#pragma once

#include "registers/notes.h"
#include "ui/grid/record_grid.h"

// How the list of notes looks.
namespace karvon {

/// The columns that the look of a note singles out.
enum class NoteColumn { Done, Text, Deadline };

/// Hides the columns that the filter makes pointless.
Columns<TPoznamkaRec> NoteColumns(const NoteFilter& filter);

/// The check box of the done state, and the colours of urgency.
CellStyle NoteCellStyle(const TPoznamkaRec& note, const Column<TPoznamkaRec>& column);

} // namespace karvon
