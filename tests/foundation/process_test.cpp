#include "foundation/common/files.h"
#include "foundation/common/http.h"
#include "foundation/common/pdf.h"
#include "foundation/common/process.h"
#include "support/app_test.h"
#include "support/desktop_opener.h"
#include "support/readers.h"
#include "support/web_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

namespace karvon {
namespace {

using namespace std::chrono_literals;
using End = ProcessResult::End;

TEST(Process, GetsItsEnvironmentAndNoInput) {
    const ProcessResult result = RunProcess("sh", {"-c", "cat; echo $SECRET; echo late >&2; exit 3"},
                                            {.timeout = 60s, .environment = {{"SECRET", "x y"}}});
    EXPECT_EQ(result.end, End::Exited);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.output, "x y\nlate\n");
    EXPECT_EQ(RunProcess("no-such-program", {}).end, End::NotStarted);
}

/// Lets events run until the verdict has come, for a few seconds at most.
void AwaitVerdict(const std::optional<bool>& verdict) {
    for (const QDeadlineTimer patience(10s); !verdict && !patience.hasExpired(); QThread::msleep(5))
        QCoreApplication::processEvents();
}

// The user's input waits only briefly for the opener's verdict; a later one is told from the event loop. An opener
// that still runs after the patience has found a program, and is reaped whenever it ends.
TEST(Process, TheDesktopsOpenerIsAskedForItsVerdict) {
    using Kind = test::DesktopOpener::Kind;
    const QString target = "/tmp/a folder/Zpráva.pdf";
    struct Case {
        Kind kind;
        bool opened;
        /// Whether the verdict surely comes after the input is given back.
        bool late;
    };
    for (const auto& [kind, opened, late] :
         {Case{Kind::Opens, true, false}, Case{Kind::Fails, false, false}, Case{Kind::Missing, false, false},
          Case{Kind::FailsLate, false, true}, Case{Kind::Waits, true, true}, Case{Kind::Lingers, true, true}}) {
        test::DesktopOpener opener(kind);
        bool eventsRan = false;
        const QObject context;
        QTimer::singleShot(0, &context, [&] { eventsRan = true; });
        int told = 0;
        std::optional<bool> verdict;
        QElapsedTimer clock;
        clock.start();
        OpenWithDesktop(
            target,
            [&](bool answer) {
                ++told;
                verdict = answer;
            },
            1s);
        EXPECT_LT(clock.elapsed(), 1000) << int(kind);
        // The windows painted while the input waited, and the verdict comes once the input is taken again.
        if (late) {
            EXPECT_TRUE(eventsRan) << int(kind);
            EXPECT_FALSE(verdict) << int(kind);
        }
        // An opener that ends well before the patience is over, as when its program is closed.
        if (kind == Kind::Waits)
            opener.endWaits();
        AwaitVerdict(verdict);
        EXPECT_EQ(verdict, opened) << int(kind);
        EXPECT_EQ(opener.handed(), kind == Kind::Missing ? QStringList() : QStringList{target}) << int(kind);
        EXPECT_EQ(opener.endWaits(), QList<qint64>()) << int(kind);
        EXPECT_EQ(told, 1) << int(kind);
    }
}

// A message in the middle of a job would let the user act while it runs: rounds of events, a pause, a wait for a
// server with its notice.
TEST(Process, ALateVerdictWaitsForTheEndOfABusyWait) {
    test::WebServer server;
    server.staySilent();
    const std::pair<const char*, std::function<void()>> jobs[]{
        {"rounds",
         [] {
             for (const QDeadlineTimer job(1500ms); !job.hasExpired(); QThread::msleep(5))
                 ProcessEventsWhileBusy();
         }},
        {"pause",
         [] {
             QEventLoop pause;
             QTimer::singleShot(1500ms, &pause, &QEventLoop::quit);
             RunWhileBusy(pause);
         }},
        {"server", [&] { EXPECT_TRUE(SendHttp({.url = server.url(), .deadline = 1500ms}).failure); }}};
    for (const auto& [name, job] : jobs) {
        const test::DesktopOpener opener(test::DesktopOpener::Kind::FailsLate);
        std::optional<bool> verdict;
        OpenWithDesktop("/tmp/Zpráva.pdf", [&](bool opened) { verdict = opened; });
        job();
        EXPECT_EQ(verdict, std::nullopt) << name;
        AwaitVerdict(verdict);
        EXPECT_EQ(verdict, false) << name;
    }
}

TEST(Process, IsKilledWhenLateWhileEventsKeepRunning) {
    bool eventsRan = false;
    const QObject context;
    QTimer::singleShot(0, &context, [&] { eventsRan = true; });
    EXPECT_EQ(RunProcess("sleep", {"60"}, {.timeout = 500ms}).end, End::TimedOut);
    EXPECT_TRUE(eventsRan);
}

// A browser that ends, or is ended, may leave helpers writing into its folder, which then cannot be removed: children
// of its own, those that left it for another parent, those that emptied their environment, and those that did both and
// are told only by the folder that their arguments name.
TEST(Process, EndsWithEveryProcessThatItStarted) {
    const QTemporaryDir folder;
    // A writer that its end missed stops by itself after some seconds, and leaves no process behind the test.
    WriteFile(folder.filePath("writer"), "for i in $(seq 500); do touch \"$0\"-$$-$(date +%N); sleep 0.01; done");
    const QString writer = "sh " + folder.filePath("writer") + ' ' + folder.filePath("file");
    const QString everyKind = QString("%1 & (%1 &) & env -i %1 & wait").arg(writer);
    // A browser's helper writes one long title over its arguments and environment, its profile somewhere within it.
    const QString retitled = "browser --type=zygote --user-data-dir=" + folder.path() + " --no-first-run";
    const auto anyWrites = [&] {
        const qsizetype before = QDir(folder.path()).entryList(QDir::Files).size();
        QThread::msleep(300);
        return QDir(folder.path()).entryList(QDir::Files).size() != before;
    };
    int polls = 0;
    const std::tuple<QString, ProcessOptions, End> cases[]{
        {everyKind, {.timeout = 500ms}, End::TimedOut},
        {everyKind, {.stop = [&] { return ++polls > 25; }}, End::Stopped},
        {QString("(%1 &) & %1 & sleep 0.3").arg(writer), {}, End::Exited},
        {QString("(cd %1 && env -i bash -c 'exec -a \"%2\" sh ./writer' &) & sleep 0.3").arg(folder.path(), retitled),
         {.ownFolder = folder.path()},
         End::Exited}};
    for (const auto& [script, options, end] : cases) {
        EXPECT_EQ(RunProcess("sh", {"-c", script}, options).end, end) << script;
        EXPECT_FALSE(anyWrites()) << script;
    }
}

// A shell, such as a browser's starter script, starts its commands with vfork, which holds it until the command runs;
// a command stopped on its way there keeps the shell waiting, as the file it opens first keeps it here. Neither may
// hold up the end.
TEST(Process, EndsAtOnceWhileItWaitsForAProgramThatItStarts) {
    const QTemporaryDir folder;
    const QString pipe = folder.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString starter = QString("import os; os.posix_spawn('/bin/true', ['true'], os.environ, "
                                    "file_actions=[(os.POSIX_SPAWN_OPEN, 0, '%1', os.O_RDONLY, 0)])")
                                .arg(pipe);
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(RunProcess("python3", {"-c", starter}, {.timeout = 500ms}).end, End::TimedOut);
    EXPECT_LT(took.elapsed(), 5000);
}

TEST(Process, RunsSeveralAtOnceAndGivesTheirResultsInOrder) {
    // Each but the last waits for the file of the one after it, which only a run beside it can write in time.
    const QTemporaryDir folder;
    std::vector<ProcessRun> runs;
    for (int run = 0; run < 4; ++run) {
        const QString wait =
            run == 3 ? "true" : QString("until [ -e %1/%2 ]; do sleep 0.05; done").arg(folder.path()).arg(run + 1);
        runs.push_back({{"-c", QString("touch %1/%2; %3; echo %2").arg(folder.path()).arg(run).arg(wait)}});
    }
    runs.push_back({{"-c", "sleep 60"}});
    std::vector<qsizetype> ended;
    const std::vector<ProcessResult> results = RunProcesses(
        "sh", runs, 2, {.timeout = 2s}, [&](qsizetype done, qsizetype total) { ended.push_back(total - done); });
    ASSERT_EQ(results.size(), 5);
    for (int run = 0; run < 4; ++run) {
        EXPECT_EQ(results[run].end, End::Exited);
        EXPECT_EQ(results[run].output, QString("%1\n").arg(run));
    }
    EXPECT_EQ(results[4].end, End::TimedOut);
    EXPECT_EQ(ended, (std::vector<qsizetype>{4, 3, 2, 1, 0}));
}

// Browsers print side by side, each with a profile of its own, whose name may begin with another's.
TEST(Process, EachRunEndsTheHelpersThatNameItsOwnFolderAndNoneOfThoseBesideIt) {
    const QTemporaryDir folder;
    const QString left = folder.filePath("profile1");
    const QString beside = folder.filePath("profile10");
    EnsureFolder(left);
    EnsureFolder(beside);
    WriteFile(folder.filePath("writer"), "for i in $(seq 500); do touch \"$1\"-$$-$(date +%N); sleep 0.01; done");
    // The first leaves a retitled helper behind and ends while the second, which names its own profile, still runs.
    const QString helper = "browser --type=zygote --user-data-dir=" + left + " --no-first-run";
    const std::vector<ProcessRun> runs{
        {{"-c", QString("until [ -e %1/started ]; do sleep 0.01; done; (cd %2 && env -i bash -c 'exec -a \"%3\" sh "
                        "../writer file' &); sleep 0.3; touch %1/ended")
                    .arg(folder.path(), left, helper)},
         left},
        {{"-c",
          QString("touch %1/started; until [ -e %1/ended ]; do sleep 0.01; done; touch %2/file; sleep 0.5; echo whole")
              .arg(folder.path(), beside),
          "sh", "--user-data-dir=" + beside},
         beside}};
    const std::vector<ProcessResult> results = RunProcesses("sh", runs, 2, {.timeout = 20s});
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].end, End::Exited);
    EXPECT_EQ(results[1].end, End::Exited);
    EXPECT_EQ(results[1].output, "whole\n");
    const qsizetype written = QDir(left).entryList(QDir::Files).size();
    QThread::msleep(300);
    EXPECT_EQ(QDir(left).entryList(QDir::Files).size(), written);
}

class Pdf : public test::AppTest {
protected:
    ~Pdf() override { qputenv("PATH", searchPath_); }

    /// Leaves a script as the only browser, or with an empty one no browser at all.
    void replaceBrowser(const QByteArray& script) {
        EnsureFolder(path("bin"));
        qputenv("PATH", QFile::encodeName(path("bin")));
        if (script.isEmpty())
            return;
        WriteFile(path("bin/chromium"), "#!/bin/sh\n" + script);
        QFile::setPermissions(path("bin/chromium"), QFile::ReadOwner | QFile::ExeOwner);
    }

    bool convert(const QString& html) {
        return StringsToPdf(html, target_, [this](const QString& file) { opened_ << file; });
    }

    QStringList outputFiles() const { return QFileInfo(target_).dir().entryList(QDir::Files); }

    const QString target_ = path("nová složka #1/výstup.pdf");
    QStringList opened_;

private:
    const QByteArray searchPath_ = qgetenv("PATH");
};

TEST_F(Pdf, IsPrintedByTheBrowserIntoANewFolder) {
    ASSERT_TRUE(convert("<meta charset=utf-8>Žluťoučký kůň"));
    EXPECT_TRUE(test::PdfText(target_).contains("Žluťoučký kůň"));
    EXPECT_EQ(opened_, QStringList{target_});
    EXPECT_EQ(outputFiles(), QStringList{"výstup.pdf"});
}

TEST_F(Pdf, WithoutABrowserThePageItselfIsShown) {
    replaceBrowser({});
    EXPECT_FALSE(convert("page"));
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(ReadFile(opened_.first()), "page");
    QFileInfo(opened_.first()).dir().removeRecursively();
}

TEST_F(Pdf, ACutOutputNeverReplacesTheOlderFile) {
    EnsureFolder(QFileInfo(target_).path());
    WriteFile(target_, "older");
    replaceBrowser(R"(for a; do case $a in --print-to-pdf=*) printf '%%PDF-1.4 %99s' cut > "${a#*=}";; esac; done)");
    EXPECT_FALSE(convert("page"));
    EXPECT_EQ(ReadFile(target_), "older");
    EXPECT_EQ(outputFiles(), QStringList{"výstup.pdf"});
    EXPECT_TRUE(opened_.isEmpty());
}

} // namespace
} // namespace karvon
