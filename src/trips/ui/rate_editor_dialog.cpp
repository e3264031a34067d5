/*
 * Lets the user pick a country and a stored period, edit its rates and per-diem bands, and save,
 * import or download rate files in one directory. Data flows from the country through
 * loadPeriods() to showRates(), which fills the fields; saving goes the other way, through
 * readForm(), and then reloads the periods. A file import and a download both end in
 * finishImport(). The online check answers through a callback into showUpdate(), which keeps the
 * answer for the download button. The check compares against the loaded periods, so it has to
 * follow loadPeriods().
 */
#include "trips/ui/rate_editor_dialog.h"

#include "foundation/common/formats.h"
#include "trips/rates/rate_folder.h"
#include "trips/rates/rate_saving.h"
#include "trips/rates/travel_rates.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/icons.h"
#include "ui/online.h"
#include "ui/prompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace karvon {
namespace {

constexpr IconName DownloadIcon{"download"};

QGroupBox* MakeGroup(const QString& name, const QString& title, QLayout* layout) {
    auto* group = Make<QGroupBox>(name, title);
    group->setLayout(layout);
    return group;
}

/// A labelled field in a grid that holds two of them in each row.
void AddGridField(QGridLayout* grid, int position, const QString& caption, QWidget* field, bool wholeRow = false) {
    // Each position takes a label column and a field column: position 3 gives row 1 and column 2,
    // so the label stands in column 2 and the field in column 3.
    const int row = position / 2;
    const int column = position % 2 * 2;
    QLabel* label = MakeLabel(WithColon(caption));
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    // A whole-row field needs an even position; it then covers columns 1 to 3, and the next
    // position would lie under it.
    grid->addWidget(field, row, column + 1, 1, wholeRow ? 3 : 1);
    grid->setColumnStretch(column + 1, 1);
}

} // namespace

TfmSazbyEdit::TfmSazbyEdit(QWidget* parent, const QString& directory)
    : Dialog(parent, lng::Dialogs("dlgRatesEditTitle")), directory_(directory) {
    content()->addWidget(makePeriodGroup());
    content()->addWidget(makeRatesGroup());
    // The stretch gives the spare height of a taller window to the bands table; the other groups
    // are added without one.
    content()->addWidget(makeBandsGroup(), 1);
    content()->addWidget(makeOnlineGroup());
    addButtons();

    // The groups above must exist by now, since these calls use their widgets through bare
    // pointers. The order counts too: loadPeriods() lists the files of the selected country, and
    // checkOnline() needs the dates it loads.
    selectCountry(CurrentJurisdiction());
    loadPeriods();
    checkOnline(true);
    // All of the content shows where the screen has room for it; the window is cut to the screen when it opens.
    resize(sizeHint().expandedTo({580, 560}));
}

QWidget* TfmSazbyEdit::makePeriodGroup() {
    country_ = Make<QComboBox>("cboZeme");
    // The enum value travels as item data, so country() and selectCountry() do not depend on the
    // order or the wording of the items.
    country_->addItem(lng::Other("CountryCZ"), static_cast<int>(Jurisdiction::CZ));
    country_->addItem(lng::Other("CountrySK"), static_cast<int>(Jurisdiction::SK));
    period_ = Make<QComboBox>("cboObdobi");
    validFrom_ = new DateField("dtpPlatnostOd");
    QPushButton* newPeriod = MakeButton("btNoveObdobi", lng::Buttons("btnRatesNewPeriod"), icons::Add);

    // The activated signal comes from a choice by the user, not from setCurrentIndex(). Code that
    // selects a country or a period itself must therefore call loadPeriods() or showRates() too.
    connect(country_, &QComboBox::activated, this, [this] {
        loadPeriods();
        checkOnline(true);
    });
    connect(period_, &QComboBox::activated, this, &TfmSazbyEdit::showRates);
    // A new period is made by saving under another day.
    connect(newPeriod, &QPushButton::clicked, this, &TfmSazbyEdit::btUlozitClick);

    auto* grid = new QGridLayout;
    AddGridField(grid, 0, lng::Dialogs("dlgRatesCountry"), country_);
    AddGridField(grid, 1, lng::Dialogs("dlgRatesSavedPeriods"), period_);
    AddGridField(grid, 2, lng::Dialogs("dlgRatesValidFrom"), validFrom_);
    // The button takes row 1, columns 2 and 3, the place of position 3 that the three fields leave
    // free.
    grid->addWidget(newPeriod, 1, 2, 1, 2);
    return MakeGroup("gbVyber", lng::Dialogs("dlgRatesPeriodSelection"), grid);
}

QWidget* TfmSazbyEdit::makeRatesGroup() {
    auto* grid = new QGridLayout;
    int position = 0;
    for (const RateField& field : RateFields) {
        auto* value = new TextField(field.name);
        value->setAlignment(Qt::AlignRight);
        value->setMinimumWidth(70);
        // The index in values_ is the index in RateFields; showRates() and readForm() rely on the
        // same order.
        values_[position] = value;
        AddGridField(grid, position++, field.caption, value);
    }
    source_ = new TextField("ledZdroj");
    // After the loop the position is the first free one, so the source follows the last rate
    // field.
    AddGridField(grid, position, lng::Dialogs("dlgRatesSourceDesc"), source_, true);
    return MakeGroup("gbSazby", lng::Dialogs("dlgRatesBaseAndFuel"), grid);
}

QWidget* TfmSazbyEdit::makeBandsGroup() {
    const QStringList titles{lng::Dialogs("dlgRatesBandFromHours"), lng::Dialogs("dlgRatesBandToHours"),
                             lng::Dialogs("dlgRatesBandAmount"), lng::Dialogs("dlgRatesBandReductionPct")};
    bands_ = Make<QTableWidget>("sgStravne", 0, static_cast<int>(titles.size()));
    bands_->setHorizontalHeaderLabels(titles);
    bands_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    bands_->horizontalHeader()->setHighlightSections(false);
    bands_->verticalHeader()->hide();
    bands_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Adds a click on an already selected cell to the ways of editing the table has by default.
    bands_->setEditTriggers(bands_->editTriggers() | QAbstractItemView::SelectedClicked);
    bands_->setMinimumHeight(bands_->verticalHeader()->defaultSectionSize() * 4);

    auto* layout = new QVBoxLayout;
    layout->addWidget(bands_);
    return MakeGroup("gbStravne", lng::Dialogs("dlgRatesPerDiemBands"), layout);
}

QWidget* TfmSazbyEdit::makeOnlineGroup() {
    status_ = MakeLabel({}, "lblStavAktualizace");
    status_->setWordWrap(true);
    // Room for two lines is kept from the start, so that a longer status text does not shift the
    // layout.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2);
    QPushButton* check = MakeButton("btZkontrolovatWeb", lng::Buttons("btnRatesCheckOnline"), icons::Refresh);
    download_ = MakeButton("btStahnoutAktualizaci", lng::Buttons("btnRatesDownloadUpdate"), DownloadIcon);
    // A check asked for by hand shows the busy cursor; the checks the dialog starts itself pass
    // true and leave the cursor alone.
    connect(check, &QPushButton::clicked, this, [this] { checkOnline(false); });
    connect(download_, &QPushButton::clicked, this, &TfmSazbyEdit::btStahnoutAktualizaciClick);

    auto* layout = new QVBoxLayout;
    layout->addWidget(status_);
    layout->addLayout(Beside({check, download_, nullptr}));
    return MakeGroup("gbAktualizace", lng::Dialogs("dlgRatesOnlineCheckGroup"), layout);
}

void TfmSazbyEdit::addButtons() {
    QPushButton* import = MakeButton("btImportJSON", lng::Buttons("btnRatesImportJSON"), icons::Import);
    QPushButton* save = MakeButton("btUlozit", lng::Buttons("btnRatesSave"), icons::Save);
    // Neither this role nor ActionRole accepts or rejects the dialog, so it stays open after an
    // import or a save.
    buttons()->addButton(import, QDialogButtonBox::ResetRole);
    buttons()->addButton(save, QDialogButtonBox::ActionRole);
    addClose();
    connect(import, &QPushButton::clicked, this, &TfmSazbyEdit::btImportJSONClick);
    connect(save, &QPushButton::clicked, this, &TfmSazbyEdit::btUlozitClick);
}

Jurisdiction TfmSazbyEdit::country() const {
    return static_cast<Jurisdiction>(country_->currentData().toInt());
}

void TfmSazbyEdit::selectCountry(Jurisdiction country) {
    country_->setCurrentIndex(country_->findData(static_cast<int>(country)));
}

void TfmSazbyEdit::loadPeriods(QDate wanted) {
    periods_ = RateFolder(directory_).listRateFileDates(country());
    // The first item added to the empty list becomes the current one, so without a wanted day the
    // first listed period is shown.
    period_->clear();
    for (const QDate period : periods_)
        period_->addItem(FormatDate(period), period);
    // The default null date matches no item, and neither does a day without a file; both keep the
    // first period.
    if (const int position = period_->findData(wanted); position >= 0)
        period_->setCurrentIndex(position);
    // Called even when the list is empty or the selection has not moved, since the fields may hold
    // other figures from before.
    showRates();
}

void TfmSazbyEdit::showRates() {
    // With no stored period the item data is empty and the date is null; GetTravelRates() then
    // gets the null date and its answer fills the form.
    const RateForm form = RateFormOf(GetTravelRates(directory_, country(), period_->currentData().toDate()));
    // Kept apart from the field, which the user can change: checkOnline() needs the day that was
    // loaded, not the one being typed.
    shownValidFrom_ = form.validFrom;
    validFrom_->setValue(form.validFrom);
    source_->setValue(form.source);
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i]->setValue(form.values[i]);

    bands_->setRowCount(static_cast<int>(form.bands.size()));
    for (int row = 0; row < bands_->rowCount(); ++row) {
        for (int column = 0; column < bands_->columnCount(); ++column) {
            // value() gives an empty string when a band has fewer cells than the table has
            // columns. Every cell thus gets an item, which readForm() needs because it reads the
            // items without a null test.
            auto* cell = new QTableWidgetItem(form.bands[row].value(column));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bands_->setItem(row, column, cell);
        }
    }
}

RateForm TfmSazbyEdit::readForm() const {
    RateForm form{validFrom_->value(), source_->value()};
    // The form's array must be at least as long as values_, because transform() writes without
    // checking the end.
    std::ranges::transform(values_, form.values.begin(), &TextField::value);
    for (int row = 0; row < bands_->rowCount(); ++row) {
        // Rows are copied as plain text in column order; turning them into numbers is left to
        // ReadRateForm().
        QStringList& cells = form.bands.emplace_back();
        for (int column = 0; column < bands_->columnCount(); ++column)
            cells << bands_->item(row, column)->text();
    }
    return form;
}

void TfmSazbyEdit::btUlozitClick() {
    // The result holds either the rates or the first thing to tell the user. The button for a new
    // period lands here too, so the day in the valid-from field decides which period is saved.
    const std::variant<TSazbyNahrad, Problem> input = ReadRateForm(readForm(), country());
    if (const auto* problem = std::get_if<Problem>(&input))
        return ShowProblem(this, *problem);
    const SavedRates saved = SaveRatesFile(directory_, std::get<TSazbyNahrad>(input));
    // Returning before loadPeriods() leaves the typed values in the form, so the user can try
    // again without entering them anew.
    if (!saved)
        return ShowErrorMessage(this, lng::Dialogs("dlgRatesSaveError").format(saved.error));
    // The saved day may be new to the list, so the list is read again and that day is selected,
    // which also refills the fields.
    loadPeriods(saved.validFrom);
    ShowInformation(this, lng::Dialogs("dlgRatesSavedOK").format(FormatDate(saved.validFrom)));
}

void TfmSazbyEdit::btImportJSONClick() {
    const QString source = ChooseFileToOpen(this, lng::Dialogs("dlgRatesImportDialogTitle"),
                                            {FileFilter(lng::Dialogs("dlgRatesImportFilter"), "*.json *.JSON")});
    if (!source.isEmpty())
        finishImport(ImportRatesFile(directory_, source));
}

void TfmSazbyEdit::btStahnoutAktualizaciClick() {
    // An update that is not a rates file is a page for the user to read; it opens in the browser
    // and nothing is imported.
    if (!update_.isRatesFile())
        return OpenWebPage(this, update_.url);
    const RatesDownload download = WithWaitCursor([&] { return DownloadRates(update_.url); });
    // Tested before the error, so a download the user cancelled ends without a message.
    if (download.cancelled)
        return;
    if (!download.error.isEmpty())
        return ShowErrorMessage(this, lng::Dialogs("dlgRatesDownloadError").format(download.error));
    finishImport(ImportRates(directory_, download.content));
}

void TfmSazbyEdit::finishImport(const SavedRates& saved) {
    if (!saved)
        return ShowErrorMessage(this, lng::Dialogs("dlgRatesImportError").format(saved.error));
    // The country goes first, because loadPeriods() reads it from the box. An imported file may
    // belong to the country that was not selected, and its period would then not be found.
    selectCountry(saved.country);
    loadPeriods(saved.validFrom);
    ShowInformation(this, lng::Dialogs("dlgRatesImportSuccess"));
    // The import may have changed the first period, so the earlier answer and its download button
    // no longer hold.
    checkOnline(true);
}

void TfmSazbyEdit::checkOnline(bool quiet) {
    // Hidden until showUpdate() finds something to offer, so that a click cannot fetch the update
    // of the country shown before.
    download_->hide();
    status_->setText(lng::Dialogs("dlgRatesOnlineChecking"));
    status_->setToolTip({});
    if (!quiet)
        setCursor(Qt::BusyCursor);
    // Replaced before the new check starts. Two quick changes of country thus leave one live
    // check, and only the last answer reaches showUpdate().
    onlineCheck_ = std::make_unique<QObject>();
    // The comparison uses the first listed period; with no files, it uses the day of the rates on
    // the screen.
    CheckRatesManifest(country(), periods_.empty() ? shownValidFrom_ : periods_.front(), onlineCheck_.get(),
                       [this](const RatesUpdate& update) { showUpdate(update); });
}

void TfmSazbyEdit::showUpdate(const RatesUpdate& update) {
    // Kept for btStahnoutAktualizaciClick(), which runs long after this answer has been handed
    // over.
    update_ = update;
    // Done for every state, so a failed check does not leave the busy cursor behind; after a quiet
    // check it changes nothing.
    unsetCursor();
    switch (update.state) {
    case RatesUpdate::State::UpToDate:
        return status_->setText(lng::Dialogs("dlgRatesOnlineUpToDate"));
    case RatesUpdate::State::Available:
        // News without an address is still announced, but there is nothing to fetch, so the button
        // stays hidden.
        download_->setVisible(!update.url.isEmpty());
        return status_->setText(lng::Dialogs("dlgRatesOnlineNewAvailable")
                                    .format(FormatDate(update.validFrom), update.description)
                                    .trimmed());
    // The status line shows a general text and the tooltip the cause; checkOnline() clears the
    // tooltip at the next try.
    case RatesUpdate::State::Failed:
        status_->setToolTip(HintText(update.error));
        return status_->setText(lng::Dialogs("dlgRatesOnlineOffline"));
    case RatesUpdate::State::NoService:
        return status_->setText(update.error);
    }
}

} // namespace karvon
