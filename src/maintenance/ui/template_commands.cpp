/*
 * Exports the intervals of the selected vehicle to a template file and adds those of a chosen file
 * to a vehicle. An import goes through chooseTemplate(), chooseStart() and backUp() before it
 * writes anything, and each of them can end it. An empty list, an empty start or a false result
 * means stop, whether the user cancelled or something failed; the failures are reported where they
 * occur.
 */
#include "maintenance/ui/template_commands.h"

#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "registers/ui/register_windows.h"
#include "report/export_file.h"
#include "ui/cautious_prompts.h"
#include "ui/guard.h"

#include <QDir>

namespace karvon {
namespace {

/// In the order of the question's buttons.
enum class StartAnswer { Bought, Made, Cancel };

// The number of the pressed button becomes the answer, so the buttons below must stay in the order
// of StartAnswer. A missing date appears as "-" but its button is still offered; chooseStart()
// deals with that choice.
StartAnswer AskForStart(QWidget* parent, const TemplateStarts& starts) {
    const QString bought = lng::Buttons("Bought");
    const QString made = lng::Buttons("Made");
    const QString day = starts.bought.date.isValid() ? FormatDate(starts.bought.date) : "-";
    const QString year = starts.made.date.isValid() ? QString::number(starts.made.date.year()) : "-";
    const QString question = lng::Dialogs("dlgMntTmplImportInitDataQuestion")
                                 .format(bought, day, FormatNumber(starts.bought.reading), made, year);
    return static_cast<StartAnswer>(Ask(parent, {.kind = Message::Kind::Question,
                                                 .text = question,
                                                 .title = lng::Dialogs("dlgMntChooseInitData"),
                                                 .buttons = {bought, made, lng::Buttons("Cancel")}}));
}

} // namespace

void TemplateCommands::exportTemplate() const {
    RunGuarded(parent_, lng::Dialogs("CantCreateFile"), [this] {
        const SelectedVehicle vehicle = selection_.vehicle();
        const std::vector<MaintenanceInterval> intervals = db::Read(db_, LoadIntervals, vehicle.id);
        // A vehicle without intervals gets no file and no message.
        if (intervals.empty())
            return;
        const QDir folder(services_.folder());
        const QString path = folder.filePath(SafeFileName(vehicle.name) + TemplateExtension);
        const QString question = lng::Dialogs("dlgMntTmplOverwriteQuestion").format(vehicle.name, lng::Buttons("No"));
        if (QFile::exists(path) && !AskYesNo(parent_, lng::Dialogs("dlgMntConfirmTmplOverwrite"), question))
            return;
        report::SaveExportFile(path, SerializeTemplate(intervals));
        ShowInformation(parent_, lng::Dialogs("FileCreatedSaved"));
        OpenFile(parent_, folder.path());
    });
}

bool TemplateCommands::importTemplate() const {
    // Taken before the first window opens, so the intervals are written to the vehicle that was
    // selected when the command began.
    const int vehicleId = selection_.vehicle().id;
    std::vector<MaintenanceInterval> intervals;
    std::optional<TemplateStart> start;
    RunGuarded(parent_, lng::Dialogs("CantObtainData"), [&] {
        intervals = chooseTemplate();
        if (!intervals.empty())
            start = chooseStart();
    });
    // The order matters: a cancelled choice makes no backup, and without a backup nothing is
    // written.
    return start && backUp() && RunGuarded(parent_, lng::Dialogs("CantSaveData"), [&] {
               db::Write(db_, ApplyTemplate, vehicleId, intervals, *start);
           });
}

std::vector<MaintenanceInterval> TemplateCommands::chooseTemplate() const {
    const QString folder = services_.folder();
    // Templates are read from anywhere; the folder is only where the choice starts.
    EnsureFolderOrSay(parent_, folder);
    const QString filter = FileFilter(lng::Dialogs("dlgMntTemplateFilter"), QString("*") + TemplateExtension);
    const QString path = ChooseFileToOpen(parent_, lng::Dialogs("dlgMntChooseMT"), {filter}, folder);
    if (path.isEmpty() || !AskYesNo(parent_, lng::Dialogs("dlgMntConfirmTmplImport"),
                                    lng::Dialogs("dlgMntTmplImportQuestion").format(selection_.vehicle().name)))
        return {};
    // Two checks with separate messages: a file that cannot be parsed is called damaged, while one
    // that parses but breaks a rule gets the text from CheckTemplate().
    auto intervals = ParseTemplate(ReadFile(path));
    if (!intervals) {
        ShowErrorMessage(parent_, lng::Dialogs("dlgMntTmplDamaged").format(QFileInfo(path).fileName()));
        return {};
    }
    if (const std::optional<QString> fault = CheckTemplate(*intervals)) {
        ShowErrorMessage(parent_, *fault);
        return {};
    }
    return *std::move(intervals);
}

std::optional<TemplateStart> TemplateCommands::chooseStart() const {
    const std::optional<TemplateStarts> starts = db::Read(db_, LoadTemplateStarts, selection_.vehicle().id);
    // Without stored starts there is nothing to ask about, so this counts as a cancel.
    const StartAnswer answer = starts ? AskForStart(parent_, *starts) : StartAnswer::Cancel;
    if (answer == StartAnswer::Cancel)
        return std::nullopt;
    const TemplateStart start = answer == StartAnswer::Bought ? starts->bought : starts->made;
    if (start.date.isValid())
        return start;

    // The chosen start has no date. The user is told and gets the vehicle window to enter it, and
    // the selection is notified in case something changed there. This import still ends; it has to
    // be started again to use the new date.
    ShowErrorMessage(parent_, lng::Dialogs("dlgMntTmplImportDataMissing"));
    ManageVehicles(parent_, db_);
    selection_.notifyDataChanged();
    return std::nullopt;
}

bool TemplateCommands::backUp() const {
    const TextKey failure = lng::Dialogs("CantBackupDBActionTerminate");
    // Stays false when the backup throws, which RunGuarded() reports, and when it returns false,
    // which is reported below. The user thus sees one message either way.
    bool done = false;
    RunGuarded(parent_, failure, [&] {
        done = services_.backUp(lng::Other("BeforeImport"));
        if (!done)
            ShowErrorMessage(parent_, failure);
    });
    return done;
}

} // namespace karvon
