// The files users open in a spreadsheet, opened in LibreOffice: every formula recalculated there must give the value
// that the program stored, and every CSV file must split into the columns it was written with.

#include "finances/ui/incomes_window.h"
#include "foundation/common/csv.h"
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/process.h"
#include "foundation/common/settings/general.h"
#include "maintenance/ui/maintenance_page.h"
#include "report/workbook.h"
#include "shell/shell_test.h"
#include "statistics/engine.h"
#include "statistics/exports.h"
#include "statistics/tax/choices.h"
#include "statistics/tax/dataset.h"
#include "statistics/tax/options.h"
#include "statistics/tax/workbook.h"
#include "support/readers.h"

#include <QDir>
#include <QRegularExpression>

#include <iostream>

namespace karvon {
namespace {

using namespace std::chrono_literals;

/// Calc's "recalculate on load" set to "always" for Office Open XML and for ODF files.
constexpr char AlwaysRecalculate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)";

/// Semicolons, double quotes, UTF-8, from the first line, and Czech number and date recognition.
constexpr char CzechCsv[] = "CSV:59,34,76,1,,1029";

/// A car with a year of everything that the exports show: business trips in the driver's own car with their
/// allowances, private trips, refuellings with and without VAT and in euros, expenses, a repair and incomes.
class InLibreOffice : public test::ShellTest {
protected:
    // The car already exists here: the base class is built first, then the member initializer of
    // car_ runs, and only then this body. All rows are written before the window starts.
    InLibreOffice() {
        settings::VatPayer.set(true);
        const int driver = addDriver("Jiří", "Šťastný");
        // Adds the fields of a trip in the driver's own car to those the caller gives, so each
        // such trip has its own rate and fuel price.
        const auto ownCar = [&](double rate, double fuelPrice, db::Parameters more = {}) {
            more.insert(more.end(),
                        {{"typ_nahrady", 1}, {"sazba_amortizace", rate}, {"cena_phm", fuelPrice}, {"rid", driver}});
            return more;
        };
        // Each trip starts at the odometer reading where the one before ended: 1000, 1200, 1203,
        // 1325, 1477, 1480. A new row has to keep this chain unbroken.
        addTrip(car_, QDate(2026, 1, 10), 1000, 1200, ownCar(5.8, 35.8, {{"stravne", 148}, {"vedlejsi_vydaje", 40.5}}));
        addTrip(car_, QDate(2026, 1, 11), 1200, 1203, ownCar(5.8, 44.5));
        addTrip(car_, QDate(2026, 1, 12), 1203, 1325, {{"typ_jizdy", 0}, {"ucel_jizdy", "Chata – Šumava"}});
        addTrip(car_, QDate(2026, 2, 1), 1325, 1477, ownCar(5.2, 39.9, {{"stravne", 96.5}}));
        addTrip(car_, QDate(2026, 2, 2), 1477, 1480, {{"typ_jizdy", 0}});
        // The odometer is exchanged at 1480 and the new one starts at 0, which is why the next
        // trip runs from 0 to 87.
        addExchange(car_, {2026, 2, 3}, 1480, 0);
        addTrip(car_, QDate(2026, 2, 4), 0, 87, ownCar(5.8, 41.3));

        addRefuelling(car_, {2026, 1, 9}, 990, 41.37, {{"celkova_cena", 1654.8}, {"mesto", "Plzeň"}});
        // Paid in euros: 48 at the rate of 25.07 are 1203.36. The price without VAT is left null
        // although a VAT rate is given.
        addRefuelling(
            car_, {2026, 1, 12}, 1300, 30,
            {{"cena_cizi", 48}, {"cena_mena", "eur"}, {"kurz", 25.07}, {"sazba_dph", 20}, {"cena_bez_dph", {}}});
        // Neither a VAT rate nor a price without VAT is known here, and the tank was not filled
        // up.
        addRefuelling(car_, {2026, 2, 1}, 1470, 33.33,
                      {{"celkova_cena", 1333.2}, {"cena_bez_dph", {}}, {"sazba_dph", {}}, {"plna", "n"}});
        addRefuelling(car_, {2026, 2, 5}, 90, 9.99, {{"celkova_cena", 399.5}, {"sazba_dph", 12}});

        addExpense(car_, {2026, 1, 15}, 1210, {{"popis", "Dálniční známka"}});
        // The id is kept because the repair below refers to this expense. The net price is 2420.55
        // / 1.21 rounded to cents; multiplied back it gives 2420.54, so rounding matters in this
        // row.
        const int part = addExpense(car_, {2026, 3, 1}, 2420.55, {{"typ", {}}, {"cena_bez_dph", 2000.45}});
        addExpense(car_, {2026, 4, 1}, 333.33, {{"sazba_dph", 0}, {"cena_bez_dph", 333.33}});
        addRow("opravy", {{"aid", car_}, {"vid", part}, {"datum", QDate(2026, 3, 2)}, {"popis", "Výměna řemene"}});
        addRow("prijmy", {{"aid", car_}, {"cena", 1000}, {"datum", QDate(2026, 5, 3)}, {"popis", "Spolujízda"}});
        addRow("prijmy", {{"aid", car_}, {"cena", 250.55}, {"datum", QDate(2026, 5, 4)}, {"popis", "Vrácení zálohy"}});

        start().selectVehicle(car_);
        // Every row above is dated 2026, so this period puts them all into the exported lists.
        window_->selection().setPeriod({2026});
        test::Settle();
    }

    /// Each page's export, then the incomes window's.
    void exportEveryList(Command command, const QString& incomesButton) {
        // The command exports the page that is shown, so each page must be brought up first. Four
        // pages and the incomes window make five files.
        for (const PageId page : {PageId::Refuelling, PageId::Logbook, PageId::Expenses, PageId::Maintenance}) {
            window_->showPage(page);
            if (page == PageId::Maintenance)
                window_->page<TfraUdrzba>(page)->setMode(MaintenanceMode::Repairs);
            run(command);
        }
        // Built on the main window's selection, so that it lists the same car and the same period.
        TfmPrijmy incomes(nullptr, db_, window_->selection());
        test::Show(incomes);
        test::Click(incomes, incomesButton);
    }

    /// The tax-office pack's workbook of the car's year under both jurisdictions, for a payer and a non-payer.
    void writeTaxWorkbooks() {
        // Two jurisdictions times payer and non-payer give four workbooks, each under a file name
        // of its own.
        for (const Jurisdiction jurisdiction : {Jurisdiction::CZ, Jurisdiction::SK}) {
            for (const bool payer : {true, false}) {
                tax::TTaxExportOptions options = tax::OptionsFor({.jurisdiction = jurisdiction,
                                                                  .companyName = "Kůň & ľad s.r.o.",
                                                                  .ico = "12345678",
                                                                  .vatPayer = payer});
                options.dates = tax::YearPeriod(2026).dates;
                options.periodLabel = "2026";
                options.reports =
                    tax::TaxReportLogbook | tax::TaxReportFuel | tax::TaxReportTravel | tax::TaxReportExpenses;
                // Tied to the payer flag, so both ways of counting fuel costs occur under each
                // jurisdiction without doubling the number of workbooks.
                options.fuelMode = payer ? tax::FuelCostMode::Proportional : tax::FuelCostMode::Full;
                options.vehicleIds = {car_};
                const auto dataset = db::Read(db_, tax::LoadDataset, car_, options);
                // A failed assertion leaves only this helper, not the test that called it. The
                // test's count of workbooks then notices the missing ones.
                ASSERT_TRUE(dataset.has_value());
                tax::WriteWorkbook(*dataset, options,
                                   QDir(ExportDir())
                                       .filePath(QString("Tax pack %1 %2.xlsx")
                                                     .arg(jurisdiction == Jurisdiction::CZ ? "CZ" : "SK",
                                                          payer ? "payer" : "non-payer")));
            }
        }
    }

    /// Opens the files in one LibreOffice run and saves them as workbooks in `folder`.
    void convert(const QStringList& files, const QString& folder, const QString& filter = {}) {
        // A profile inside the test's own folder keeps the user's settings out of the result. The
        // settings file must be in place before the program starts, since that is when it is read.
        const QString profile = path("libreoffice");
        ASSERT_TRUE(QDir().mkpath(profile + "/user"));
        WriteFile(profile + "/user/registrymodifications.xcu", AlwaysRecalculate);
        QStringList arguments{"--headless", "--norestore",
                              "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString()};
        // Workbooks are recognised without help; a CSV file needs the filter to fix its separator,
        // encoding and language.
        if (!filter.isEmpty())
            arguments << "--infilter=" + filter;
        arguments << "--convert-to"
                  << "xlsx"
                  << "--outdir" << folder << files;
        const ProcessResult result =
            RunProcess("soffice", arguments,
                       {.timeout = 240s, .environment = {{"LANG", "cs_CZ.UTF-8"}, {"LC_ALL", "cs_CZ.UTF-8"}}});
        ASSERT_TRUE(result.succeeded()) << "soffice: " << result.output.toStdString();
        // A successful exit does not prove that each file was written, so every result is looked
        // for. Results are named after the base name alone, so two inputs in one call must not
        // share it.
        for (const QString& file : files)
            ASSERT_TRUE(QFile::exists(QDir(folder).filePath(QFileInfo(file).completeBaseName() + ".xlsx")))
                << "LibreOffice did not convert " << file.toStdString() << ": " << result.output.toStdString();
    }

    // Sorted by name, so that the printed results and failure messages come in the same order on
    // every run.
    static QStringList filesIn(const QString& folder, const QString& pattern) {
        QStringList files;
        for (const QFileInfo& file : QDir(folder).entryInfoList({pattern}, QDir::Files, QDir::Name))
            files << file.filePath();
        return files;
    }

    const int car_ = addVehicle(
        "Škoda Octavia", {{"spz", "1AB 2345"}, {"vin", "TMBJJ7NE1K0123456"}, {"spotreba", "5,0"}, {"majitel", 2}});
};

// Only these two types count as numbers; a value of another type is compared as text by the
// callers.
bool IsNumber(const QVariant& value) {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
}

// The limit is absolute, half a cent whatever the size: 100.004 matches 100, but 100.01 does not.
bool ToTheCent(double stored, double recalculated) {
    return std::abs(stored - recalculated) < 0.005;
}

// Counts what was really compared, so that a run which found next to nothing cannot pass for a
// success.
struct Compared {
    int cells = 0;
    int formulas = 0;
};

/// Every cell that the program wrote against the same cell after LibreOffice recalculated the workbook.
Compared CompareWorkbooks(const QString& written, const QString& recalculated) {
    const auto before = test::ReadWorkbook(written);
    const auto after = test::ReadWorkbook(recalculated);
    Compared compared;
    EXPECT_EQ(before.size(), after.size()) << written.toStdString();
    // Sheets are paired by position. If their number differs, that is already reported above, and
    // the sheets both files have are still compared.
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        for (auto cell = before[i].cells.begin(); cell != before[i].cells.end(); ++cell) {
            const test::SheetCell& stored = cell.value();
            // Cells that hold no value, such as merely formatted ones, are neither compared nor
            // counted.
            if (stored.value.isNull())
                continue;
            const test::SheetCell calculated = after[i][cell.key()];
            const std::string where = QFileInfo(written).fileName().toStdString() + " " + before[i].name.toStdString() +
                                      "!" + cell.key().toStdString() +
                                      (stored.formula.isEmpty() ? "" : " =" + stored.formula.toStdString());
            ++compared.cells;
            if (!stored.formula.isEmpty()) {
                ++compared.formulas;
                // The formula itself must come back unchanged; otherwise a cell turned into a
                // plain constant could match by its value alone.
                EXPECT_EQ(calculated.formula, stored.formula) << where;
            }
            if (IsNumber(stored.value)) {
                // Catches a formula that now ends in an error or in text, where the stored value
                // was a number.
                EXPECT_TRUE(IsNumber(calculated.value)) << where << ": " << calculated.text().toStdString();
                EXPECT_TRUE(ToTheCent(stored.number(), calculated.number()))
                    << where << ": stored " << stored.number() << ", recalculated " << calculated.number();
            } else {
                EXPECT_EQ(calculated.text(), stored.text()) << where;
            }
        }
    }
    return compared;
}

TEST_F(InLibreOffice, EveryWorkbookRecalculatesToTheValuesItStores) {
    exportEveryList(Command::ExportXlsx, "mmExcel");
    writeTaxWorkbooks();
    QStringList workbooks = filesIn(ExportDir(), "*.xlsx");
    // Five lists and four tax workbooks. The count is taken before the canary joins the list.
    ASSERT_EQ(workbooks.size(), 9) << workbooks.join('\n').toStdString();

    // A formula whose stored value is wrong shows that LibreOffice did calculate rather than keep what it read.
    {
        report::Workbook canary(path("canary.xlsx"));
        report::Sheet sheet = canary.addSheet("Canary");
        sheet.number(0, 0, 2);
        // A1 holds 2, so B1 must come out as 3. The stored 7 is wrong on purpose: reading 7 back
        // would mean that nothing was recalculated and that the comparisons below prove nothing.
        sheet.formula(0, 1, "A1+1", 7);
        canary.save();
    }
    workbooks << path("canary.xlsx");

    const QString folder = path("recalculated");
    ASSERT_TRUE(QDir().mkpath(folder));
    convert(workbooks, folder);
    ASSERT_EQ(test::ReadWorkbook(folder + "/canary.xlsx").at(0)["B1"].number(), 3) << "LibreOffice kept stored values";
    // The canary has to go before the comparison, where its wrong stored value would be a failure.
    // It was appended last, so the last entry is the one to remove.
    workbooks.removeLast();

    Compared total;
    for (const QString& workbook : workbooks) {
        const Compared compared = CompareWorkbooks(workbook, QDir(folder).filePath(QFileInfo(workbook).fileName()));
        std::cout << QFileInfo(workbook).completeBaseName().toStdString() << ": " << compared.cells << " cells, "
                  << compared.formulas << " formulas\n";
        total.cells += compared.cells;
        total.formulas += compared.formulas;
    }
    // Guards against exports that still match but have lost their formulas and hold only
    // constants.
    EXPECT_GT(total.formulas, 100);
    std::cout << "All workbooks: " << total.cells << " cells, " << total.formulas << " formulas\n";
    // Puts the totals into the test's XML report as well.
    RecordProperty("cells", total.cells);
    RecordProperty("formulas", total.formulas);
}

/// What a Czech spreadsheet makes of a field: the same text, or the number or date that it writes.
bool ReadAsWritten(const QString& field, const QVariant& cell) {
    // An empty cell is right only for an empty field; for any other field the text was lost.
    if (cell.isNull())
        return field.isEmpty();
    if (IsNumber(cell)) {
        // Grouped with blanks and with a decimal comma; a currency or a per cent sign may follow.
        static const QRegularExpression number(R"(^(-?[0-9]+(?:,[0-9]+)?)(%|Kč|€)?$)");
        // Ordinary, no-break and narrow no-break blanks are dropped first, so "1 234,50 Kč"
        // becomes "1234,50Kč" and splits into the number and its unit.
        const auto parts = number.match(QString(field).remove(QRegularExpression("[ \u00a0\u202f]")));
        // The cell became a number although the field does not read as one, for example a code or
        // a date taken for a number.
        if (!parts.hasMatch())
            return false;
        // A spreadsheet stores a percentage as a fraction, so "21 %" has to match 0.21. A currency
        // sign leaves the number as it is.
        const double written = parts.captured(1).replace(u',', u'.').toDouble() / (parts.captured(2) == "%" ? 100 : 1);
        // Nothing is recalculated here, so the limit only allows for floating-point noise and is
        // far below a cent.
        return std::abs(written - cell.toDouble()) < 1e-9;
    }
    const QString text = cell.toString();
    if (text == field)
        return true;
    // Dates and times come back as ISO text.
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    for (const char* format : {"dd.MM.yyyy", "dd.MM.yyyy HH:mm", "dd.MM.yyyy H:mm", "HH:mm", "H:mm"}) {
        // The field is tried against each format the exports may use: "05.02.2026" becomes
        // midnight of that day and equals the cell's "2026-02-05".
        const QDateTime written = QDateTime::fromString(field, format);
        if (!written.isValid())
            continue;
        if (moment.isValid() && moment == written)
            return true;
        const QTime time = QTime::fromString(text, Qt::ISODate);
        // Only the formats that start with the hour may match by time alone. Without this
        // condition a date, whose time is midnight, would match a cell that holds just 00:00.
        if (time.isValid() && QString(format).startsWith('H') && time == written.time())
            return true;
    }
    return false;
}

TEST_F(InLibreOffice, EveryCsvFileSplitsUnderACzechLocaleAsWritten) {
    exportEveryList(Command::ExportCsv, "mmCSV");
    // The statistics are computed and written directly, without their dialog, and join the five
    // exported lists as the sixth file.
    const TStatVysledek statistics = TStatistikyEngine(db_).compute(TStatistikyEngine::defaultParams(car_, false));
    WriteFile(QDir(ExportDir()).filePath("Statistics.csv"),
              stats::StatisticsCsv(statistics, stats::MetricsTable(statistics)));
    const QStringList files = filesIn(ExportDir(), "*.csv");
    ASSERT_EQ(files.size(), 6) << files.join('\n').toStdString();

    const QString folder = path("opened");
    ASSERT_TRUE(QDir().mkpath(folder));
    convert(files, folder, CzechCsv);

    int fields = 0;
    for (const QString& file : files) {
        // The raw bytes are checked before decoding, as the byte order mark is three bytes long in
        // UTF-8 and is cut off by mid(3) below.
        const QByteArray bytes = ReadFile(file);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << file.toStdString();
        // A byte with its top bit set belongs to a character outside ASCII. A file of plain ASCII
        // would look right under a wrong encoding too and prove nothing about it.
        EXPECT_TRUE(std::ranges::any_of(bytes.mid(3), [](char byte) { return byte & 0x80; }))
            << file.toStdString() << " has no Czech letter to check";
        const QStringList lines = SplitCsvLines(QString::fromUtf8(bytes.mid(3))).lines;
        const test::SheetContent sheet =
            test::ReadWorkbook(QDir(folder).filePath(QFileInfo(file).completeBaseName() + ".xlsx")).at(0);
        const std::string name = QFileInfo(file).fileName().toStdString();
        int widest = 0;
        for (int row = 0; row < lines.size(); ++row) {
            // Line and field numbers count from 0 and map straight to cells: the second field of
            // the first line is expected in B1. One wrong split therefore shows in all the fields
            // after it.
            const QStringList written = SplitCsvFields(lines[row], u';');
            widest = std::max(widest, int(written.size()));
            for (int column = 0; column < written.size(); ++column) {
                const QString cell = report::CellName(row, column);
                EXPECT_TRUE(ReadAsWritten(written[column], sheet[cell].value))
                    << name << " " << cell.toStdString() << ": written " << written[column].toStdString() << ", read "
                    << sheet[cell].text().toStdString();
                ++fields;
            }
        }
        // Nothing spilled into a column or a row of its own.
        for (auto cell = sheet.cells.begin(); cell != sheet.cells.end(); ++cell) {
            if (cell->value.isNull())
                continue;
            static const QRegularExpression reference("^([A-Z]+)([0-9]+)$");
            const auto parts = reference.match(cell.key());
            // The row number in a cell reference counts from 1, so the last line's number equals
            // the count of lines.
            EXPECT_LE(parts.captured(2).toInt(), lines.size()) << name << " " << cell.key().toStdString();
            // A single letter gives its column number, so C is 3. A longer name such as AB counts
            // as 27, just past Z, which is enough as long as no file has more than 26 columns.
            EXPECT_LE(parts.captured(1).size() == 1 ? parts.captured(1)[0].unicode() - 'A' + 1 : 27, widest)
                << name << " " << cell.key().toStdString();
        }
        EXPECT_FALSE(sheet["A1"].text().startsWith(QChar(0xFEFF))) << name << ": the byte order mark became text";
    }
    // The number of fields is printed so that a reader of the log can see how much was compared.
    std::cout << "CSV fields compared: " << fields << "\n";
}

} // namespace
} // namespace karvon
