#pragma once

#include "foundation/common/steps.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QEventLoop;

namespace karvon {

struct ProcessOptions {
    /// The program is killed when it runs longer; without a value it may take as long as it needs.
    std::optional<std::chrono::milliseconds> timeout = {};
    /// Variables added to our own environment: the place for passwords, which arguments would show.
    QMap<QString, QString> environment = {};
    /// Ours when empty.
    QString workingDirectory = {};
    /// Asked while the program runs; once it says so, the program is killed and no further one is started.
    StopAsked stop = {};
    /// A folder that this run alone works in. A process that an option of its arguments tells to work in it
    /// (`--user-data-dir=` the folder) counts as one of the run's even once its environment is gone and its parent has
    /// ended, as a browser's helpers write their titles over their environment, name its profile, and may outlive the
    /// browser. One that was only given a file in it is not the run's.
    QString ownFolder = {};
};

/// One of the runs of `RunProcesses`, whose own folder takes the place of the one in the options.
struct ProcessRun {
    QStringList arguments;
    QString ownFolder = {};
};

struct ProcessResult {
    enum class End { Exited, NotStarted, Crashed, TimedOut, Stopped };

    End end = End::NotStarted;
    int exitCode = -1;
    /// Standard output and standard error together; for a program that did not start, the reason.
    QString output;

    bool succeeded() const { return end == End::Exited && exitCode == 0; }
};

/// Lets the windows repaint during a long job. The user's input waits until the job is done, unless a
/// `BusyInputTaken` lives.
void ProcessEventsWhileBusy();

/// Runs `loop` until it quits, as a wait within a long job: the windows repaint and the user's input waits, unless
/// `takeInput` is set for a window of the wait's own that the user answers, such as a notice that offers to cancel.
/// Input held back is taken as soon as the wait is over.
void RunWhileBusy(QEventLoop& loop, bool takeInput = false);

/// While it lives, `ProcessEventsWhileBusy` hands the user's input on as well, for an event filter of the one who
/// made it to sort out, such as a notice that offers to cancel the job.
class BusyInputTaken {
public:
    BusyInputTaken();
    ~BusyInputTaken();
    BusyInputTaken(const BusyInputTaken&) = delete;
    BusyInputTaken& operator=(const BusyInputTaken&) = delete;
};

/// Runs a program to its end with its standard input closed. Meanwhile windows keep painting, and
/// the user's input is held back. It returns once every process that the program started, and those that they
/// started in turn, have ended too: what still runs when the program ends, is stopped or runs out of time is killed.
ProcessResult RunProcess(const QString& program, const QStringList& arguments, const ProcessOptions& options = {});

/// Ends what the programs that a run of ours started, given by its mark (see `RunMark`), still run; for a run that
/// has ended, whose programs outlived it. A program may empty its helpers' environment, and the helpers outlive their
/// parent: with `folder`, so ends any process that an option of its arguments tells to work in that folder or in one
/// within it, as a browser's helpers are told their profile; but not one that shows the user a file that lies there.
void EndProgramsOfRun(const QString& mark, const QString& folder = {});

/// `RunProcess` once for each run, up to `atOnce` of them at the same time, each with its own time-out.
/// The results are in the order of the lists; `progress` counts the runs that have ended. Once the job is stopped,
/// the runs still going are killed and those not yet started end as stopped, and the progress is told no more.
std::vector<ProcessResult> RunProcesses(const QString& program, const std::vector<ProcessRun>& runs, int atOnce,
                                        const ProcessOptions& options = {}, const StepProgress& progress = {});

/// How long an open holds the user's input back for the verdict of the desktop's opener, the windows painting. One
/// that finds no program answers well within it; one that waits for the program that it started must not keep the
/// user waiting.
inline constexpr std::chrono::milliseconds DesktopOpenerQuickWait{300};

/// How long the desktop's opener may take to say whether it could open something. One that still runs by then has
/// found a program, which it waits for.
inline constexpr std::chrono::seconds DesktopOpenerPatience{5};

/// Whether the desktop's opener could open what it was handed.
using OpenVerdict = std::function<void(bool opened)>;

/// Hands a file, folder or address to the desktop's opener (`xdg-open` on PATH) and tells `verdict` once whether it
/// could: true when the opener ended well, or still runs after `patience`; false when there is no opener, or it
/// failed, as one does that finds no program for the kind of file. A verdict that comes within `quickWait` is told
/// before this returns; the user's input waits until then. A later one is told from the event loop, never in the
/// middle of a busy wait (`ProcessEventsWhileBusy`, `RunWhileBusy`), and not at all once the application is gone. What
/// the opener starts is left running, as is the opener itself after the patience; it is reaped whenever it ends.
void OpenWithDesktop(const QString& target, OpenVerdict verdict,
                     std::chrono::milliseconds patience = DesktopOpenerPatience,
                     std::chrono::milliseconds quickWait = DesktopOpenerQuickWait);

} // namespace karvon
