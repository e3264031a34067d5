// Starts Karvon on a data folder as the program itself does, and repeats one action in its main window until it is
// killed or shown an error. It reports on standard output, one line at a time:
//   records N     how many records (refuellings, trips, expenses, incomes and intervals) the database held at the start
//   begin         the action is under way
//   confirmed N   the user was told that N more records are stored
//   error TEXT    the user was shown an error; the driver ends

#include "finances/ui/import_dialog.h"
#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/common/text_format.h"
#include "foundation/db/backup.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer.h"
#include "maintenance/maintenance_template.h"
#include "shell/database/backup_manager_dialog.h"
#include "shell/main_window.h"
#include "shell/startup/startup.h"
#include "statistics/tax/exporter.h"
#include "statistics/tax/options.h"
#include "ui/fields/date_fields.h"
#include "ui/grid/record_grid.h"
#include "ui/prompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeEdit>

#include <algorithm>
#include <iostream>

namespace karvon {
namespace {

constexpr int ImportedRows = 500;
constexpr int TemplateIntervals = 20;
/// Enough for the logbook's PDF to print in several parts, and for its workbook to take a while.
constexpr int LogbookTrips = 3000;
constexpr int TripsADay = 10;

/// The tables whose rows the actions add, counted together.
constexpr const char* CountedTables[] = {"tankovani", "jizdy", "vydaje", "prijmy", "udrzba"};

void Say(const QString& line) {
    std::cout << line.simplified().toStdString() << '\n' << std::flush;
}

void Press(QDialog& dialog, const char* button) {
    dialog.findChild<QAbstractButton*>(button)->click();
}

/// A user who agrees to everything.
class Driver : public Prompter {
public:
    Driver() { install(this); }

    int drive(const QString& dataDir, const QString& action) {
        // Without a database the program asks what to do, and the first button creates one.
        operate_ = [](QDialog& dialog) {
            Say("created");
            Press(dialog, "btNovaDB");
        };
        if (!StartUp(dataDir, db_))
            return EXIT_FAILURE;
        Say(FormatText("records %d", records()));
        if (action == "look")
            return EXIT_SUCCESS;
        if (!db::Transaction(db_).exists("SELECT 1 FROM auta"))
            db::Write(db_, [](db::Transaction& tx) {
                tx.insert("auta", {{"nazev", "Fabia"}, {"spz", "1A11111"}, {"koupeno", QDate(2020, 1, 1)}});
            });

        TfmMain window(db_);
        window.show();
        window.showPage(PageId::Refuelling);
        const std::map<QString, void (Driver::*)(TfmMain&)> actions{{"refuelling", &Driver::saveRefuelling},
                                                                    {"trip", &Driver::saveTrip},
                                                                    {"expense", &Driver::saveExpense},
                                                                    {"import", &Driver::import},
                                                                    {"finance-import", &Driver::importFinances},
                                                                    {"backup", &Driver::backUp},
                                                                    {"restore", &Driver::restore},
                                                                    {"compact", &Driver::compact},
                                                                    {"template", &Driver::importTemplate},
                                                                    {"logbook-pdf", &Driver::exportLogbookPdf},
                                                                    {"logbook-xlsx", &Driver::exportLogbookXlsx},
                                                                    {"tax-pack", &Driver::packForTheTaxOffice},
                                                                    {"pack", &Driver::packDatabase}};
        while (!failed_) {
            (this->*actions.at(action))(window);
            QCoreApplication::processEvents();
        }
        return EXIT_SUCCESS;
    }

private:
    int records() {
        db::Transaction tx(db_);
        int count = 0;
        for (const char* table : CountedTables)
            count += tx.scalar<int>(QString("SELECT COUNT(*) FROM %1").arg(table)).value_or(0);
        return count;
    }

    /// Runs a command, and confirms the refuellings when its dialog closes as accepted.
    void command(TfmMain& window, Command command, int refuellings, const std::function<void(QDialog&)>& fill) {
        operate_ = [&](QDialog& dialog) {
            fill(dialog);
            if (dialog.result() == QDialog::Accepted)
                Say(FormatText("confirmed %d", refuellings));
        };
        Say("begin");
        window.commands().run(command);
    }

    void saveRefuelling(TfmMain& window) {
        const int odometer = db::Read(db_, LastKnownOdometer, window.selection().vehicle().id) + 1;
        command(window, Command::NewRecord, 1, [odometer](QDialog& editor) {
            for (const auto& [field, value] :
                 {std::pair{"ledTachometr", odometer}, {"ledCena", 400}, {"ledLitru", 10}, {"ledCenaZaLitr", 40}})
                editor.findChild<QLineEdit*>(field)->setText(QString::number(value));
            editor.accept();
        });
    }

    void saveTrip(TfmMain& window) {
        const int odometer = db::Read(db_, LastKnownOdometer, window.selection().vehicle().id);
        command(window, Command::NewTrip, 1, [odometer](QDialog& editor) {
            // Departing now, the trip would end in the future in the last hour of a day.
            const QDateTime departure = Now().addSecs(-3 * 60 * 60);
            editor.findChild<DateField*>("dtpDatumOdjezdu")->setDate(departure.date());
            editor.findChild<QTimeEdit*>("dtpCasOdjezdu")->setTime(departure.time());
            editor.findChild<QAction*>("btTrvaniCesty60")->trigger();
            editor.findChild<QLineEdit*>("ledTachoStart")->setText(QString::number(odometer + 1));
            editor.findChild<QLineEdit*>("ledTachoCil")->setText(QString::number(odometer + 11));
            Press(editor, "btOk");
        });
    }

    void saveExpense(TfmMain& window) {
        command(window, Command::NewExpense, 1, [](QDialog& editor) {
            editor.findChild<QLineEdit*>("ledCena")->setText("1210");
            Press(editor, "btOk");
        });
    }

    void import(TfmMain& window) {
        // A price that no stored refuelling has, so that no row is taken for a duplicate.
        const QString row = FormatText("%s;1A11111;Nafta;10;%d\n", FormatDate(Today()), 1000 + records());
        WriteFile(statement(), ("Datum;SPZ;Zboží;Množství;Cena s DPH\n" + row.repeated(ImportedRows)).toUtf8());
        command(window, Command::ImportFuelCard, ImportedRows, importing);
    }

    void importFinances(TfmMain& window) {
        const QString row = FormatText("%s;Dálniční známka;%d\n", FormatDate(Today()), 1000 + records());
        WriteFile(statement(), ("Datum;Popis;Částka\n" + row.repeated(ImportedRows)).toUtf8());
        operate_ = [](QDialog& dialog) {
            importing(dialog);
            if (dialog.result() == QDialog::Accepted)
                Say(FormatText("confirmed %d", ImportedRows));
        };
        Say("begin");
        TfmFinanceCsvImport dialog(&window, db_, FinanceKind::Expenses, window.selection().vehicle().id);
        run(dialog);
    }

    /// The intervals of a template are set up for the vehicle as they are shown again.
    void importTemplate(TfmMain& window) {
        std::vector<MaintenanceInterval> intervals(TemplateIntervals);
        for (int index = 0; index < TemplateIntervals; ++index)
            intervals[index].description = FormatText("Interval %d", index);
        WriteFile(statement(), SerializeTemplate(intervals));
        window.showPage(PageId::Maintenance);
        Say("begin");
        window.findChild<QAbstractButton*>("btnUdrzbaNacistSablonu")->click();
        if (!failed_)
            Say(FormatText("confirmed %d", TemplateIntervals));
    }

    void exportLogbookPdf(TfmMain& window) { exportLogbook(window, Command::ExportPdf); }
    void exportLogbookXlsx(TfmMain& window) { exportLogbook(window, Command::ExportXlsx); }

    /// Exports a logbook long enough to be killed while it is written, adding its trips the first time.
    void exportLogbook(TfmMain& window, Command format) {
        const int vehicle = window.selection().vehicle().id;
        if (db::Transaction(db_).scalar<int>("SELECT COUNT(*) FROM jizdy WHERE kam = 'Brno'").value_or(0) == 0) {
            const int odometer = db::Read(db_, LastKnownOdometer, vehicle);
            db::Write(db_, [&](db::Transaction& tx) {
                // Ending the day before yesterday, before any trip that the trip action saves.
                const QDate first = Today().addDays(-LogbookTrips / TripsADay - 2);
                for (int trip = 0; trip < LogbookTrips; ++trip)
                    tx.insert("jizdy",
                              {{"aid", vehicle},
                               {"datum_odjezdu", WallTime(first.addDays(trip / TripsADay), {6 + trip % TripsADay, 0})},
                               {"tachometr_start", odometer + 1 + trip * 10},
                               {"tachometr_cil", odometer + 11 + trip * 10},
                               {"odkud", FormatText("Place %d", trip)},
                               {"kam", "Brno"},
                               {"ucel_jizdy", "Jednání"},
                               {"typ_jizdy", 1}});
            });
            Say(FormatText("confirmed %d", LogbookTrips));
            window.selection().notifyDataChanged();
        }
        window.showPage(PageId::Logbook);
        Say("begin");
        window.commands().run(format);
    }

    /// The tax office's pack of every vehicle in one archive, which is under way when the archive's progress is first
    /// told from within its writing, as the program's own dialog makes it.
    void packForTheTaxOffice(TfmMain&) {
        tax::TTaxExportOptions options = tax::OptionsFor(tax::RememberedTaxpayer());
        options.dates = {QDate(Today().year(), 1, 1), Today()};
        options.periodLabel = QString::number(Today().year());
        options.reports = tax::TaxReportLogbook | tax::TaxReportFuel | tax::TaxReportTravel | tax::TaxReportExpenses;
        options.makePdf = false;
        options.makeZip = true;
        options.vehicleIds = db::Transaction(db_).column<int>("SELECT id FROM auta");
        int zipping = 0;
        const tax::TTaxExportResult result =
            tax::TTaxReportExporter::exportReport(db_, options, [&](const QString& text, int) {
                if (text != lng::Dialogs("dlgTaxProgressZip").text() || ++zipping != 2)
                    return;
                // The archive of a few workbooks is written in a moment; a slow disk, such as a memory stick, is
                // played by a pause, so that the kill finds it half written.
                Say("begin");
                QThread::msleep(1000);
            });
        if (!result.success())
            ask(nullptr, {Message::Kind::Error, result.errorText});
    }

    void packDatabase(TfmMain& window) {
        // A folder of the user's choosing, which is none of the program's own.
        const QString chosen = QDir(DataDir() + "../chosen").absolutePath();
        QDir().mkpath(chosen);
        choice_ = chosen + "/karvon.zip";
        command(window, Command::ZipDatabase, 0, [](QDialog&) {});
    }

    static void importing(QDialog& dialog) {
        Press(dialog, "btnVybratSoubor");
        Press(dialog, "btnImportovat");
    }

    void backUp(TfmMain& window) {
        command(window, Command::BackUpDatabase, 0, [](QDialog& dialog) { dialog.accept(); });
    }

    /// Restores a backup of the present state, so that no record may go missing.
    void restore(TfmMain& window) {
        QDir(BackupDir()).removeRecursively();
        try {
            std::ignore = db::BackupDatabase(db_, "present", db::BackupKind::User);
        } catch (const FileError&) {
            ask(nullptr, {Message::Kind::Error, "No backup to restore"});
            return;
        }
        command(window, Command::ManageBackups, 0, [](QDialog& dialog) {
            dynamic_cast<RecordGrid<QFileInfo>*>(dialog.findChild<GridView*>())->selectRow(0);
            dialog.accept();
        });
    }

    void compact(TfmMain& window) {
        command(window, Command::CompactDatabase, 0, [](QDialog&) {});
    }

    QString statement() const { return scratch_.filePath("statement.csv"); }

    int ask(QWidget*, const Message& message) override {
        if (message.kind == Message::Kind::Error) {
            Say("error " + message.text);
            failed_ = true;
        }
        // The logbook's check finds the added trips out of step with those saved today, and the user prints anyway.
        return std::max<int>(0, static_cast<int>(message.buttons.indexOf(lng::Buttons("ContinuePrinting").text())));
    }

    QString choose(QWidget*, const FileChoice&) override { return choice_.isEmpty() ? statement() : choice_; }
    /// The exports are written, not looked at.
    void open(const QUrl&, OpenVerdict verdict) override { verdict(true); }
    Qt::KeyboardModifiers modifiers() override { return Qt::ShiftModifier; }

    int run(QDialog& dialog) override {
        dialog.show();
        operate_(dialog);
        return dialog.result();
    }

    db::Connection db_;
    QTemporaryDir scratch_;
    std::function<void(QDialog&)> operate_;
    QString choice_; ///< The file that the user chooses, when not the statement.
    bool failed_ = false;
};

} // namespace
} // namespace karvon

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: karvon_crash_driver DATA_FOLDER "
                     "look|refuelling|trip|expense|import|finance-import|backup|restore|compact|template|logbook-pdf|"
                     "logbook-xlsx|tax-pack|pack\n";
        return EXIT_FAILURE;
    }
    return karvon::Driver().drive(arguments[1], arguments[2]);
}
