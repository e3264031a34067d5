#pragma once

#include <QString>

#include <optional>

namespace karvon {

// What the program leaves in places shared with other instances, such as the temporary folder, bears in its name the
// mark of its run: the process and when it started. Another instance then clears only what runs that ended left
// behind, and never the files that a running one still uses.

// The beginnings of the names of such files and folders.
/// Of the folder in which a PDF is printed. The browser puts its sockets there, whose paths must stay short, so the
/// mark is in a file inside (see `NewShortMarkedFolder`).
inline constexpr char PdfFolderPrefix[] = "Karvon-";
inline constexpr char PackFolderPrefix[] = "karvon-pack-";
/// Of the folder in which a copy of a database is read through, to tell pages that nothing needs from lost ones.
inline constexpr char CheckFolderPrefix[] = "karvon-check-";
/// Of a file written beside its target before it takes the target's name.
inline constexpr char AsideFilePrefix[] = "kv_tmp_";

/// The mark of this run of the program.
QString RunMark();

/// The mark of the run of another process; none when that process does not run.
std::optional<QString> RunMarkOf(qint64 pid);

/// A name for a file or folder of this run that begins with `prefix`; whatever follows makes it unique.
QString MarkedName(const QString& prefix);

/// Marks a folder whose name cannot hold the mark as this run's, by a file inside. False when it cannot be written.
bool MarkAsThisRuns(const QString& folder);

/// Makes a private folder in `parent` whose name is `prefix` and a few letters, and that bears this run's mark at every
/// instant: it is made under a `MarkedName`, marked inside, and only then takes its short name. It keeps the marked
/// name where it cannot be marked inside or renamed. Empty when it cannot be made, with `errno` telling why.
QString NewShortMarkedFolder(const QString& parent, const QString& prefix);

/// Removes a folder of this run that `NewShortMarkedFolder` made: it takes a marked name again first, as its mark
/// inside goes before the folder does.
void RemoveMarkedFolder(const QString& folder, const QString& prefix);

/// A path in `folder` for a file or folder that is written there before it takes its target's name. The folder is
/// remembered in the data folder first, so that the start after a kill clears it even where the user chose it.
QString AsidePathIn(const QString& folder);

/// Removes the files and folders of `folder` whose names begin with `prefix` and that are marked, by a `MarkedName` or
/// by `MarkAsThisRuns`, as made in a run that has ended, and with `ownToo` those of this run as well. Only those of
/// this user go; nothing is followed through a link.
void RemoveLeftovers(const QString& folder, const QString& prefix, bool ownToo = false);

/// Removes what a killed run left in the temporary folder, in the program's own folders and in the others that files
/// were written aside into: the parts of a PDF, the folder of a tax pack, and a file being written aside before it
/// took its name.
void RemoveLeftoversOfEndedRuns();

} // namespace karvon
