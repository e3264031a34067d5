/*
 * Builds a service window with three tabs for one connection: an overview of the database, a log
 * of service operations and an SQL console. Checks, repairs, backups and restores go through
 * runService, which shows the log and locks the buttons until the operation ends, while service_
 * reports its progress through log(). SQL runs directly on the connection, with its results in the
 * grid and its status both below the editor and in the log. Whatever may have changed the data
 * sets dataChanged_, which is never reset, so the opener can ask for it after the window has
 * closed.
 */
#include "shell/database/diagnostics_dialog.h"

#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/text_format.h"
#include "shell/database/schema_check.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>

namespace karvon {
namespace {

// These are the indexes of the tabs, so they must follow the order in which the constructor adds
// them.
enum Tab { OverviewTab, ServiceTab, SqlTab };

constexpr QColor SuccessColor(0, 128, 0);
constexpr QColor FailureColor(200, 0, 0);

QStringList BackupFilters() {
    return {"Záloha Firebird (*.fbk)", "Všechny soubory (*)"};
}

QPlainTextEdit* MakeMemo(const QString& name, bool readOnly) {
    auto* memo = Make<QPlainTextEdit>(name);
    QFont font(QStringList{"Consolas", "monospace"});
    // If neither family is installed, the hint still asks Qt for a font of fixed width, on which
    // the columns of the output depend.
    font.setStyleHint(QFont::Monospace);
    memo->setFont(font);
    // The engine aligns its statistics with tabs.
    memo->setTabStopDistance(QFontMetricsF(memo->font()).horizontalAdvance("12345678"));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setReadOnly(readOnly);
    return memo;
}

QWidget* Stacked(const QString& name, QWidget* above, QLayout* below) {
    auto* page = Make<QWidget>(name);
    auto* layout = new QVBoxLayout(page);
    // The stretch gives the spare height to the upper widget, so the row below keeps its own.
    layout->addWidget(above, 1);
    layout->addLayout(below);
    return page;
}

} // namespace

TfmDiag::TfmDiag(QWidget* parent, db::Connection& db)
    : Dialog(parent, "Diagnostika a správa databáze"), db_(db),
      service_(db, [this](const QString& line) { log(line); }), version_(MakeLabel("Verze DB:", "lbVerzeDB")),
      tabs_(Make<QTabWidget>("pcDiagnostika")) {
    content()->addWidget(version_);
    content()->addWidget(tabs_);
    addOverviewTab();
    addServiceTab();
    addSqlTab();
    buttons()->addButton(makeCommand("btZkontrolovat", "Zkontrolovat", icons::Done, &TfmDiag::btZkontrolovatClick),
                         QDialogButtonBox::ResetRole);
    buttons()->addButton(makeCommand("btOpravit", "Opravit", icons::Settings, &TfmDiag::btOpravitClick),
                         QDialogButtonBox::ResetRole);
    // The closing button joins the commands, so it too is disabled during an operation.
    commands_.push_back(addClose());
    commands_.back()->setText("Zavřít");

    resize(860, 600);
    tabs_->setCurrentIndex(SqlTab);
    sql_->setFocus();
    // Needs overview_, so it has to follow the adding of the tabs.
    refreshOverview();
}

QPushButton* TfmDiag::makeCommand(const QString& name, const QString& text, const QIcon& icon,
                                  void (TfmDiag::*handler)()) {
    QPushButton* button = MakeButton(name, text, icon);
    connect(button, &QPushButton::clicked, this, handler);
    // Being in this list is what makes setControlsEnabled reach a button. The one that clears the
    // SQL text is made without it, as it does not touch the database.
    return commands_.emplace_back(button);
}

void TfmDiag::addOverviewTab() {
    overview_ = MakeMemo("MemoPrehled", true);
    QPushButton* refresh =
        makeCommand("btObnovitPrehled", "Obnovit přehled", icons::Refresh, &TfmDiag::refreshOverview);
    tabs_->addTab(Stacked("tsPrehled", overview_, Beside({refresh, nullptr})), "Přehled a tabulky");
}

void TfmDiag::addServiceTab() {
    log_ = MakeMemo("MemoLog", true);
    QHBoxLayout* row =
        Beside({makeCommand("btZalohovatDB", "Zálohovat (.fbk)…", icons::Export, &TfmDiag::btZalohovatDBClick),
                makeCommand("btObnovitDB", "Obnovit ze zálohy…", icons::Import, &TfmDiag::btObnovitDBClick), nullptr});
    tabs_->addTab(Stacked("tsDiagnostika", log_, row), "Diagnostika a záloha");

    // These two serve the overview as well, so they stand below the tabs.
    buttons()->addButton(makeCommand("btKopirovatLog", "Kopírovat log", icons::Copy, &TfmDiag::btKopirovatLogClick),
                         QDialogButtonBox::ActionRole);
    buttons()->addButton(makeCommand("btUlozitLog", "Uložit log…", icons::Save, &TfmDiag::btUlozitLogClick),
                         QDialogButtonBox::ActionRole);
}

void TfmDiag::addSqlTab() {
    sql_ = MakeMemo("MemoSQL", false);
    QPushButton* run =
        makeCommand("btSpustitSQL", "Spustit SQL (F9)", IconName{"media-playback-start"}, &TfmDiag::btSpustitSQLClick);
    run->setShortcut(Qt::Key_F9);
    QPushButton* clear = MakeButton("btVycistit", "Vyčistit", icons::Clear);
    connect(clear, &QPushButton::clicked, sql_, &QPlainTextEdit::clear);
    sqlStatus_ = MakeLabel("Připraveno.", "lbSQLStav");
    sqlStatus_->setWordWrap(true);
    // With the width ignored, a long error wraps inside the space it has instead of widening the
    // window.
    sqlStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QHBoxLayout* row = Beside({run, clear});
    row->addWidget(sqlStatus_, 1);
    rows_ = Make<RecordGrid<QStringList>>("gridVysledek");
    // The rows stay in the order the query returned, which is part of its result.
    rows_->setSortable(false);

    auto* page = Make<QSplitter>("tsSQL", Qt::Vertical);
    page->addWidget(Stacked("pnSQL", sql_, row));
    page->addWidget(rows_);
    page->setChildrenCollapsible(false);
    tabs_->addTab(page, "SQL příkazy");
}

// The Escape key and the window's own close button arrive here as well, so disabling the buttons
// alone would not keep the window open during an operation.
void TfmDiag::reject() {
    if (busy_)
        return ShowInformation(this, "Právě probíhá servisní operace s databází. Vyčkejte prosím na dokončení.");
    Dialog::reject();
}

void TfmDiag::log(const QString& line) {
    log_->appendPlainText(line);
    // Service operations run in the thread of the window; without this call their lines would not
    // show up while the work goes on.
    KeepPainting();
}

void TfmDiag::setControlsEnabled(bool enabled) {
    busy_ = !enabled;
    for (QPushButton* button : commands_)
        button->setEnabled(enabled);
}

void TfmDiag::runService(const std::function<void()>& operation) {
    const WaitCursor waiting;
    // The log comes to the front first, so that the operation can be followed.
    tabs_->setCurrentIndex(ServiceTab);
    setControlsEnabled(false);
    // Unlocks the buttons and clears busy_ even when the operation throws; otherwise the window
    // could not be closed any more.
    const auto enable = qScopeGuard([this] { setControlsEnabled(true); });
    operation();
}

bool TfmDiag::confirm(const QString& title, const QString& question) {
    // Only the first button, with index 0, agrees. Every other answer counts as a refusal.
    return Ask(this, {Message::Kind::Warning, question, title, {"Ano", "Ne"}}) == 0;
}

void TfmDiag::refreshOverview() {
    const WaitCursor waiting;
    version_->setText(db::SchemaVersionText(db_));
    overview_->setPlainText(db::DatabaseOverview(db_).join('\n'));
}

void TfmDiag::btSpustitSQLClick() {
    // Qt separates the lines of a selection by U+2029 instead of a line feed, so they are turned
    // back before the text is run as SQL.
    const QString selected = sql_->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n').trimmed();
    // A selection runs alone, for instance one statement out of three. Without one, or with only
    // blanks selected, the whole text runs.
    const QString sql = selected.isEmpty() ? sql_->toPlainText().trimmed() : selected;
    if (sql.isEmpty())
        return ShowProblem(this, {"Zadejte SQL příkaz.", "MemoSQL", Severity::Information});

    const WaitCursor waiting;
    // The previous result goes first, so that old rows cannot be taken for the outcome of a
    // command that failed.
    showRows({});
    log("--- Spouštím SQL ---");
    try {
        QElapsedTimer timer;
        // The time includes opening the connection and filling the grid, as runSql does both.
        timer.start();
        const QString outcome = runSql(sql);
        const QString status = FormatText("OK (%d ms) – %s", timer.elapsed(), outcome);
        showSqlStatus(status, status, SuccessColor);
        log(status);
    } catch (const std::exception& error) {
        // The label gets the error on a single line, while the tooltip and the log keep the full
        // message.
        showSqlStatus("Chyba: " + db::SingleLine(ErrorMessage(error)), ErrorMessage(error), FailureColor);
        log("CHYBA SQL: " + ErrorMessage(error));
    }
}

QString TfmDiag::runSql(const QString& sql) {
    db_.open();
    // A query fills the grid and leaves dataChanged_ as it is; everything else is run as a script.
    // Exceptions of both are handled by the caller.
    if (db::IsQuery(sql)) {
        showRows(db::RunSqlQuery(db_, sql));
        // Counted in the grid, since the result itself has been moved into it.
        return FormatText("Načteno záznamů: %d", rows_->rows().size());
    }
    dataChanged_ = true; // Even a script that fails may have committed a part of its work.
    db::RunSqlScript(db_, sql);
    return "SQL skript byl úspěšně proveden.";
}

void TfmDiag::showRows(db::QueryResult result) {
    Columns<QStringList> columns;
    for (int column = 0; column < result.columns.size(); ++column)
        columns.emplace_back(result.columns[column], 120,
                             [column](const QStringList& row) { return row.value(column); });
    // The old rows are removed before the columns change, so they are never shown under headings
    // that do not belong to them.
    rows_->setRows({});
    rows_->setColumns(std::move(columns));
    rows_->setRows(std::move(result.rows));
}

void TfmDiag::showSqlStatus(const QString& text, const QString& hint, const QColor& color) {
    sqlStatus_->setText(text);
    sqlStatus_->setToolTip(HintText(hint));
    SetTextColor(sqlStatus_, color);
}

void TfmDiag::btZkontrolovatClick() {
    // A check starts with an empty log, as does a repair; a backup or a restore adds to what is
    // there.
    log_->clear();
    runService([this] { service_.checkIntegrity(); });
}

void TfmDiag::btOpravitClick() {
    if (!confirm("Upozornění",
                 "Oprava databáze označí poškozené záznamy jako neplatné, aby bylo možné databázi znovu "
                 "používat.\nPřed opravou bude vytvořena bezpečnostní kopie souboru.\n\nPřejete si pokračovat?"))
        return;
    log_->clear();
    // An earlier change must not be forgotten: once the flag is true, a repair that changes
    // nothing leaves it true.
    runService([this] { dataChanged_ |= service_.repair(); });
}

void TfmDiag::btZalohovatDBClick() {
    const QString target =
        ChooseFileToSave(this, "Uložit zálohu databáze Firebird", BackupFilters(), service_.proposedBackupName());
    // An empty name means that the choice was cancelled.
    if (!target.isEmpty())
        runService([&] { service_.backUp(target); });
}

void TfmDiag::btObnovitDBClick() {
    const QString backup = ChooseFileToOpen(this, "Vyberte soubor zálohy Firebird (.fbk)", BackupFilters());
    // The warning is shown only when a file was chosen, and the restore begins only after it was
    // confirmed.
    if (backup.isEmpty() ||
        !confirm("Potvrzení obnovy databáze",
                 "Aktuální databáze bude přepsána daty ze zálohy:\n" + backup +
                     "\n\nPřed obnovou bude vytvořena bezpečnostní kopie stávající databáze.\nPřejete si pokračovat?"))
        return;
    runService([&] {
        // The callback connects the window's own connection to the fresh copy, so the overview
        // read next comes through that same connection.
        dataChanged_ |= service_.restore(backup, [this] { ConnectFreshCopy(this, db_); });
        // Done within the operation, so the buttons stay locked until the overview is current.
        refreshOverview();
    });
}

void TfmDiag::btKopirovatLogClick() {
    // The overview is copied only from its own tab. The other two copy the log, where the outcomes
    // of SQL commands are written too.
    QGuiApplication::clipboard()->setText((tabs_->currentIndex() == OverviewTab ? overview_ : log_)->toPlainText());
    ShowInformation(this, "Obsah výpisu byl zkopírován do schránky.");
}

void TfmDiag::btUlozitLogClick() {
    const QString file = ChooseFileToSave(this, "Uložit diagnostický log",
                                          {"Textový soubor (*.txt)", "Log soubor (*.log)", "Všechny soubory (*)"},
                                          "diagnostika_" + db::ServiceTimestamp() + ".txt");
    if (file.isEmpty())
        return;
    // The empty items become blank lines between the parts, and the last one ends the file with a
    // line feed.
    const QStringList lines{"Datum a čas exportu: " + Now().toString("dd.MM.yyyy HH:mm:ss"),
                            version_->text(),
                            "",
                            overview_->toPlainText(),
                            "",
                            "=== DIAGNOSTICKÝ LOG ===",
                            log_->toPlainText(),
                            ""};
    try {
        // Stands before the writing, because the user may have picked the database file itself as
        // the target. A refusal leaves by an exception, so nothing is written.
        db::RefuseToOverwriteDatabase(db_, file);
        WriteFile(file, lines.join('\n').toUtf8());
        // Logged after the text was gathered, so this line is not in the file just saved.
        log("Log byl uložen do souboru: " + file);
    } catch (const Error& error) {
        ShowErrorMessage(this, "Log se nepodařilo uložit.\n" + error.message());
    }
}

} // namespace karvon
