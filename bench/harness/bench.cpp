#include "harness/bench.h"

#include "foundation/common/files.h"
#include "foundation/common/language.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>

#include <fstream>
#include <malloc.h>

namespace karvon::bench {
namespace {

/// One event may post the next, as a change of data posts a reload and that a repaint.
void Settle() {
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
}

double PeakMegabytes() {
    static const QRegularExpression peak(R"(VmHWM:\s*(\d+) kB)");
    return peak.match(ReadFile("/proc/self/status")).captured(1).toDouble() / 1024;
}

} // namespace

Run::Run(int scale) : scale(scale), db(path(db::DatabaseFileName)) {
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

void Run::measure(const std::function<void()>& action, const std::function<void()>& prepare) {
    constexpr std::size_t FewestRounds = 3;
    constexpr std::size_t MostRounds = 9;
    const QDeadlineTimer enough(std::chrono::seconds(4));
    std::vector<double> times;
    while (times.size() < FewestRounds || (times.size() < MostRounds && !enough.hasExpired())) {
        if (prepare)
            prepare();
        Settle();
        QElapsedTimer timer;
        timer.start();
        action();
        Settle();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(times);
    result_ = times[times.size() / 2];
}

void Run::measurePeakMemory(const std::function<void()>& action) {
    // Gives back what earlier rows have freed, and resets the kernel's record of the peak.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << 5;
    action();
    Settle();
    result_ = PeakMegabytes();
}

double Run::result() const {
    if (!failure_.isEmpty() || !result_)
        throw Error(failure_.isEmpty() ? "Nothing was measured" : failure_);
    return *result_;
}

int Run::ask(QWidget*, const Message& message) {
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
