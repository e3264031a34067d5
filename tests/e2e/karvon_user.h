#pragma once

#include "e2e/desktop.h"
#include "support/database_test.h"

#include <QDate>

// Karvon operated as a user would, from the keyboard. Each window is operated in one place here.
namespace karvon::test {

struct VehicleEntry {
    QString name, plate;
    QString tankVolume;
    QDate purchased;
};

struct RefuellingEntry {
    QDate date;
    QString odometer, total, litres;
    bool fullTank = true;
};

struct TripEntry {
    QDate date;
    QString from, via, to;
    QString start, end;
    QString purpose;
};

struct ExpenseEntry {
    QString amount;
    QDate date;
    QString description;
};

class KarvonUser {
public:
    KarvonUser(Desktop& desktop, const Account& account) : desktop_(desktop), account_(account) {}

    /// Starts the program on an empty home folder: English, and a new database.
    void startForTheFirstTime();
    /// Starts the program on a data folder that has been settled in.
    void start();
    /// Starts the program on a data folder with a database and no settings, where it asks for the language: English.
    void startChoosingEnglish();
    /// Sends the program a request to end, such as a desktop's SIGTERM at a logout, and waits for its end.
    void askToEnd(int request);
    bool isRunning() const { return program_ && program_->isRunning(); }
    void quit();

    void addVehicle(const VehicleEntry& vehicle);
    /// The refuelling list, by way of the check of filled volumes, which shows it and tells when the vehicle has no
    /// tank volume.
    void showRefuellings(bool tankVolumeKnown);
    /// In the refuelling list.
    void typeRefuelling(const RefuellingEntry& refuelling);
    void addLicenceGroup(const QString& group);
    /// With the first licence group of the list.
    void addDriver(const QString& firstName, const QString& surname);
    /// A fuel-card statement whose rows all match the vehicle.
    void importFuelCard(const QString& file);
    /// Starts that import and returns while its rows are stored.
    void startFuelCardImport(const QString& file);
    /// A business trip of the first driver, from eight to six, with the allowance of a company vehicle.
    void addTrip(const TripEntry& trip);
    void addExpense(const ExpenseEntry& expense);
    /// Plans a maintenance item for a reading and marks it done at once.
    void maintain(const QString& odometer, const QString& description);
    void openStatistics();
    /// Runs the logbook check over the year.
    void checkLogbook(int year);
    /// Has the wizard fill the year's gaps between the known readings from the routes it knows, and saves the batch.
    void reconstructLogbook(int year);
    /// Every report of the year for the only vehicle, as PDFs and a workbook in one ZIP file of the export folder.
    void createTaxPack(int year, const QString& taxpayer);
    /// Starts that pack and returns while it is being made.
    void startTaxPack(int year, const QString& taxpayer);
    void backUp(const QString& description);
    /// The only backup so far replaces the database.
    void restoreBackup();

    void showExpenses();
    /// Opens the pop-up menu of the page's first row and chooses the first item that can be chosen in the sub-menu
    /// that stands at this place from the bottom.
    void chooseFromSubmenu(int fromBottom);

    /// The log of the page shown, as a CSV file in the export folder.
    void exportCsv();
    /// Starts the PDF of the page shown and returns while it is being made.
    void startPdf();
    /// Whether a browser prints for the program just now.
    bool printsPdf() const;
    void showLogbook();

    /// Lets the program finish what the last keys started before the next ones arrive.
    static void settle();

private:
    void waitForMain() const;
    /// Until the program waits for input, its work done.
    void waitUntilIdle() const;
    /// Types over a date field that the focus has just entered, where the year is selected.
    void typeDate(QDate date) const;

    Desktop& desktop_;
    const Account& account_;
    std::unique_ptr<Child> program_;
};

/// A database of its own, and the program run on that by a user of its own on a desktop of its own.
class DesktopTest : public DatabaseTest {
protected:
    Desktop desktop_;
    const Account account_{desktop_, "home"};
    KarvonUser karvon_{desktop_, account_};
};

} // namespace karvon::test
