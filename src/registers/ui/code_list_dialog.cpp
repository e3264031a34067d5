/*
 * Shows one modal window that maintains whichever code list its caller names. The kind selects two
 * things: a CodeList, which says what is stored, and a CodeListLook, which says how the window
 * presents it. The base class drives the work through the overridden hooks: it loads the rows,
 * moves an entry into the editor and back, and deletes it. Writes can come back with a problem,
 * which is shown to the user and makes the hook return false.
 */
#include "registers/ui/register_columns.h"
#include "registers/ui/register_windows.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"
#include "ui/list_editor_dialog.h"
#include "ui/refusal.h"

#include <QFormLayout>

namespace karvon {
namespace {

Columns<CodeEntry> NameColumn() {
    return {Column<CodeEntry>(lng::Other("ColName"), 220, &CodeEntry::name).stretching()};
}

/// How a code list presents itself.
struct CodeListLook {
    TextKey title;
    TextKey nameLabel;
    // Read just for a code list with a note column, so the others can leave it empty.
    TextKey noteLabel = {};
    bool enterSavesInNote = false;
    TextKey saveFailure = lng::Dialogs("CantSaveData");
    // A function rather than ready columns, so they are built when a window opens and not during
    // static initialisation.
    Columns<CodeEntry> (*columns)() = NameColumn;
    int width = 460;
};

constexpr CodeListLook CategoriesLook{.title = lng::Dialogs("dlgCATCaption"),
                                      .nameLabel = lng::Dialogs("dlgCATCategory"),
                                      .saveFailure = lng::Dialogs("CantSaveRecord")};

// ManageCodeList() looks kinds up with at(), which throws std::out_of_range for a missing key, so
// a new kind needs an entry here too.
const std::map<CodeListKind, CodeListLook> Looks{
    {CodeListKind::FuelNames, {lng::Dialogs("dlgFlsCaption"), lng::Dialogs("dlgFlsFuelName")}},
    {CodeListKind::Stations,
     {.title = lng::Dialogs("dlgPSCaption"),
      .nameLabel = lng::Dialogs("dlgPSPetrolStation"),
      .noteLabel = lng::Dialogs("dlgPSNote"),
      .enterSavesInNote = true}},
    {CodeListKind::ExpenseCategories, CategoriesLook},
    {CodeListKind::IncomeCategories, CategoriesLook},
    {CodeListKind::Positions,
     {lng::Dialogs("dlgCtgPosPositions"), lng::Dialogs("dlgCtgPosName"), lng::Dialogs("dlgCtgPosNote")}},
    {CodeListKind::CompanyCategories,
     {lng::Dialogs("dlgCtgPosCategories"), lng::Dialogs("dlgCtgPosName"), lng::Dialogs("dlgCtgPosNote")}},
    {CodeListKind::LicenceGroups,
     {.title = lng::Dialogs("dlgDLGroupsCaption"),
      .nameLabel = lng::Dialogs("dlgDLGroupsGroup"),
      .noteLabel = lng::Dialogs("dlgDLGroupsDescription"),
      .enterSavesInNote = true,
      .columns = LicenceGroupColumns,
      .width = 720}},
};

/// The one window of all code lists.
class CodeListDialog : public ListEditorDialog {
public:
    CodeListDialog(QWidget* parent, db::Connection& db, const CodeList& list, const CodeListLook& look)
        : ListEditorDialog(parent, look.title), db_(db), list_(list),
          lvSeznam_(Make<RecordGrid<CodeEntry>>("lvSeznam", look.columns())),
          ledNazev_(new TextField("ledNazev", list.nameLimit)) {
        auto* form = new QFormLayout;
        AddField(form, look.nameLabel, ledNazev_);
        // Without a note column moPoznamka_ stays null, so code that uses it must test it first,
        // as saveEntry() and showEntry() do.
        if (list.noteColumn) {
            moPoznamka_ = new MemoField("moPoznamka", list.noteLimit);
            moPoznamka_->setEnterSubmits(look.enterSavesInNote);
            AddField(form, look.noteLabel, moPoznamka_);
        }
        setUp(lvSeznam_, form, {.load = lng::Dialogs("CantSaveData"), .save = look.saveFailure});
        resize(look.width, 480);
    }

private:
    // 0 stands for no current row.
    int selectedId() const override { return lvSeznam_->current() ? lvSeznam_->current()->id : 0; }
    void loadList() override { lvSeznam_->setRows(db::Read(db_, LoadCodeEntries, list_)); }
    void clearEditor() override { showEntry({}); }

    void loadEntry(int id) override {
        showEntry(db::Read(db_, LoadCodeEntry, list_, id));
        ledNazev_->setFocus();
    }

    bool saveEntry(int id) override {
        // An empty name is turned down without a message; the cursor moving to the field is the
        // only sign.
        if (ledNazev_->isEmpty()) {
            ledNazev_->setFocus();
            return false;
        }
        // A list without a note column stores an empty note.
        const CodeEntry entry{id, ledNazev_->value(), moPoznamka_ ? moPoznamka_->value() : QString()};
        return !Refused(this, db::Write(db_, SaveCodeEntry, list_, entry));
    }

    bool deleteEntry(int) override {
        // The check and the write take a whole entry, so the current row is used instead of the
        // id. A row must therefore be current when this is called.
        const CodeEntry entry = *lvSeznam_->current();
        // The order matters: an entry that cannot be removed is refused before the user is asked
        // to confirm, and nothing is written without that consent. The write can still refuse
        // afterwards.
        return !Refused(this, CheckCodeEntryRemovable(list_, entry)) && ConfirmDeletion(this) &&
               !Refused(this, db::Write(db_, DeleteCodeEntry, list_, entry));
    }

    void showEntry(const CodeEntry& entry) {
        ledNazev_->setValue(entry.name);
        if (moPoznamka_)
            moPoznamka_->setValue(entry.note);
    }

    db::Connection& db_;
    // Held by reference, so the list passed in must outlive the window.
    const CodeList& list_;
    RecordGrid<CodeEntry>* lvSeznam_;
    TextField* ledNazev_;
    MemoField* moPoznamka_ = nullptr;
};

} // namespace

void ManageCodeList(QWidget* parent, db::Connection& db, CodeListKind kind) {
    CodeListDialog window(parent, db, DescribeCodeList(kind), Looks.at(kind));
    RunModal(window);
}

} // namespace karvon
