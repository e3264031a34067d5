#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/language.h"
#include "foundation/common/paths.h"
#include "harness/bench.h"
#include "ui/icons.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace karvon::bench {
namespace {

/// Ten times the rows may take fifteen times as long.
constexpr double GrowthAllowance = 1.5;

double Measure(const std::function<void(Run&)>& body, int scale) {
    Run run(scale);
    body(run);
    return run.result();
}

/// `next` is the client library's fetch and nothing more; no value is converted.
void FetchTrips(Run& run) {
    run.measure([&] {
        db::Transaction transaction(run.db);
        db::Statement trips(transaction, "SELECT * FROM jizdy WHERE aid = :aid");
        trips.execute({{"aid", FirstVehicle}});
        while (trips.next()) {
        }
    });
}

bool Report(const QString& name, const QString& detail, double value, double limit, const char* unit) {
    const bool met = value <= limit;
    std::printf("%-56s %10s %8.2f %-2s of %5.4g  %s\n", qPrintable(name), qPrintable(detail), value, unit, limit,
                met ? "ok" : "MISS");
    std::fflush(stdout);
    return met;
}

QString Milliseconds(double time) {
    return QString::number(time, 'f', 1) + " ms";
}

bool RunRow(const Row& row, double f, int scale) try {
    const double result = Measure(row.body, 1);
    if (row.bar.unit == Bar::Unit::Megabytes)
        return Report(row.name, {}, result, row.bar.limit, "MB");
    const bool met = Report(row.name, Milliseconds(result), result / f, row.bar.limit, "F");
    if (scale == 1)
        return met;
    const double scaled = Measure(row.body, scale);
    return Report(QString("  on %1 times the rows").arg(scale), Milliseconds(scaled), scaled / result,
                  scale * GrowthAllowance, "x") &&
           met;
} catch (const std::exception& error) {
    std::printf("%-56s FAILED: %s\n", qPrintable(row.name), error.what());
    return false;
}

bool RunRows(const QString& filter, int scale) {
    std::vector<const Row*> rows = Row::all();
    std::erase_if(rows, [&](const Row* row) { return !row->name.contains(filter, Qt::CaseInsensitive); });
    if (rows.empty())
        throw Error("No row's name contains \"" + filter + '"');
    const double f = Measure(FetchTrips, 1);
    std::printf("F = %s\n", qPrintable(Milliseconds(f)));
    return std::ranges::count_if(rows, [&](const Row* row) { return !RunRow(*row, f, scale); }) == 0;
}

int Main() {
    const QCommandLineOption scaleOption("scale", "Also measure on <n> times the rows, such as 10.", "n", "1");
    const QCommandLineOption fleetOption("write-fleet", "Only write the fleet database to a new <file>.", "file");
    QCommandLineParser options;
    options.setApplicationDescription("Measures Karvon's actions on a fleet of 50 vehicles over ten years.");
    options.addHelpOption();
    options.addOptions({scaleOption, fleetOption});
    options.addPositionalArgument("filter", "Run only the rows whose name contains this text.", "[filter]");
    options.process(*qApp);
    const int scale = std::max(1, options.value(scaleOption).toInt());

    SetProgramDir(QDir::cleanPath(QApplication::applicationDirPath() + "/.."));
    SetCurrentLanguage("czech");
    SetFormatLocale(QLocale(QLocale::Czech));
    FixClock(WallTime(FleetYears.to.addDays(3), {12, 0}));
    InitIcons();

    if (!options.isSet(fleetOption))
        return RunRows(options.positionalArguments().join(' '), scale) ? EXIT_SUCCESS : EXIT_FAILURE;
    if (QFile fleet(CachedFleet(scale)); !fleet.copy(options.value(fleetOption)))
        throw FileError(options.value(fleetOption), fleet.errorString());
    return EXIT_SUCCESS;
}

} // namespace
} // namespace karvon::bench

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    try {
        return karvon::bench::Main();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
