#include "harness/bench.h"

#include "foundation/common/files.h"
#include "foundation/common/language.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/text_format.h"
#include "foundation/common/units.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <fstream>
#include <functional>
#include <malloc.h>

namespace karvon::bench {
namespace {

double PeakMegabytes() {
    static const QRegularExpression peak(R"(VmHWM:\s*(\d+) kB)");
    return peak.match(ReadFile("/proc/self/status")).captured(1).toDouble() / 1024;
}

double Elapsed(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// The fleet of scale 1, open for the bare fetch beside every row, whatever the scale of the row's own copy.
struct Yardstick {
    Yardstick() : db(folder.filePath(db::DatabaseFileName)) {
        if (QFile fleet(CachedFleet(1)); !fleet.copy(db.path()))
            throw FileError(db.path(), fleet.errorString());
        db.open();
    }

    QTemporaryDir folder;
    db::Connection db;
};

/// Before this, a new process waits as a user does between seeing the window and acting in it, so that what the
/// program does ahead meanwhile, between events, is not counted unless it is still under way.
constexpr int UsersPauseMs = 1000;

void WaitAsAUser() {
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < UsersPauseMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    Settle();
}

/// What the program reads ahead after a start takes a few seconds on ten times the rows. A row that measures the
/// program at work waits until that is over, as a user who has been at it for a while meets it; the first openings
/// after a start wait only `UsersPauseMs`.
void WaitUntilIdle() {
    constexpr int IdlePasses = 20;
    const QDeadlineTimer patience(std::chrono::minutes(2));
    for (int idle = 0; idle < IdlePasses && !patience.hasExpired();) {
        QElapsedTimer pass;
        pass.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        idle = pass.elapsed() < 2 ? idle + 1 : 0;
    }
}

} // namespace

void Settle() {
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
}

void RemoveImported(db::Connection& db, const QString& table, const QString& condition) {
    db::Write(db, [&](db::Transaction& tx) { tx.execute(FormatText("DELETE FROM %s WHERE %s", table, condition)); });
    // A read of every row collects the old versions that no transaction can see any more.
    db::Transaction(db).scalar<int>("SELECT COUNT(*) FROM " + table);
}

double FetchTrips() {
    static Yardstick yardstick;
    QElapsedTimer timer;
    timer.start();
    db::Transaction transaction(yardstick.db);
    db::Statement trips(transaction, "SELECT * FROM jizdy WHERE aid = :aid");
    trips.execute({{"aid", FirstVehicle}});
    // `next` is the client library's fetch and nothing more; no value is converted.
    while (trips.next()) {
    }
    return Elapsed(timer);
}

Run::Run(QString rowName, int scale) : rowName_(std::move(rowName)), scale(scale), db(path(db::DatabaseFileName)) {
    SetDataDir(folder_.path());
    OpenSettings(path("karvon.ini"));
    settings::Language.set(CurrentLanguage());
    FlushSettings();
    LoadConsumptionUnit();
    if (QFile fleet(CachedFleet(scale)); !fleet.copy(db.path()))
        throw FileError(db.path(), fleet.errorString());
    db.open();
    const auto name =
        db::Transaction(db).scalar<QString>("SELECT nazev FROM auta WHERE id = :id", {{"id", FirstVehicle}});
    selection.setVehicle({FirstVehicle, name.value()});
    install(this);
}

Run::~Run() {
    install(nullptr);
}

void Run::alternate(const std::function<double()>& round) {
    // A round is divided by the mean of the fetches just before and just after it, so that a change of the machine's
    // speed during the row moves both alike.
    const QDeadlineTimer enough(std::chrono::seconds(5));
    const QDeadlineTimer plenty(std::chrono::seconds(12));
    std::vector<double> times;
    std::vector<double> ratios;
    // What the program does ahead after a start, between events, would otherwise land in the first rounds.
    WaitAsAUser();
    double before = FetchTrips();
    while (times.size() < 3 || (times.size() < 5 && !plenty.hasExpired()) ||
           (times.size() < 15 && !enough.hasExpired())) {
        const double time = round();
        const double after = FetchTrips();
        times.push_back(time);
        ratios.push_back(time / ((before + after) / 2));
        before = after;
    }
    const auto median = [](std::vector<double> values) {
        std::ranges::sort(values);
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    result_ = {.milliseconds = median(times),
               .median = median(ratios),
               .least = std::ranges::min(ratios),
               .most = std::ranges::max(ratios)};
}

void Run::measure(const std::function<void()>& action, const std::function<void()>& prepare) {
    WaitUntilIdle();
    alternate([&] {
        if (prepare)
            prepare();
        Settle();
        startClock();
        action();
        Settle();
        return Elapsed(clock_);
    });
}

void Run::measureInNewProcess(const std::function<void()>& setUp, const std::function<void()>& action) {
    if (inNewProcess) {
        setUp();
        WaitAsAUser();
        startClock();
        action();
        Settle();
        result_ = {.milliseconds = Elapsed(clock_)};
        return;
    }
    alternate([&] {
        QProcess round;
        round.start(QApplication::applicationFilePath(), {"--round-of", rowName_, "--scale", QString::number(scale)});
        if (!round.waitForFinished(120'000) || round.exitStatus() != QProcess::NormalExit || round.exitCode() != 0)
            throw Error("A round in a new process failed: " + QString::fromUtf8(round.readAllStandardError()));
        static const QRegularExpression time(R"(^round (\S+) ms$)", QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = time.match(QString::fromUtf8(round.readAllStandardOutput()));
        if (!match.hasMatch())
            throw Error("A round in a new process told no time");
        return match.captured(1).toDouble();
    });
}

void Run::measurePeakMemory(const std::function<void()>& action) {
    // Gives back what earlier rows have freed, and resets the kernel's record of the peak.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << 5;
    action();
    Settle();
    result_ = {.milliseconds = PeakMegabytes()};
}

Measurement Run::result() const {
    if (!failure_.isEmpty() || !result_)
        throw Error(failure_.isEmpty() ? "Nothing was measured" : failure_);
    return *result_;
}

int Run::ask(QWidget*, const Message& message) {
    lastMessage_ = message.text;
    if (message.kind == Message::Kind::Error)
        failure_ = message.text;
    return 0;
}

QString Run::choose(QWidget*, const FileChoice& choice) {
    if (choice.kind == FileChoice::Kind::Open)
        return fileToOpen;
    return path(choice.kind == FileChoice::Kind::Save ? QFileInfo(choice.start).fileName() : QString());
}

int Run::run(QDialog& dialog) {
    dialog.show();
    Settle();
    if (useDialog)
        useDialog(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void Paint(QWidget& widget) {
    if (!widget.isVisible()) {
        widget.resize(1280, 800);
        widget.show();
    }
    widget.update();
    Settle();
}

Row::Row(const char* name, Bar bar, std::function<void(Run&)> body) : name(name), bar(bar), body(std::move(body)) {
    all().push_back(this);
}

std::vector<const Row*>& Row::all() {
    static std::vector<const Row*> rows;
    return rows;
}

} // namespace karvon::bench
