#include "e2e/karvon_user.h"

#include "foundation/common/error.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace karvon::test {
namespace {

const QString MainTitle = "Karvon 2027.1";

} // namespace

void KarvonUser::settle() {
    QThread::msleep(800);
}

namespace {

/// The state of the program's main thread and the processor time that it has taken so far.
std::pair<char, qint64> MainThreadState(qint64 pid) {
    QFile file(QString("/proc/%1/task/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {'X', 0};
    // "pid (name) state …", where the name may hold any character; the times are its twelfth and thirteenth fields.
    const QByteArray line = file.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return {'X', 0};
    return {fields[0].at(0), fields[11].toLongLong() + fields[12].toLongLong()};
}

} // namespace

void KarvonUser::waitUntilIdle() const {
    // Sleeping through a number of looks, with no processor time taken in between: a program at work would have been
    // given some, however busy the machine.
    constexpr int Looks = 10;
    constexpr int LookEveryMs = 50;
    int idleLooks = 0;
    std::pair<char, qint64> last = MainThreadState(program_->processId());
    WaitUntil("the program to be idle", [&] {
        QThread::msleep(LookEveryMs);
        const std::pair<char, qint64> now = MainThreadState(program_->processId());
        idleLooks = now.first == 'S' && now == last ? idleLooks + 1 : 0;
        last = now;
        return idleLooks >= Looks;
    });
}

void KarvonUser::waitForMain() const {
    desktop_.waitFor(MainTitle, *program_);
}

void KarvonUser::typeDate(QDate date) const {
    desktop_.type(date.toString(Qt::ISODate));
}

void KarvonUser::startForTheFirstTime() {
    program_ = account_.start();
    desktop_.waitFor("Language");
    desktop_.press({"Home", "Down", "Return"});
    desktop_.waitFor("Karvon");
    desktop_.press({"space"});
    waitForMain();
    settle();
}

void KarvonUser::start() {
    program_ = account_.start();
    waitForMain();
    settle();
}

void KarvonUser::startChoosingEnglish() {
    program_ = account_.start();
    desktop_.waitFor("Language");
    desktop_.press({"Home", "Down", "Return"});
    waitForMain();
    settle();
}

void KarvonUser::askToEnd(int request) {
    ::kill(static_cast<pid_t>(program_->processId()), request);
    if (program_->result() != 0)
        throw Error("The program ended with an error");
}

void KarvonUser::quit() {
    waitForMain();
    desktop_.press({"alt+F4"});
    if (program_->result() != 0)
        throw Error("The program ended with an error");
}

void KarvonUser::addVehicle(const VehicleEntry& vehicle) {
    // Tools, Manage vehicles.
    desktop_.press({"alt+t", "Down", "Return"});
    desktop_.waitFor("Vehicles");
    desktop_.type(vehicle.name);
    desktop_.press({"Tab"});
    desktop_.type(vehicle.plate);
    if (!vehicle.tankVolume.isEmpty()) {
        // Type, model year, VIN, owner, fuel card, fuel, engine capacity.
        desktop_.press({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
        desktop_.type(vehicle.tankVolume);
        if (vehicle.purchased.isValid()) {
            // Reserve, its calculator, consumption, winter surcharge.
            desktop_.press({"Tab", "Tab", "Tab", "Tab", "Tab"});
            typeDate(vehicle.purchased);
        }
    }
    desktop_.press({"Return"});
    settle();
    desktop_.waitFor("Vehicles");
    desktop_.press({"Escape"});
    waitForMain();
    settle();
}

void KarvonUser::showRefuellings(bool tankVolumeKnown) {
    // Tools, Checks, Filled volume against tank volume.
    desktop_.press({"alt+t", "Up", "Up", "Right", "Down", "Down", "Return"});
    if (!tankVolumeKnown) {
        desktop_.waitFor("Error");
        desktop_.press({"Return"});
    }
    waitForMain();
    settle();
}

void KarvonUser::typeRefuelling(const RefuellingEntry& refuelling) {
    desktop_.press({"Insert"});
    desktop_.waitFor("New refuelling");
    if (refuelling.date.isValid()) {
        // Back through the day and the month to the year.
        desktop_.press({"shift+Tab", "shift+Tab", "shift+Tab"});
        typeDate(refuelling.date);
        desktop_.press({"Tab"});
    }
    desktop_.type(refuelling.odometer);
    desktop_.press({"Tab"});
    if (refuelling.fullTank)
        desktop_.press({"space"});
    desktop_.press({"Tab"});
    desktop_.type(refuelling.total);
    desktop_.press({"Tab"});
    desktop_.type(refuelling.litres);
    desktop_.press({"Tab", "Return"});
    waitForMain();
    settle();
}

void KarvonUser::addLicenceGroup(const QString& group) {
    // Tools, Other, Driving licence groups.
    desktop_.press({"alt+t", "Down", "Down", "Down", "Down", "Down", "Down", "Right", "Down", "Down", "Return"});
    desktop_.waitFor("Driving licence groups");
    // The list is empty, so the name field has the focus.
    desktop_.type(group);
    desktop_.press({"Return"});
    settle();
    desktop_.press({"Escape"});
    waitForMain();
}

void KarvonUser::addDriver(const QString& firstName, const QString& surname) {
    // Tools, Office, Drivers.
    desktop_.press({"alt+t", "Down", "Down", "Down", "Down", "Right", "Return"});
    desktop_.waitFor("Address book");
    desktop_.press({"Insert"});
    desktop_.waitFor("New driver");
    desktop_.type(firstName);
    desktop_.press({"Tab"});
    desktop_.type(surname);
    // The birth date, empty and so one stop, the position with its two buttons, the note and the group list.
    desktop_.press({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    desktop_.waitFor("Driving licence groups");
    desktop_.press({"Return"});
    desktop_.waitFor("New driver");
    desktop_.press({"Return"});
    desktop_.waitFor("Address book");
    desktop_.press({"Escape"});
    waitForMain();
}

void KarvonUser::importFuelCard(const QString& file) {
    startFuelCardImport(file);
    desktop_.waitFor("Information");
    desktop_.press({"Return"});
    waitForMain();
    settle();
}

void KarvonUser::startFuelCardImport(const QString& file) {
    // Logbook, Fuel-card import.
    desktop_.press({"alt+l", "Down", "Down", "Return"});
    desktop_.waitFor("Fuel card import");
    desktop_.press({"space"});
    desktop_.waitFor("Choose file");
    desktop_.type(file);
    desktop_.press({"Return"});
    desktop_.waitFor("Fuel card import");
    // A long statement takes its time to read, and keys pressed meanwhile are dropped.
    waitUntilIdle();
    // Past the column mapping, the vehicle, the card number, the rows and the full tank to the import.
    desktop_.press({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
}

void KarvonUser::addTrip(const TripEntry& trip) {
    desktop_.press({"F7"});
    settle();
    desktop_.press({"Insert"});
    desktop_.waitFor("New trip");
    typeDate(trip.date);
    desktop_.press({"Tab"});
    desktop_.type("08:00");
    desktop_.press({"Tab"});
    typeDate(trip.date);
    desktop_.press({"Tab"});
    desktop_.type("18:00");
    for (const QString& text : {trip.from, trip.via, trip.to, trip.start, trip.end}) {
        desktop_.press({"Tab"});
        desktop_.type(text);
    }
    desktop_.press({"Tab", "space"});
    desktop_.waitFor("Drivers");
    desktop_.press({"Return"});
    desktop_.waitFor("New trip");
    // Past the driver's clearing, the customer and the trip type.
    desktop_.press({"Tab", "Tab", "Tab", "Tab", "Tab"});
    desktop_.type(trip.purpose);
    // Past the note to the allowance type.
    desktop_.press({"Tab", "Tab", "c", "Return"});
    waitForMain();
    settle();
}

void KarvonUser::addExpense(const ExpenseEntry& expense) {
    desktop_.press({"F9"});
    settle();
    desktop_.press({"Insert"});
    desktop_.waitFor("New expense");
    desktop_.type(expense.amount);
    desktop_.press({"Tab"});
    typeDate(expense.date);
    // The category, then the description, which a Tab leaves.
    desktop_.press({"Tab", "Tab"});
    desktop_.type(expense.description);
    desktop_.press({"Tab", "Return"});
    waitForMain();
    settle();
}

void KarvonUser::showExpenses() {
    desktop_.press({"F9"});
    waitForMain();
    settle();
}

void KarvonUser::chooseFromSubmenu(int fromBottom) {
    // The first key only selects the row that the focus marks.
    desktop_.press({"ctrl+Home", "Down", "Menu"});
    settle();
    for (int step = 0; step < fromBottom; ++step)
        desktop_.press({"Up"});
    desktop_.press({"Right", "Return"});
    settle();
}

void KarvonUser::maintain(const QString& odometer, const QString& description) {
    desktop_.press({"F6"});
    settle();
    desktop_.press({"Insert"});
    desktop_.waitFor("New record");
    desktop_.type(odometer);
    // The date's three parts, what is watched and the repetition.
    desktop_.press({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    desktop_.type(description);
    desktop_.press({"Tab", "Return"});
    waitForMain();
    settle();
    // The new item's pop-up menu, where Done comes last.
    desktop_.press({"Menu", "Up", "Return"});
    settle();
    waitForMain();
}

void KarvonUser::openStatistics() {
    desktop_.press({"F3"});
    desktop_.waitFor("Statistics");
    settle();
    desktop_.press({"Escape"});
    waitForMain();
}

void KarvonUser::checkLogbook(int year) {
    // Logbook, Logbook check.
    desktop_.press({"alt+l", "Down", "Return"});
    desktop_.waitFor("Logbook check");
    desktop_.press({"Tab"});
    typeDate({year, 1, 1});
    desktop_.press({"Tab"});
    typeDate({year, 12, 31});
    desktop_.press({"Tab", "space"});
    settle();
    desktop_.waitFor("Logbook check");
    desktop_.press({"Escape"});
    waitForMain();
}

void KarvonUser::reconstructLogbook(int year) {
    const QString title = "Logbook reconstruction";
    // Logbook, Logbook reconstruction, Reconstruction wizard.
    desktop_.press({"alt+l", "Right", "Return"});
    desktop_.waitFor(title);
    // Past the vehicle and the driver to the period, which is another one.
    desktop_.press({"Tab", "Tab", "Down", "Down", "Tab"});
    typeDate({year, 1, 1});
    desktop_.press({"Tab"});
    typeDate({year, 12, 31});
    // Past the use of the vehicle and the days without trips to Next, which keeps the focus on the readings and the
    // routes.
    desktop_.press({"Tab", "Tab", "Tab", "space"});
    settle();
    desktop_.press({"space"});
    settle();
    desktop_.press({"space"});
    settle();
    // On the proposal, Save takes the focus and Enter.
    desktop_.press({"Return"});
    desktop_.waitFor("Information");
    desktop_.press({"Return"});
    waitForMain();
    settle();
}

namespace {

const QString TaxPackTitle = "Documents for the tax office";

} // namespace

void KarvonUser::createTaxPack(int year, const QString& taxpayer) {
    startTaxPack(year, taxpayer);
    desktop_.waitFor("Information");
    desktop_.press({"Return"});
    desktop_.waitFor(TaxPackTitle);
    desktop_.press({"Escape"});
    waitForMain();
}

void KarvonUser::startTaxPack(int year, const QString& taxpayer) {
    const QString& title = TaxPackTitle;
    // Logbook, Documents for the tax office.
    desktop_.press({"alt+l", "Down", "Down", "Down", "Return"});
    desktop_.waitFor(title);
    // From the legislation to the name.
    desktop_.press({"Tab"});
    desktop_.type(taxpayer);
    // Company ID, tax ID, address, VAT, period.
    desktop_.press({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    desktop_.type(QString::number(year));
    // Fuel costs, the logbook and the fuel purchases as they are; the allowances and the other expenses too; the
    // outputs as they are, except the folder, which is not to open.
    desktop_.press({"Tab", "Tab", "Tab", "Tab", "space", "Tab", "space", "Tab", "Tab", "Tab", "Tab", "space"});
    desktop_.press({"Return"});
}

void KarvonUser::backUp(const QString& description) {
    // Main, Back up the database.
    desktop_.press({"alt+m", "Return"});
    desktop_.waitFor("Database backups");
    desktop_.type(description);
    desktop_.press({"Return"});
    waitForMain();
    settle();
}

void KarvonUser::restoreBackup() {
    // Main, Manage backups, where the one made so far is chosen.
    desktop_.press({"alt+m", "Down", "Down", "Return"});
    desktop_.waitFor("Database backups");
    desktop_.press({"Return"});
    desktop_.waitFor("Restore backup");
    desktop_.press({"Return"});
    desktop_.waitFor("Information");
    desktop_.press({"Return"});
    waitForMain();
    settle();
}

void KarvonUser::exportCsv() {
    // Main, Export, CSV.
    desktop_.press({"alt+m", "Up", "Up", "Up", "Up", "Right", "Down", "Return"});
    desktop_.waitFor("Information");
    desktop_.press({"Return"});
    waitForMain();
}

void KarvonUser::startPdf() {
    // Main, Export, PDF.
    desktop_.press({"alt+m", "Up", "Up", "Up", "Up", "Right", "Down", "Down", "Down", "Return"});
}

bool KarvonUser::printsPdf() const {
    QProcess search;
    search.start("pgrep", {"-P", QString::number(program_->processId()), "-f", "print-to-pdf"});
    search.waitForFinished();
    return search.exitCode() == 0;
}

void KarvonUser::showLogbook() {
    desktop_.press({"F7"});
    waitForMain();
    settle();
}

} // namespace karvon::test
