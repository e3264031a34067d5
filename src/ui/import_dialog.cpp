/*
 * Leads an import from choosing a file to storing the ticked rows. Each new parse runs through
 * readRows, which empties the grid, lets the importer work under a notice that can be cancelled,
 * and then refreshes rows, summary and buttons. The derived class supplies the importer, the grid
 * and the storing step, and the hooks around a parse. The importer holds the rows, their ticks and
 * the mapping; the widgets here only mirror them, so whatever changes the importer must be
 * followed by a refresh.
 */
#include "ui/import_dialog.h"

#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <malloc.h>

namespace karvon {
namespace {

constexpr int FieldsPerLine = 3;

// The entries must stand in the order of TextEncoding with Automatic first, because the list's
// index is cast to that enum and back.
QComboBox* MakeEncodingList() {
    using enum TextEncoding;
    auto* list = Make<QComboBox>("cboMapKodovani");
    list->addItem(lng::Dialogs("dlgFCIEncodingAuto"));
    for (const TextEncoding encoding : {Utf8, Windows1250, Iso88592, Utf16Le, Utf16Be})
        list->addItem(EncodingName(encoding));
    return list;
}

/// Puts a labelled list at the next free place of the mapping panel.
void AddList(QGridLayout& layout, const QString& caption, QComboBox* list) {
    const int position = layout.count() / 2;
    const int line = position / FieldsPerLine;
    const int column = 2 * (position % FieldsPerLine);
    QLabel* label = MakeLabel(MenuText(WithColon(caption)));
    label->setBuddy(list);
    // A header can be any length, and must not widen the window.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(10);
    layout.addWidget(label, line, column);
    layout.addWidget(list, line, column + 1);
    layout.setColumnStretch(column + 1, 1);
}

/// A wait notice that shows how far the importer has come through the file's rows, and that may offer Cancel. With a
/// `counted` text of two numbers it also tells how many of how many rows it has been through.
class ImportNotice {
public:
    enum class Cancel { Offered, NotOffered };

    ImportNotice(QWidget* parent, const QString& text, CsvImporter& importer, Cancel cancel = Cancel::NotOffered,
                 std::optional<TextKey> counted = std::nullopt)
        : notice_(parent, text), importer_(importer) {
        if (counted) {
            // The importer keeps this callback, which refers to the notice through `this`; the
            // destructor therefore takes it back, and copying or moving is ruled out.
            importer_.setProgress([this, text, counted = *counted](qsizetype done, qsizetype total) {
                // The text is laid out and painted anew each time: only now and then, and at the last step.
                constexpr qint64 CountEveryMs = 100;
                notice_.setProgress(done, total);
                // The timer is invalid until the first call, so the first count shows at once. The
                // last one shows even within the 100 ms, or the text could stop short of the
                // total.
                if (done == total || !sinceCounted_.isValid() || sinceCounted_.hasExpired(CountEveryMs)) {
                    notice_.setText(text + '\n' + counted.format(double(done), double(total)));
                    sinceCounted_.start();
                }
            });
        } else {
            importer_.setProgress(notice_.progress());
        }
        if (cancel == Cancel::Offered) {
            notice_.offerCancel();
            importer_.setStop(notice_.stopAsked());
        }
    }
    // Runs on an exception too, so a failed or cancelled import does not leave the importer
    // calling into a notice that is gone.
    ~ImportNotice() {
        importer_.setProgress({});
        importer_.setStop({});
    }
    Q_DISABLE_COPY_MOVE(ImportNotice)

private:
    WaitNotice notice_;
    CsvImporter& importer_;
    QElapsedTimer sinceCounted_;
};

} // namespace

ImportDialog::ImportDialog(QWidget* parent, const QString& title) : Dialog(parent, title) {
    setMinimumSize(820, 480);
    resize(QSize(1200, 640).boundedTo(screen()->availableSize()));
}

// The zero timer fires only when the event loop runs again, after the base classes have finished
// their own destruction. It hangs on qApp because this dialog no longer exists by then.
ImportDialog::~ImportDialog() {
    // Once the grid is gone too. The rows of a large file are many small blocks, which the allocator would otherwise
    // keep for the program's whole run.
    QTimer::singleShot(0, qApp, [] { malloc_trim(0); });
}

// Calls gridView() and, through refresh(), further virtual functions of the derived class, which
// the base constructor could not reach. Whatever updateControls() touches in a derived dialog must
// exist before this call.
void ImportDialog::buildFrame(const Controls& controls) {
    QPushButton* choose = MakeButton("btnVybratSoubor", lng::Dialogs("dlgFCISelectFile"), icons::Open);
    fileInfo_ = MakeLabel(lng::Dialogs("dlgFCINoFileSelected"), "lblSouborInfo");
    // A long file name wraps rather than being cut.
    fileInfo_->setWordWrap(true);
    // With its width hint ignored, the label takes the space that is left instead of forcing the
    // window to the length of the name.
    fileInfo_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPushButton* mapping = MakeButton("btnMapovani", lng::Dialogs("dlgFCIColumnMapping"), icons::Settings);
    mapping->setCheckable(true);
    QHBoxLayout* fileLine = Beside({choose, fileInfo_, mapping});
    fileLine->setStretchFactor(fileInfo_, 1);
    content()->addLayout(fileLine);

    QWidget* mappingPanel = buildMappingPanel(controls.fields);
    content()->addWidget(mappingPanel);
    mappingPanel->hide();
    if (controls.assignment)
        content()->addLayout(controls.assignment);
    gridView()->setObjectName("vstRadky");
    // A grid row has to stay equal to the importer's row index, as showing a single row and
    // restoring the current one both rely on it.
    gridView()->setSortable(false);
    content()->addWidget(gridView(), 1);

    summary_ = MakeLabel({}, "lblSouhrn");
    summary_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    summary_->setWordWrap(true);
    SetBold(summary_);
    QHBoxLayout* summaryLine = Beside({summary_});
    summaryLine->setStretchFactor(summary_, 1);
    if (controls.options)
        summaryLine->insertLayout(0, controls.options);
    content()->addLayout(summaryLine);

    import_ = MakeButton("btnImportovat", lng::Dialogs("dlgFCIImportSelected"), icons::Import);
    // Not the accepting role, which would let a stray Enter start the import.
    buttons()->addButton(import_, QDialogButtonBox::ActionRole);
    addClose();

    connect(import_, &QPushButton::clicked, this, &QDialog::accept);
    connect(choose, &QPushButton::clicked, this, &ImportDialog::chooseFile);
    connect(mapping, &QPushButton::toggled, mappingPanel, &QWidget::setVisible);
    connect(gridView(), &GridView::checkToggled, this, &ImportDialog::setChecked);
    connect(gridView(), &GridView::currentRecordChanged, this, &ImportDialog::updateControls);
    refresh();
}

// Fills columnLists_, through which showFile and applyMapping later reach the lists by field. A
// field missing here has no list, so its column is never altered by the user.
QWidget* ImportDialog::buildMappingPanel(const std::vector<MappedField>& fields) {
    auto* panel = Make<QGroupBox>("pnlMapovani");
    auto* lists = new QGridLayout;
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(lists);
    for (const MappedField& field : fields)
        AddList(*lists, field.caption, columnLists_[field.field] = Make<QComboBox>(field.name));
    encoding_ = MakeEncodingList();
    AddList(*lists, lng::Dialogs("dlgFCIEncoding"), encoding_);

    hasHeader_ = Make<QCheckBox>("cbMaHlavicku", lng::Dialogs("dlgFCIFirstRowHeader"));
    hasHeader_->setChecked(true);
    QPushButton* apply = MakeButton("btnAplikovatMapovani", lng::Dialogs("dlgFCIApplyMapping"), icons::Refresh);
    layout->addLayout(Beside({hasHeader_, nullptr, apply}));

    connect(apply, &QPushButton::clicked, this, &ImportDialog::applyMapping);
    // `activated` comes only from the user's own choice, so resetting the list in chooseFile does
    // not load the file a second time. Before the first file path_ is empty and a choice merely
    // waits in the list, until chooseFile resets it.
    connect(encoding_, &QComboBox::activated, this, [this] {
        if (!path_.isEmpty())
            loadFile(path_);
    });
    return panel;
}

void ImportDialog::chooseFile() {
    const QString path = ChooseFileToOpen(this, lng::Dialogs("dlgFCISelectFile"),
                                          {FileFilter("CSV / TXT", "*.csv *.CSV *.txt *.TXT"), AllFilesFilter()});
    if (path.isEmpty())
        return;
    // Each newly chosen file starts with detection again, rather than with the encoding picked for
    // the file before it.
    encoding_->setCurrentIndex(static_cast<int>(TextEncoding::Automatic));
    loadFile(path);
}

// An error returned by the importer is carried out of the callback and shown only after readRows
// has closed the notice and refreshed the window. In that case path_ and the file line keep their
// former values, and neither afterLoad nor afterParse is called.
void ImportDialog::loadFile(const QString& path) {
    std::optional<QString> error;
    readRows([&] {
        beforeParse();
        error = csvImporter().loadFile(path, static_cast<TextEncoding>(encoding_->currentIndex()));
        if (error)
            return;
        path_ = path;
        showFile();
        afterLoad();
        afterParse();
    });
    if (error)
        ShowErrorMessage(this, *error);
}

void ImportDialog::showFile() {
    const CsvImporter& importer = csvImporter();
    // A tab would be invisible between the quotes, so it is spelled out.
    const QString delimiter = importer.delimiter() == u'\t' ? "TAB" : FormatText("\"%s\"", importer.delimiter());
    fileInfo_->setText(FormatText("%s  [%s, %s]", QFileInfo(path_).fileName(), importer.encodingName(), delimiter));

    // Entry 0 means no column, which shifts the rest by one: column -1 selects entry 0, column 0
    // entry 1. Headers `Date` and `Litres` are listed as "1: Date" and "2: Litres", since the size
    // is taken before the entry is appended. applyMapping subtracts the one again.
    QStringList entries{lng::Other("Undefined")};
    for (const QString& header : importer.headerFields())
        entries << FormatText("%d: %s", entries.size(), header);
    for (const auto& [field, list] : columnLists_) {
        list->clear();
        list->addItems(entries);
        list->setCurrentIndex(importer.mapping().column(field) + 1);
    }
    hasHeader_->setChecked(importer.mapping().hasHeader);
}

void ImportDialog::applyMapping() {
    if (!csvImporter().isLoaded())
        return;
    // Starts from the importer's present mapping, so that fields without a list keep the column
    // recognised for them.
    ColumnMapping mapping = csvImporter().mapping();
    for (const auto& [field, list] : columnLists_)
        mapping.columns[field] = list->currentIndex() - 1;
    mapping.hasHeader = hasHeader_->isChecked();
    readRows([&] {
        beforeParse();
        csvImporter().parseRows(mapping);
        afterParse();
    });
}

// Unlike readRows it leaves the rows in the grid during the change and offers no Cancel. The
// refresh follows a failure as well, since some rows may already have changed.
void ImportDialog::changeRows(const std::function<void()>& change) {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] {
        const ImportNotice notice(this, lng::Dialogs("ReadingData"), csvImporter());
        change();
    });
    refresh();
}

void ImportDialog::readRows(const std::function<void()>& read) {
    hideRows();
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] {
        // The cancellation is caught inside the guard so that it is not reported as a failure. The
        // notice is destroyed while the exception unwinds, before the handler touches the window.
        try {
            const ImportNotice notice(this, lng::Dialogs("ReadingData"), csvImporter(), ImportNotice::Cancel::Offered);
            read();
        } catch (const ImportCancelled&) {
            // The importer is empty, and so is the window.
            path_.clear();
            fileInfo_->setText(lng::Dialogs("dlgFCINoFileSelected"));
        }
    });
    refresh();
}

// Shows only the one row again; a full refresh would rebuild the grid's list of indexes for a
// single tick.
void ImportDialog::setChecked(int index, bool checked) {
    csvImporter().setChecked(index, checked);
    showRow(index);
    updateSummary();
}

void ImportDialog::refresh() {
    showRows();
    updateSummary();
    updateControls();
}

// A derived summary() is asked only while a file is loaded, so it need not handle an empty
// importer. Import needs at least one ticked row.
void ImportDialog::updateSummary() {
    summary_->setText(csvImporter().isLoaded() ? summary() : QString());
    import_->setEnabled(csvImporter().checkedCount() > 0);
}

// Only a cancellation is handled here and gives false; any other exception passes on to the
// caller. The inner block ends the notice before a message box opens.
bool ImportDialog::save() {
    std::optional<ImportCounts> counts;
    {
        const ImportNotice notice(this, lng::Dialogs("ImportingRecords"), csvImporter(), ImportNotice::Cancel::Offered,
                                  lng::Dialogs("dlgFCIStoredRows"));
        try {
            counts = importChecked();
        } catch (const ImportCancelled&) {
            // Rolled back: the rows stay for another try.
        }
    }
    if (!counts) {
        ShowInformation(this, lng::Dialogs("dlgFCIImportCancelled"));
        return false;
    }
    // Success does not imply stored rows: with 0 imported and 5 skipped this returns true, yet
    // importedAny() stays false.
    importedAny_ = counts->imported > 0;
    ShowInformation(this, lng::Dialogs("dlgFCIImportDone").format(counts->imported, counts->skipped));
    return true;
}

CellStyle ImportDialog::styleOf(const ImportRow& row, int column) {
    CellStyle style;
    switch (row.status) {
    case ImportStatus::Ok:
        break;
    case ImportStatus::NonFuel:
        style = {colors::MutedText, QColor(242, 242, 242)};
        break;
    case ImportStatus::Unmatched:
        style = {QColor(160, 70, 0), QColor(255, 232, 210)};
        break;
    case ImportStatus::Duplicate:
        style = {QColor(140, 85, 0), colors::WarningRow};
        break;
    case ImportStatus::Locked:
    case ImportStatus::Error:
        style = {colors::ErrorText, colors::ErrorRow};
        break;
    }
    // A row that can be checked shows its tick in the first column. One that cannot has `checked`
    // left unset, and its status stands in bold instead.
    if (column == 0 && row.canBeChecked())
        style.checked = row.checked;
    style.bold = column == 0 && !row.canBeChecked();
    return style;
}

QString OrDashes(const QString& text) {
    return text.isEmpty() ? "---" : text;
}

// Without a plate the name stands alone, not after empty brackets.
QString ImportVehicleCaption(const QString& name, const QString& plate) {
    return plate.isEmpty() ? name : '[' + plate + "] " + name;
}

} // namespace karvon
