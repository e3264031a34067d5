/*
 * Runs the registered benchmark rows, judges each against its bar and ends with a failure code if
 * any of them misses. Main first fixes the language, the locale and the clock, then takes one of
 * three paths: one round of a single named row, a mere copy of the fleet database, or the rows
 * whose name contains the filter. RunRow measures a row on the plain fleet and, for a scale above
 * 1, a row timed in F again on the enlarged one. Its results go both to the standard output and
 * into a Markdown table, which is written to a file on request.
 */
#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/language.h"
#include "foundation/common/memory.h"
#include "foundation/common/paths.h"
#include "harness/bench.h"
#include "ui/icons.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace karvon::bench {
namespace {

// Each call gets a Run of its own, so the two scales of a row share no Run.
Measurement Measure(const Row& row, int scale) {
    Run run(row.name, scale);
    row.body(run);
    return run.result();
}

// Fixed notation with a decimal point whatever the locale, so 1234.5 becomes 1234.50 and a large
// value never turns into an exponent.
QString Number(double value, int decimals = 2) {
    return QString::number(value, 'f', decimals);
}

QString Spread(double least, double most) {
    return Number(least) + "–" + Number(most);
}

/// The table in Markdown, for docs/speed.md.
class Table {
public:
    // The header has nine columns, so each line added must fill nine cells, empty ones included.
    explicit Table(int scale) {
        lines_ << QString("| Action | Time | Median | Spread | Bar | On %1 times the rows | Growth | Spread | Bar |")
                      .arg(scale)
               << "|---|---:|---:|---:|---:|---:|---:|---:|---:|";
    }

    void add(const QString& line) { lines_ << line; }
    QString text() const { return lines_.join('\n') + '\n'; }

private:
    QStringList lines_;
};

void Print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    // Without the flush, lines sent to a pipe or a file would wait in the buffer, and a long run
    // would seem to stand still.
    std::fflush(stdout);
}

// The try spans the whole function, so an exception from a row counts as a miss of that row alone
// and the others still run.
bool RunRow(const Row& row, int scale, Table& table) try {
    const Measurement base = Measure(row, 1);
    // For such a row the milliseconds field carries megabytes. It is judged on the plain fleet
    // only, so its cells for the greater scale stay empty.
    if (row.bar.unit == Bar::Unit::Megabytes) {
        const bool met = base.milliseconds <= row.bar.limit;
        Print(QString("%1 %2 MB of %3 MB  %4")
                  .arg(row.name, -60)
                  .arg(Number(base.milliseconds), 9)
                  .arg(row.bar.limit)
                  .arg(met ? "ok" : "MISS"));
        table.add(
            QString("| %1 | %2 MB | | | %3 MB | | | | |").arg(row.name, Number(base.milliseconds)).arg(row.bar.limit));
        return met;
    }
    bool met = base.median <= row.bar.limit;
    Print(QString("%1 %2 ms %3 F (%4) of %5 F  %6")
              .arg(row.name, -60)
              .arg(Number(base.milliseconds, 1), 8)
              .arg(Number(base.median), 6)
              .arg(Spread(base.least, base.most), 11)
              .arg(row.bar.limit, 4)
              .arg(met ? "ok" : "MISS"));
    QString line = QString("| %1 | %2 ms | %3 F | %4 | %5 F |")
                       .arg(row.name, Number(base.milliseconds, 1), Number(base.median), Spread(base.least, base.most))
                       .arg(row.bar.limit);
    if (scale > 1) {
        // Both are multiples of F, each taken beside its own fetch, so a drift of the machine's speed cancels out.
        const Measurement scaled = Measure(row, scale);
        // A median of 0.8 F on the plain fleet and 6.4 F on the scaled one is a growth of 8 ×.
        const double growth = scaled.median / base.median;
        // The bar's growth is meant for ten times the rows and is stretched in proportion: 3
        // allows 3 × at scale 10 and 6 × at scale 20.
        const double allowed = row.bar.growth * scale / 10;
        const bool grew = growth <= allowed;
        // Divided by the plain median as well, so that the spread is in the same unit as the
        // growth that it surrounds.
        const QString spread = Spread(scaled.least / base.median, scaled.most / base.median);
        // The words take 20 characters and the digits of the scale, and the padding fills up to
        // 60, the width of the name in the line above. At scale 10 that is 22 and 38, so the
        // figures of both lines stand in the same columns.
        Print(QString("  on %1 times the rows%2 %3 ms %4 × (%5) of %6 ×  %7")
                  .arg(scale)
                  .arg("", 60 - 22 - QString::number(scale).size() + 2)
                  .arg(Number(scaled.milliseconds, 1), 8)
                  .arg(Number(growth), 6)
                  .arg(spread, 11)
                  .arg(allowed, 4)
                  .arg(grew ? "ok" : "MISS"));
        line += QString(" %1 ms | %2 × | %3 | %4 × |")
                    .arg(Number(scaled.milliseconds, 1), Number(growth), spread)
                    .arg(allowed);
        met &= grew;
    } else {
        line += " | | | |";
    }
    // Added only once both measurements are done. If the scaled one throws, the table gets just
    // the failed line and never two lines for one row.
    table.add(line);
    return met;
} catch (const std::exception& error) {
    Print(QString("%1 FAILED: %2").arg(row.name, -60).arg(error.what()));
    table.add(QString("| %1 | failed | | | | | | | |").arg(row.name));
    return false;
}

// Works on a copy, so the list of registered rows stays whole. A filter that matches nothing is an
// error, as a run without rows would otherwise pass.
std::vector<const Row*> RowsNamed(const QString& filter) {
    std::vector<const Row*> rows = Row::all();
    std::erase_if(rows, [&](const Row* row) { return !row->name.contains(filter, Qt::CaseInsensitive); });
    if (rows.empty())
        throw Error("No row's name contains \"" + filter + '"');
    return rows;
}

bool RunRows(const QString& filter, int scale, const QString& tableFile) {
    const std::vector<const Row*> rows = RowsNamed(filter);
    // The first fetches read the file from the disk.
    for (int round = 0; round < 3; ++round)
        FetchTrips();
    Print(QString("F is measured beside each row; a row shows its median time, the median of its ratios to F and "
                  "their least and greatest."));
    Table table(scale);
    // Counting the misses runs every row. A search for the first miss would stop there and leave
    // the rest unmeasured.
    const bool met = std::ranges::count_if(rows, [&](const Row* row) { return !RunRow(*row, scale, table); }) == 0;
    if (!tableFile.isEmpty())
        WriteFile(tableFile, table.text().toUtf8());
    return met;
}

/// One round of a row in a process of its own; it tells its time on the standard output.
int RunRound(const QString& name, int scale) {
    // The name must match exactly, unlike the filter, as one process runs one row.
    const auto found = std::ranges::find(Row::all(), name, &Row::name);
    if (found == Row::all().end())
        throw Error("No row is named \"" + name + '"');
    // Must be set before Measure, since the row's Run is made and used in there.
    Run::inNewProcess = true;
    const Measurement measured = Measure(**found, scale);
    std::printf("round %f ms\n", measured.milliseconds);
    return EXIT_SUCCESS;
}

int Main() {
    const QCommandLineOption scaleOption("scale", "Also measure on <n> times the rows, such as 10.", "n", "1");
    const QCommandLineOption fleetOption("write-fleet", "Only write the fleet database to a new <file>.", "file");
    const QCommandLineOption tableOption("table", "Also write the table in Markdown to <file>.", "file");
    const QCommandLineOption roundOption("round-of", "Internal: run one round of the <row> in this process.", "row");
    QCommandLineParser options;
    options.setApplicationDescription("Measures Karvon's actions on a fleet of 50 vehicles over ten years.");
    options.addHelpOption();
    options.addOptions({scaleOption, fleetOption, tableOption, roundOption});
    options.addPositionalArgument("filter", "Run only the rows whose name contains this text.", "[filter]");
    options.process(*qApp);
    // Text that is no number reads as 0, which is lifted to 1 like any negative number, so only
    // the plain fleet is measured.
    const int scale = std::max(1, options.value(scaleOption).toInt());

    SetProgramDir(QDir::cleanPath(QApplication::applicationDirPath() + "/.."));
    SetCurrentLanguage("czech");
    SetFormatLocale(QLocale(QLocale::Czech));
    // Noon on 21 December 2026, three days after the fleet's last day, so that a result does not
    // depend on the date of the run.
    FixClock(WallTime(FleetYears.to.addDays(3), {12, 0}));
    InitIcons();

    if (options.isSet(roundOption))
        return RunRound(options.value(roundOption), scale);
    if (!options.isSet(fleetOption)) {
        // The words are joined with blanks, so a filter of several words needs no quotes.
        return RunRows(options.positionalArguments().join(' '), scale, options.value(tableOption)) ? EXIT_SUCCESS
                                                                                                   : EXIT_FAILURE;
    }
    // QFile::copy never overwrites, so a file that already exists ends in the error.
    if (QFile fleet(CachedFleet(scale)); !fleet.copy(options.value(fleetOption)))
        throw FileError(options.value(fleetOption), fleet.errorString());
    return EXIT_SUCCESS;
}

} // namespace
} // namespace karvon::bench

int main(int argc, char* argv[]) {
    // Measured as the program runs.
    karvon::KeepFreedMemoryForReuse();
    // Has to be set before the QApplication is made, which loads the platform plugin. A platform
    // chosen in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    // Catches what concerns the run as a whole, such as a filter without a match or a table that
    // cannot be written. RunRow has dealt with the errors of single rows.
    try {
        return karvon::bench::Main();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
