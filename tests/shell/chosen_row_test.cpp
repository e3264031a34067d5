/*
 * Runs the lists of one table through keys and clicks, and checks that selection, focus, the
 * opened editor and the deleted record agree. A ListCase says how a list is seeded and how its
 * window is reached. SetUp seeds the database and starts the program, then a Watcher takes the
 * user's place, works in the windows and answers the questions. The check deletes the chosen
 * record, so a list shrinks from key to key, and its lines have to be read anew after a delete.
 */
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "shell/shell_test.h"
#include "ui/grid/grid_view.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <iostream>
#include <set>

// Whatever key moves through a list, the row that looks chosen is the one that Edit opens and Delete removes.
namespace karvon {
namespace {

using namespace test;

/// Names that no other of the list contains.
QString Numbered(const QString& prefix, int number, const QString& suffix = {}) {
    // Seven times the number in three digits, so 1 gives 007 and 16 gives 112. The equal length
    // keeps one number from being part of another, as 1 would be of 16, and so Described can tell
    // the records apart.
    return prefix + QString("%1").arg(number * 7, 3, 10, QChar('0')) + suffix;
}

// A key to try and the end of the list it starts from, chosen so that the key has somewhere to
// move.
struct Press {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool down; ///< Starts on the first record, else on the last.
};

// Twelve keys cost at most one record each, so a list of 16 still has four or more at the end.
const Press Presses[] = {
    {"Home", Qt::Key_Home, {}, false},
    {"End", Qt::Key_End, {}, true},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, false},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, true},
    {"PgUp", Qt::Key_PageUp, {}, false},
    {"PgDn", Qt::Key_PageDown, {}, true},
    {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, false},
    {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, true},
    {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, false},
    {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, true},
    {"Up", Qt::Key_Up, {}, false},
    {"Down", Qt::Key_Down, {}, true},
};

/// Where Edit shows the record: an editor dialog, the editor beside the list, or nowhere.
enum class Editing { Dialog, Panel, None };

// Declared ahead because the functions of a list take the fixture, while the fixture takes a
// ListCase as its parameter.
class ChosenRow;

/// One list: how its records are made, and how its window is reached.
struct ListCase {
    // Becomes part of the test's name too, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<void(ChosenRow&)> seed;
    /// Shows the list's window and runs the check in it.
    std::function<void(ChosenRow&, const std::function<void(QWidget&)>&)> open;
    // The object name by which the grid is found in the window.
    QString grid;
    Editing editing = Editing::Dialog;
    // The buttons of a window of its own. Null on the pages, where the main window's commands serve; empty where only
    // the key does it.
    QString editButton;
    QString deleteButton;
    /// Where the Delete key is not a command of the list, its button deletes.
    bool deletesByButton = false;
    /// An editor beside the list keeps showing the record when the list's choice is taken back, and Delete takes it.
    bool editorKeepsRecord = false;
    /// After a delete the first record is chosen, rather than the one that took the deleted one's place.
    bool firstAfterDelete = false;
};

/// A line of a grid, by its cells.
struct Line {
    // Persistent, so that it follows its row when the model moves rows and turns invalid when the
    // row goes. The cells are copies and keep the old texts.
    QPersistentModelIndex index;
    QStringList cells;
    bool heading = false;
};

// Walks the model depth first, a heading before what is under it, so a position in the result is
// the line's place on screen when the groups are open. A line with children counts as a heading,
// one without as a record. Hidden columns are read too.
std::vector<Line> Lines(const QAbstractItemView& grid) {
    std::vector<Line> lines;
    const QAbstractItemModel& model = *grid.model();
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            Line line{index, {}, model.hasChildren(index)};
            for (int column = 0; column < model.columnCount(parent); ++column)
                line.cells << model.index(row, column, parent).data().toString();
            lines.push_back(line);
            walk(index);
        }
    };
    walk({});
    return lines;
}

/// The middle of a cell of the line, past a tree's indentation where the grid has a second column. Fails when the
/// point is not on the line: QTest takes a null point for the middle of the widget, which may be any line or none.
QPoint ClickPoint(const QTreeView& grid, const QModelIndex& line) {
    const QModelIndex second = line.siblingAtColumn(1);
    const QModelIndex cell = second.isValid() && !grid.isColumnHidden(1) ? second : line;
    // A line in a folded group has an empty rectangle, and the centre of that is the null point.
    const QPoint point = grid.visualRect(cell).center();
    // Row and parent are compared, not the whole index, since the point may lie in the second
    // column while the line is known by its first.
    const QModelIndex hit = grid.indexAt(point);
    EXPECT_TRUE(!point.isNull() && hit.row() == line.row() && hit.parent() == line.parent())
        << "a click at (" << point.x() << ", " << point.y() << ") misses line " << line.row();
    return point;
}

// Makes texts equal that differ in spacing or case, such as "10 600" and "10600". No-break spaces
// go as well.
QString Normal(QString text) {
    text.removeIf([](QChar character) { return character.isSpace(); });
    return text.toLower();
}

/// The texts that the fields of an editor show.
QStringList FieldTexts(const QWidget& editor) {
    // The search goes down through all descendants, so the line edits inside spin boxes and date
    // fields are found too.
    QStringList texts;
    for (const QLineEdit* field : editor.findChildren<QLineEdit*>())
        texts << field->text();
    for (const QComboBox* field : editor.findChildren<QComboBox*>())
        texts << field->currentText();
    for (const QPlainTextEdit* field : editor.findChildren<QPlainTextEdit*>())
        texts << field->toPlainText();
    QStringList normal;
    for (const QString& text : texts) {
        // Texts of one character are dropped, as they would match other cells by chance.
        if (Normal(text).size() >= 2)
            normal << Normal(text);
    }
    return normal;
}

/// The record line that an editor shows the most cells of; -1 when two tie.
int Described(const QStringList& fields, const std::vector<Line>& lines) {
    int best = -1;
    int bestScore = 0;
    bool tie = false;
    for (int at = 0; at < std::ssize(lines); ++at) {
        if (lines[at].heading)
            continue;
        int score = 0;
        for (const QString& cell : lines[at].cells) {
            const QString text = Normal(cell);
            // A cell counts once, however many fields show it. Besides equal texts, one inside the
            // other matches, but the inner one must have five characters: a field "2026" doesn't
            // match a cell that merely contains it.
            score += text.size() >= 2 && std::ranges::any_of(fields, [&](const QString& field) {
                         return field == text || (field.size() >= 5 && text.contains(field)) ||
                                (text.size() >= 5 && field.contains(text));
                     });
        }
        // With scores 1, 1, 3, 1 the second line sets the tie, the third clears it and wins, and
        // the fourth changes nothing, so 2 is returned. If no line scores, best is still -1. Cells
        // that are the same in all records raise the scores alike and decide nothing.
        if (score > bestScore)
            best = at, bestScore = score, tie = false;
        else if (score == bestScore && score > 0)
            tie = true;
    }
    return tie ? -1 : best;
}

/// Stands in for the user while the keys are tried: operates the window that holds the list, notes what an editor
/// shows and which boxes come, and agrees to every question.
class Watcher : public Prompter {
public:
    // Takes the place of the scripted user for as long as it lives and gives it back when
    // destroyed, so user has to live longer.
    explicit Watcher(ScriptedUser& user) : user_(user) { install(this); }
    ~Watcher() override { install(&user_); }

    // What to do in the next dialog that runs; it serves for one dialog.
    std::function<void(QDialog&)> host;
    // The texts of the editor that ran last. No value means that none has opened since the last
    // reset, which differs from an editor with an empty list of texts.
    std::optional<QStringList> editor;
    std::vector<Message> boxes;

    // Picks the first button. In a delete question that is Yes, since check expects two buttons
    // with No, the second, as the default.
    int ask(QWidget*, const Message& message) override {
        boxes.push_back(message);
        return 0;
    }

    int run(QDialog& dialog) override {
        dialog.setResult(QDialog::Rejected);
        // host is emptied before it is called. An editor opened from within the list's window
        // therefore finds none and has its texts read, and operate may set a new host for a window
        // further in.
        if (const auto operate = std::exchange(host, nullptr)) {
            Show(dialog);
            // The window's own guard would take a failed look-up for the window's failure and only show it.
            try {
                operate(dialog);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        } else {
            // The editor is read without being shown, and its caller gets Rejected, as from a
            // cancelled dialog.
            editor = FieldTexts(dialog);
        }
        return QDialog::Rejected;
    }

private:
    ScriptedUser& user_;
};

class ChosenRow : public ShellTest, public testing::WithParamInterface<ListCase> {
public:
    using DatabaseTest::addDriver;
    using DatabaseTest::addExpense;
    using DatabaseTest::addRefuelling;
    using DatabaseTest::addTrip;
    using DatabaseTest::addVehicle;

    // The vehicle that the seeded records belong to; SetUp sets it before the seeds run.
    int vehicle = 0;
    int otherCategory = 0;

    // The seeds are functions outside the class, so they reach the database through public members
    // such as this one.
    int addRecord(const QString& table, const db::Parameters& columns) { return addRow(table, columns); }

    // Sixteen records last for the twelve keys and exceed the eight that tryManyChosen requires.
    void seedTable(const QString& table, const std::function<db::Parameters(int)>& columns) {
        for (int number = 1; number <= 16; ++number)
            addRow(table, columns(number));
    }

    // Nine days apart, from 12 January for 1 to 27 May 2026 for 16, so the records fall into five
    // months with three or four in each.
    QDate day(int number) const { return QDate(2026, 1, 3).addDays(9 * number); }

    /// A code list with entries of its own only, so that each can go.
    void seedCodes(const QString& table, const QString& column, const QString& prefix) {
        execute("DELETE FROM " + table);
        seedTable(table, [&](int number) { return db::Parameters{{column.toUtf8(), Numbered(prefix, number)}}; });
    }

    void onPage(PageId page, const QString& viewButton, const std::function<void(QWidget&)>& check) {
        window_->showPage(page);
        QWidget& shown = *window_->page<Page>(page);
        if (!viewButton.isEmpty())
            Click(shown, viewButton);
        Settle();
        check(shown);
    }

    void inWindow(Command command, const std::function<void(QDialog&)>& prepare,
                  const std::function<void(QWidget&)>& check) {
        // Set before the command is run, because the window opens, is checked and closes again
        // within run(command).
        watcher_->host = [&](QDialog& dialog) {
            if (prepare)
                prepare(dialog);
            Settle();
            check(dialog);
        };
        run(command);
        // A host that is still set was not called. It is cleared because it refers to variables of
        // this call, which would be gone when a later dialog used it.
        EXPECT_FALSE(watcher_->host) << "The window did not open";
        watcher_->host = nullptr;
    }

    /// The expense window that a new repair offers for linking its expenses.
    void inExpensePicker(const std::function<void(QWidget&)>& check) {
        window_->showPage(PageId::Maintenance);
        Click(*window_->page<Page>(PageId::Maintenance), "btnUdrzbaRezimOpravy");
        Settle();
        watcher_->host = [&](QDialog& repair) {
            // Set from within the repair editor, so that the click below finds it when the picker
            // opens. This works because Watcher has emptied host before calling the outer function
            // and doesn't touch it afterwards.
            watcher_->host = [&](QDialog& picker) {
                Settle();
                check(picker);
            };
            Click(repair, "PropojitSVydajem");
            EXPECT_FALSE(watcher_->host) << "The expense window did not open";
        };
        run(Command::NewRecord);
        EXPECT_FALSE(watcher_->host) << "The repair editor did not open";
        watcher_->host = nullptr;
    }

    /// What the keys did, one word each, for the table of the closing note.
    QStringList outcomes;

    void tryEveryKey(QWidget& window, const ListCase& list) {
        auto& grid = Find<GridView>(window, list.grid);
        for (const Press& press : Presses) {
            // Lines lists records in folded groups as well, but a click needs them open.
            grid.expandAll();
            Settle();
            // Read anew for each key, as the check of the key before may have deleted a record.
            std::vector<Line> lines = Lines(grid);
            const auto firstRecord = std::ranges::find_if(lines, [](const Line& line) { return !line.heading; });
            const auto lastRecord =
                std::ranges::find_if(lines.rbegin(), lines.rend(), [](const Line& line) { return !line.heading; });
            ASSERT_NE(firstRecord, lines.end()) << list.name << ": no records left";
            const QModelIndex start = press.down ? firstRecord->index : lastRecord->index;
            // Brought into view first, or the point to click could lie outside the viewport.
            grid.scrollTo(start);
            grid.setFocus();
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, ClickPoint(grid, start));
            // With Ctrl held, Qt's extended selection by itself moves the focus and leaves the
            // selection behind. The grid must not end in that state; check reports it as
            // "focus-only".
            QTest::keyClick(&grid, press.key, press.modifiers);
            outcomes << check(window, grid, list, press.name);
        }
    }

    /// A record chosen and unchosen again with Ctrl and a click, as a user may: nothing is chosen, so Edit and Delete
    /// must be refused or say so.
    void tryNothingChosen(QWidget& window, const ListCase& list) {
        auto& grid = Find<GridView>(window, list.grid);
        grid.expandAll();
        Settle();
        const std::vector<Line> lines = Lines(grid);
        const auto record = std::ranges::find_if(lines, [](const Line& line) { return !line.heading; });
        ASSERT_NE(record, lines.end()) << list.name << ": no records";
        grid.setFocus();
        // One point serves both clicks: the first chooses the record, and the second takes the
        // choice back.
        const QPoint cell = ClickPoint(grid, record->index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell);
        Settle();
        // Otherwise the refusals expected below would be tried on a record that is chosen.
        ASSERT_FALSE(grid.selectionModel()->hasSelection()) << list.name << ": Ctrl and a click left a record chosen";
        // The focus may stay on a line while none is chosen, so the comparison of the two is
        // switched off.
        outcomes << check(window, grid, list, "nothing chosen", false);
    }

    /// Records chosen with Shift and with Ctrl and a click, as a user chooses several: Delete asks once, saying how
    /// many, and takes every one of them and nothing else. In a tree the Shift range takes a heading along, and the
    /// records under it that were not chosen stay.
    void tryManyChosen(QWidget& window, const ListCase& list) {
        auto& grid = Find<GridView>(window, list.grid);
        grid.expandAll();
        Settle();
        const std::vector<Line> lines = Lines(grid);
        std::vector<int> records;
        for (int at = 0; at < std::ssize(lines); ++at) {
            if (!lines[at].heading)
                records.push_back(at);
        }
        ASSERT_GE(records.size(), 8u) << list.name;
        // In a flat list the range starts at the second record. In a tree it starts at a record
        // with a heading right below it, so two presses of Shift+Down take in that heading and the
        // line after it.
        int start = records[1];
        for (int at = 1; at + 1 < std::ssize(lines); ++at) {
            if (!lines[at].heading && lines[at + 1].heading) {
                start = at;
                break;
            }
        }
        // The last but one record, so that the choice isn't a single block and a record after it
        // has to be kept.
        const int far = records[records.size() - 2];
        grid.setFocus();
        grid.scrollTo(lines[start].index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, ClickPoint(grid, lines[start].index));
        QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
        grid.scrollTo(lines[far].index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, ClickPoint(grid, lines[far].index));
        Settle();

        // Line numbers change with the delete, so the records are followed by a text that differs
        // in each of them.
        const int key = KeyColumn(lines);
        ASSERT_GE(key, 0) << list.name << ": no column tells the records apart";
        std::set<QString> chosen;
        for (const QModelIndex& index : grid.selectionModel()->selectedRows()) {
            if (!grid.model()->hasChildren(index))
                chosen.insert(index.siblingAtColumn(key).data().toString());
        }
        const auto isRecord = [&](int at) { return !lines[at].heading; };
        // Counts the records among the three lines of the range: 3 in a flat list, 2 where the
        // middle line is a heading. With the far record 4 or 3 must be chosen; another number
        // means that a click or a key didn't take effect.
        const int shiftChosen = isRecord(start) + isRecord(start + 1) + isRecord(start + 2);
        ASSERT_EQ(std::ssize(chosen), shiftChosen + 1) << list.name << ": the choice did not take";
        std::set<QString> kept;
        for (const int at : records) {
            if (!chosen.contains(lines[at].cells[key]))
                kept.insert(lines[at].cells[key]);
        }
        // The positions rise, so this is the topmost chosen record. Its place is where the next
        // choice is expected.
        const int first = *std::ranges::find_if(records, [&](int at) { return chosen.contains(lines[at].cells[key]); });

        watcher_->boxes.clear();
        if (!list.deletesByButton)
            QTest::keyClick(&grid, Qt::Key_Delete);
        else
            Click(window, list.deleteButton);
        Settle();
        std::vector<Message> questions;
        // Boxes that merely inform are left out, as just the questions are counted.
        std::ranges::copy_if(watcher_->boxes, std::back_inserter(questions), [](const Message& box) {
            return box.kind == Message::Kind::Question || box.kind == Message::Kind::Warning;
        });
        // Matched below between word boundaries, so that a count of 4 isn't found inside 14.
        const QString count = QString::number(chosen.size());
        if (questions.size() != 1)
            ADD_FAILURE() << list.name << ": " << questions.size() << " questions for one delete";
        else if (!questions.front().text.contains(QRegularExpression("\\b" + count + "\\b")))
            ADD_FAILURE() << list.name << ": the question does not say that " << chosen.size()
                          << " records go: " << qPrintable(questions.front().text);
        std::set<QString> left;
        for (const Line& line : Lines(grid)) {
            if (!line.heading)
                left.insert(line.cells[key]);
        }
        // Comparing the sets catches a chosen record that stayed as well as another one that went.
        EXPECT_EQ(left, kept) << list.name << ": Delete with " << chosen.size()
                              << " records chosen did not take exactly those";
        outcomes << QString("%1 chosen, %2 gone").arg(chosen.size()).arg(records.size() - left.size());
        // Which record ought to be chosen next can be told only when the right ones have gone.
        if (left == kept) {
            outcomes.back() +=
                chosenAfterDelete(window, grid, list, QString("%1, several chosen: ").arg(list.name), lines, first);
        }
    }

    /// The first column in which every record has a text of its own.
    static int KeyColumn(const std::vector<Line>& lines) {
        const auto record = std::ranges::find_if(lines, [](const Line& line) { return !line.heading; });
        for (int column = 0; record != lines.end() && column < record->cells.size(); ++column) {
            std::set<QString> texts;
            int records = 0;
            for (const Line& line : lines) {
                // An empty cell adds no text while its record is still counted. A column with a
                // gap or a repeated text therefore falls short of the number of records and is
                // passed over.
                if (!line.heading && !line.cells[column].isEmpty())
                    texts.insert(line.cells[column]);
                records += !line.heading;
            }
            if (std::ssize(texts) == records)
                return column;
        }
        return -1;
    }

    // Tries Edit before Delete, because Delete changes the lines that the editor is compared with.
    // The result is "ok" or words for what failed, with a note on what came after. When a record
    // is chosen and nothing fails, the list is one record shorter afterwards.
    QString check(QWidget& window, GridView& grid, const ListCase& list, const char* action, bool oneChosen = true) {
        const QString where = QString("%1, %2: ").arg(list.name, action);
        const std::vector<Line> lines = Lines(grid);
        const auto lineOf = [&](const QModelIndex& index) {
            // Row and parent are compared, since focus and selection may name different columns of
            // one line. An index that isn't found, such as an invalid one, gives the number of
            // lines, so the result has to be compared with that before it is used as a position.
            const auto found = std::ranges::find_if(lines, [&](const Line& line) {
                return line.index.row() == index.row() && line.index.parent() == index.parent();
            });
            return static_cast<int>(found - lines.begin());
        };
        const int focused = lineOf(grid.currentIndex());
        std::vector<int> chosen;
        for (const QModelIndex& index : grid.selectionModel()->selectedRows())
            chosen.push_back(lineOf(index));
        QString outcome = "ok";
        // Exactly one line must be chosen, and it must have the focus; none, several or another
        // one fail.
        if (oneChosen && chosen != std::vector<int>{focused}) {
            ADD_FAILURE() << qPrintable(where) << "the focus is on line " << focused << ", and " << chosen.size()
                          << " lines look chosen" << (chosen.empty() ? "" : ", the first ")
                          << (chosen.empty() ? "" : std::to_string(chosen.front()));
            outcome = "focus-only";
        }
        const bool onHeading = focused < std::ssize(lines) && lines[focused].heading;
        // A named button decides by being enabled. A null name stands for the command of the main
        // window, and an empty one that isn't null means that no button offers it.
        const auto offered = [&](const QString& button, Command command) {
            if (!button.isEmpty())
                return Find<QPushButton>(window, button).isEnabled();
            return button.isNull() && window_->commands().action(command)->isEnabled();
        };

        if (list.editing != Editing::None) {
            const bool canEdit = offered(list.editButton, Command::EditRecord);
            // Emptied, so that what is found afterwards comes from this F2.
            watcher_->editor.reset();
            watcher_->boxes.clear();
            QTest::keyClick(&grid, Qt::Key_F2);
            Settle();
            // A panel opens no dialog, so the Watcher notices nothing and the fields are read from
            // the window itself.
            if (list.editing == Editing::Panel && canEdit && !onHeading)
                watcher_->editor = FieldTexts(Find<QWidget>(window, "gbEditor"));
            // The order of the cases matters: not offered, then nothing to edit, where a message
            // is due, then an editor that didn't open, then one with another record. A -1 from
            // Described, for a tie or no match, differs from the focused line and fails too.
            if (!canEdit) {
                // Not offered here at all.
            } else if (onHeading || chosen.empty()) {
                if (watcher_->boxes.empty()) {
                    ADD_FAILURE() << qPrintable(where) << "F2 on nothing chosen says nothing";
                    outcome += " F2-silent";
                }
            } else if (!watcher_->editor) {
                ADD_FAILURE() << qPrintable(where) << "F2 opened nothing";
                outcome += " F2-nothing";
            } else if (const int shown = Described(*watcher_->editor, lines); shown != focused) {
                ADD_FAILURE() << qPrintable(where) << "F2 opened line " << shown << " ("
                              << qPrintable(shown >= 0 ? lines[shown].cells.join(" | ") : QString()) << ") for line "
                              << focused << " (" << qPrintable(lines[focused].cells.join(" | "))
                              << "); the editor shows " << qPrintable(watcher_->editor->join(" | "));
                outcome += " F2-other";
            }
        }

        const bool canDelete = offered(list.deleteButton, Command::DeleteRecord);
        const int records = static_cast<int>(std::ranges::count(lines, false, &Line::heading));
        // Kept to look for the record after the delete, when its line number may belong to
        // another.
        const QStringList focusedCells = focused < std::ssize(lines) ? lines[focused].cells : QStringList();
        watcher_->boxes.clear();
        // The key is pressed even where no button offers Delete, as in the expense picker, where
        // the key alone does it. A button is clicked only when it is enabled.
        if (!list.deletesByButton)
            QTest::keyClick(&grid, Qt::Key_Delete);
        else if (canDelete)
            Click(window, list.deleteButton);
        Settle();
        const std::vector<Line> after = Lines(grid);
        const int left = static_cast<int>(std::ranges::count(after, false, &Line::heading));
        // The question must have No, the second of its two buttons, as the default, so that a
        // hasty Enter deletes nothing.
        const bool asked = std::ranges::any_of(watcher_->boxes, [](const Message& box) {
            const bool question = box.kind == Message::Kind::Question || box.kind == Message::Kind::Warning;
            return question && box.buttons.size() == 2 && box.defaultButton == 1;
        });
        // With nothing to delete, the number of records must stay the same, and where Delete is
        // offered some box must have come up.
        if (onHeading || chosen.empty()) {
            if (left != records) {
                ADD_FAILURE() << qPrintable(where) << "Delete on nothing chosen deleted a record";
                outcome += " Del-deleted";
            } else if (canDelete && watcher_->boxes.empty()) {
                ADD_FAILURE() << qPrintable(where) << "Delete on nothing chosen says nothing";
                outcome += " Del-silent";
            }
            return onHeading ? outcome + " (heading)" : outcome;
        }
        if (watcher_->boxes.empty()) {
            ADD_FAILURE() << qPrintable(where) << "Delete did nothing and said nothing";
            return outcome + " Del-silent";
        }
        if (!asked) {
            ADD_FAILURE() << qPrintable(where) << "the delete question does not default to No";
            outcome += " Del-Yes-default";
        }
        // The count alone isn't enough: 15 left of 16 with the chosen one still among them means
        // that another record was deleted.
        const bool gone = std::ranges::none_of(after, [&](const Line& line) { return line.cells == focusedCells; });
        if (left != records - 1 || !gone) {
            ADD_FAILURE() << qPrintable(where) << "Delete left " << left << " of " << records
                          << " records, the chosen one " << (gone ? "gone" : "kept");
            return outcome + " Del-other";
        }
        return outcome + chosenAfterDelete(window, grid, list, where, lines, focused);
    }

    /// The record that took the deleted one's place, or the new last one, is chosen, and F2 opens it.
    QString chosenAfterDelete(QWidget& window, GridView& grid, const ListCase& list, const QString& where,
                              const std::vector<Line>& before, int deleted) {
        const auto recordLines = [](const std::vector<Line>& lines) {
            std::vector<int> records;
            for (int at = 0; at < std::ssize(lines); ++at) {
                if (!lines[at].heading)
                    records.push_back(at);
            }
            return records;
        };
        const std::vector<int> was = recordLines(before);
        // The rank among the records, without headings. A heading may go together with its last
        // record, which shifts the line numbers but not the ranks.
        const int place = static_cast<int>(std::ranges::find(was, deleted) - was.begin());
        grid.expandAll();
        Settle();
        const std::vector<Line> lines = Lines(grid);
        const std::vector<int> records = recordLines(lines);
        // When the last of 16 records is deleted, place is 15 and 15 records remain, so min gives
        // 14, the new last one. After a delete further up, place now belongs to the record that
        // moved into the gap.
        const int expected = records[list.firstAfterDelete ? 0 : std::min<int>(place, std::ssize(records) - 1)];
        const auto lineOf = [&](const QModelIndex& index) {
            return static_cast<int>(std::ranges::find_if(lines,
                                                         [&](const Line& line) {
                                                             return line.index.row() == index.row() &&
                                                                    line.index.parent() == index.parent();
                                                         }) -
                                    lines.begin());
        };
        std::vector<int> chosen;
        for (const QModelIndex& index : grid.selectionModel()->selectedRows())
            chosen.push_back(lineOf(index));
        const int focused = lineOf(grid.currentIndex());
        if (chosen != std::vector<int>{expected} || focused != expected) {
            ADD_FAILURE() << qPrintable(where) << "after the delete " << chosen.size() << " lines look chosen"
                          << (chosen.empty() ? "" : ", the first " + std::to_string(chosen.front()))
                          << ", the focus is on line " << focused << ", and line " << expected << " ("
                          << qPrintable(lines[expected].cells.join(" | ")) << ") took the deleted one's place";
            return " next-unchosen";
        }
        // An editor beside the list would keep the record that F2 loads into it, and the next key would meet that.
        const bool canEdit = list.editButton.isNull()
                                 ? window_->commands().action(Command::EditRecord)->isEnabled()
                                 : !list.editButton.isEmpty() && Find<QPushButton>(window, list.editButton).isEnabled();
        if (list.editing != Editing::Dialog || !canEdit)
            return " next";
        watcher_->editor.reset();
        watcher_->boxes.clear();
        QTest::keyClick(&grid, Qt::Key_F2);
        Settle();
        // An editor that didn't open counts as -1, like a tie, so both are reported here.
        if (const int shown = watcher_->editor ? Described(*watcher_->editor, lines) : -1; shown != expected) {
            ADD_FAILURE() << qPrintable(where) << "F2 after the delete opened line " << shown << " for line "
                          << expected << " (" << qPrintable(lines[expected].cells.join(" | ")) << ")";
            return " next-F2-other";
        }
        return " next";
    }

protected:
    // The vehicle comes first, since the seeds use its id, and it was bought before the dates they
    // give. The records are in the database before start() runs, and the Watcher takes over after
    // it.
    void SetUp() override {
        vehicle = addVehicle("Octavia", {{"spz", "1AB 2345"}, {"koupeno", QDate(2025, 1, 1)}});
        GetParam().seed(*this);
        start();
        watcher_.emplace(user_);
    }

    // Puts user_ back in charge while the fixture still exists.
    void TearDown() override { watcher_.reset(); }

    // Optional because it is made in SetUp, after the program has started, rather than together
    // with the fixture.
    std::optional<Watcher> watcher_;
};

// Makes the open function for a list on a page. The arguments are copied into the lambda, since it
// is called when a test runs, long after this call has returned.
const auto OnPage = [](PageId page, const QString& viewButton = {}) {
    return [=](ChosenRow& test, const std::function<void(QWidget&)>& check) { test.onPage(page, viewButton, check); };
};

// The same for a list in a window of its own. Where prepare is given, it brings the window into
// the wanted state before the check.
const auto InWindow = [](Command command, std::function<void(QDialog&)> prepare = {}) {
    return [=](ChosenRow& test, const std::function<void(QWidget&)>& check) { test.inWindow(command, prepare, check); };
};

const auto InExpensePicker = [](ChosenRow& test, const std::function<void(QWidget&)>& check) {
    test.inExpensePicker(check);
};

// The table's name serves as the name of the case too. It is kept as a pointer, so it has to be a
// literal or something else that lasts until the tests run.
const auto Maintenance = [](const char* table, const QString& modeButton) {
    return ListCase{
        table,
        [=](ChosenRow& test) {
            test.seedTable(table, [&](int number) {
                db::Parameters columns{
                    {"aid", test.vehicle}, {"datum", test.day(number)}, {"popis", Numbered("Položka ", number)}};
                // This table gets two more values; tachometr rises with the date, from 11,000 for
                // the first record to 26,000 for the last.
                if (QString(table) == "udrzba")
                    columns.insert(columns.end(), {{"tachometr", 10'000 + 1'000 * number}, {"hlidat", 2}});
                if (QString(table) == "historie_servis")
                    columns.push_back({"typ", 0});
                return columns;
            });
        },
        OnPage(PageId::Maintenance, modeButton),
        "VSTS",
    };
};

// The numbers rise with the dates, from 10,600 to 19,600 and from 31 to 46, so the records differ
// in more than one value and an editor can be matched to its line.
void SeedRefuellings(ChosenRow& test) {
    for (int number = 1; number <= 16; ++number)
        test.addRefuelling(test.vehicle, test.day(number), 10'000 + 600 * number, 30 + number);
}

// The ranges follow one another without overlapping: 10,100 to 10,150, then 10,200 to 10,250, and
// so on.
void SeedTrips(ChosenRow& test) {
    for (int number = 1; number <= 16; ++number)
        test.addTrip(test.vehicle, test.day(number), 10'000 + 100 * number, 10'050 + 100 * number);
}

void SeedExpenses(ChosenRow& test) {
    // Created before the expenses, which refer to it by id. Even numbers get this category and odd
    // ones type 1, so both kinds occur in turn.
    test.otherCategory = test.addRecord("typy_vydaju", {{"popis", "Mytí"}});
    for (int number = 1; number <= 16; ++number)
        test.addExpense(test.vehicle, test.day(number), 100 + number,
                        {{"popis", Numbered("Výdaj ", number)}, {"typ", number % 2 ? 1 : test.otherCategory}});
}

void SeedIncomes(ChosenRow& test) {
    test.seedTable("prijmy", [&](int number) {
        return db::Parameters{{"aid", test.vehicle},
                              {"datum", test.day(number)},
                              {"popis", Numbered("Příjem ", number)},
                              {"cena", 1000 + number},
                              {"typ", 1}};
    });
}

// The tree is on the second tab, which has to be in front before its grid can be clicked.
const auto ShowIncomeTree = [](QDialog& window) { Find<QTabWidget>(window, "pcPrijmy").setCurrentIndex(1); };

// An entry added here gets the three tests by itself. The fields go by position, and for the
// buttons a null {} differs from an empty "": null turns to the main window's commands, empty says
// that no button offers it.
const ListCase Lists[] = {
    {"refuellings", SeedRefuellings, OnPage(PageId::Refuelling), "VSTS"},
    {"logbook", SeedTrips, OnPage(PageId::Logbook), "VSTS"},
    {"logbook_tree", SeedTrips, OnPage(PageId::Logbook, "btnJizdyStrom"), "VST"},
    {"expenses", SeedExpenses, OnPage(PageId::Expenses), "VSTS"},
    {"expenses_tree", SeedExpenses, OnPage(PageId::Expenses, "btnVydajeStrom"), "VST"},
    {"expense_picker", SeedExpenses, InExpensePicker, "lvVydaje", Editing::Dialog, "", ""},
    {"incomes", SeedIncomes, InWindow(Command::Incomes), "lvPrijmy", Editing::Dialog, "btUpravit", "btSmazat"},
    {"incomes_tree", SeedIncomes, InWindow(Command::Incomes, ShowIncomeTree), "VST", Editing::Dialog, "btUpravit",
     "btSmazat"},
    Maintenance("udrzba", "btnUdrzbaRezimUdrzba"),
    Maintenance("prohlidky", "btnUdrzbaRezimProhlidky"),
    Maintenance("opravy", "btnUdrzbaRezimOpravy"),
    Maintenance("lekarnicky", "btnUdrzbaRezimLekarnicka"),
    Maintenance("historie_servis", "btnUdrzbaRezimHistorie"),
    {"vehicles",
     [](ChosenRow& test) {
         // Fifteen, as SetUp has added a vehicle already, which makes 16 in the list.
         for (int number = 1; number <= 15; ++number)
             test.addVehicle(Numbered("Vůz ", number), {{"spz", Numbered("2B", number)}});
     },
     InWindow(Command::Vehicles), "lvVozidla", Editing::Panel, "btUpravit", "btSmazat"},
    {"drivers",
     [](ChosenRow& test) {
         for (int number = 1; number <= 16; ++number)
             test.addDriver("Jan", Numbered("Řidič", number));
     },
     InWindow(Command::Drivers), "lvRidici", Editing::Dialog, "btUpravit", "btSmazat"},
    {"contacts",
     [](ChosenRow& test) {
         test.seedTable("kontakty", [](int number) {
             return db::Parameters{{"jmeno", "Eva"}, {"prijmeni", Numbered("Kontakt", number)}};
         });
     },
     InWindow(Command::Contacts), "lvKontakty", Editing::Dialog, "btUpravit", "btSmazat"},
    {"companies",
     [](ChosenRow& test) {
         test.seedTable("firmy", [](int number) { return db::Parameters{{"nazev", Numbered("Firma ", number)}}; });
     },
     InWindow(Command::Companies), "lvFirmy", Editing::Dialog, "btUpravit", "btSmazat"},
    {"notes",
     [](ChosenRow& test) {
         test.seedTable("poznamky", [&](int number) {
             return db::Parameters{
                 {"aid", test.vehicle}, {"datum", test.day(number)}, {"poznamka", Numbered("Pozn ", number)}};
         });
     },
     InWindow(Command::Notes),
     "vstPoznamky",
     Editing::None,
     {},
     "",
     false,
     true,
     true},
    {"fuels", [](ChosenRow& test) { test.seedCodes("nazvy_paliv", "nazev", "Palivo "); }, InWindow(Command::Fuels),
     "lvSeznam", Editing::Panel, "btUpravit", "btSmazat"},
    {"stations", [](ChosenRow& test) { test.seedCodes("pumpy", "nazev", "Pumpa "); }, InWindow(Command::PetrolStations),
     "lvSeznam", Editing::Panel, "btUpravit", "btSmazat"},
    {"expense_categories", [](ChosenRow& test) { test.seedCodes("typy_vydaju", "popis", "Výdaje "); },
     InWindow(Command::ExpenseCategories), "lvSeznam", Editing::Panel, "btUpravit", "btSmazat"},
    {"income_categories", [](ChosenRow& test) { test.seedCodes("typy_prijmu", "popis", "Příjmy "); },
     InWindow(Command::IncomeCategories), "lvSeznam", Editing::Panel, "btUpravit", "btSmazat"},
    {"licence_groups", [](ChosenRow& test) { test.seedCodes("ridicaky", "skupina", ""); },
     InWindow(Command::LicenceGroups), "lvSeznam", Editing::Panel, "btUpravit", "btSmazat"},
    {"company_categories", [](ChosenRow& test) { test.seedCodes("kategorie_firem", "nazev", "Kategorie "); },
     InWindow(Command::CompanyCategories), "lvSeznam", Editing::Panel, "btUpravit", "btSmazat"},
    {"positions", [](ChosenRow& test) { test.seedCodes("pozice", "nazev", "Pozice "); }, InWindow(Command::Positions),
     "lvSeznam", Editing::Panel, "btUpravit", "btSmazat"},
    {"backups",
     [](ChosenRow&) {
         // This list shows files rather than rows of a table, so it is seeded on disk, from
         // karvon-007.bak to karvon-112.bak, and the folder is made before they are written.
         QDir().mkpath(BackupDir());
         for (int number = 1; number <= 16; ++number)
             WriteFile(BackupDir() + Numbered("karvon-", number, ".bak"), "backup");
     },
     InWindow(Command::ManageBackups),
     "lvBkp",
     Editing::None,
     {},
     "btSmazat"},
    {"reconstruction_batches",
     [](ChosenRow& test) {
         // The trips get a davka_id of their own each, so that the list has 16 batches to choose
         // from rather than one.
         for (int number = 1; number <= 16; ++number)
             test.addTrip(test.vehicle, test.day(number), 10'000 + 100 * number, 10'050 + 100 * number,
                          {{"davka_id", number}});
     },
     InWindow(Command::ReconstructionBatches),
     "lvDavky",
     Editing::None,
     {},
     "btnSmazatDavku",
     true},
};

TEST_P(ChosenRow, EditAndDeleteTakeTheRowThatLooksChosen) {
    const ListCase& list = GetParam();
    list.open(*this, [&](QWidget& window) { tryEveryKey(window, list); });
    // One table row for the list, with the outcome of each key in the order of Presses. It is
    // printed even when some keys failed, as those failures don't stop the test.
    std::cout << "| " << list.name << " | " << outcomes.join(" | ").toStdString() << " |\n";
}

TEST_P(ChosenRow, NothingChosenLeavesEditAndDeleteRefused) {
    const ListCase& list = GetParam();
    // In such a list Delete takes the record still shown in the editor, so a refusal can't be
    // expected.
    if (list.editorKeepsRecord)
        GTEST_SKIP() << "the record stays shown in the editor";
    list.open(*this, [&](QWidget& window) { tryNothingChosen(window, list); });
    std::cout << "| " << list.name << " | " << outcomes.join(" | ").toStdString() << " |\n";
}

TEST_P(ChosenRow, DeleteTakesEveryChosenRow) {
    const ListCase& list = GetParam();
    list.open(*this, [&](QWidget& window) {
        // Leaves the lambda alone, and the test goes on after open. The outcomes are still empty
        // then, and by that the test knows that it has to be skipped.
        if (Find<GridView>(window, list.grid).selectionMode() != QAbstractItemView::ExtendedSelection)
            return;
        tryManyChosen(window, list);
    });
    if (outcomes.isEmpty())
        GTEST_SKIP() << "one record at a time";
    std::cout << "| " << list.name << " | " << outcomes.join(" | ").toStdString() << " |\n";
}

// Takes the last part of the test's name from the list, so that a failure names the list and a
// filter can pick it.
INSTANTIATE_TEST_SUITE_P(EveryList, ChosenRow, testing::ValuesIn(Lists),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace karvon
