#pragma once

#include "foundation/db/transaction.h"
#include "harness/fleet.h"
#include "ui/prompter.h"
#include "ui/selection.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>

namespace karvon::bench {

/// What one row measured. Times are multiples of F, each taken beside its own bare fetch.
struct Measurement {
    double milliseconds = 0; ///< The median time, or for a row in megabytes the peak.
    double median = 0;       ///< Of the ratios to F.
    double least = 0;
    double most = 0;
};

/// What a row works with: a program in Czech with default settings, its own copy of the fleet database, open, and the
/// first vehicle selected for all years. Questions get their first button, files are saved in the data folder, and an
/// error box fails the row.
class Run : private Prompter {
public:
    Run(QString rowName, int scale);
    ~Run() override;

    /// A path in the data folder.
    QString path(const QString& name) const { return folder_.filePath(name); }

    /// Times the action, including the events that it leaves pending, in rounds that alternate with the bare fetch.
    /// `prepare` runs before each round and is not timed. The rounds begin once the program has finished what it does
    /// ahead after a start.
    void measure(const std::function<void()>& action, const std::function<void()>& prepare = {});

    /// Times the action once in each of several new processes, each of which first runs `setUp` untimed. The rounds
    /// alternate with the bare fetch in this process.
    void measureInNewProcess(const std::function<void()>& setUp, const std::function<void()>& action);

    /// Called during a round, starts its time anew, as when the user's action comes after a dialog was filled.
    void startClock() { clock_.start(); }

    /// The text of the last message that was shown, to tell why an action was refused.
    const QString& lastMessage() const { return lastMessage_; }

    /// For a row whose bar is in megabytes: takes the process's peak memory during the action.
    void measurePeakMemory(const std::function<void()>& action);

    /// Throws when nothing was measured or an error was shown.
    Measurement result() const;

    /// Set in a process that runs one round of a row for `measureInNewProcess`.
    static inline bool inNewProcess = false;

private:
    int ask(QWidget* parent, const Message& message) override;
    QString choose(QWidget* parent, const FileChoice& choice) override;
    int run(QDialog& dialog) override;
    void open(const QUrl&, OpenVerdict verdict) override { verdict(true); }

    /// Alternates the rounds with the bare fetch; a round returns its time in milliseconds.
    void alternate(const std::function<double()>& round);

    QString rowName_;
    QElapsedTimer clock_;
    QTemporaryDir folder_;
    std::optional<Measurement> result_;
    QString failure_;
    QString lastMessage_;

public:
    const int scale; ///< 1, or what the rows were multiplied by; a row that makes its own input multiplies that too.
    db::Connection db;
    Selection selection;
    QString fileToOpen;
    /// Operates each dialog that opens. One that is still open afterwards is cancelled.
    std::function<void(QDialog&)> useDialog;
};

/// Shows a widget at the size of a main window, if it is hidden, and paints it.
void Paint(QWidget& widget);

/// Lets the events that an action left pending run, as a change of data posts a reload and that a repaint.
void Settle();

/// Deletes what a round of an import added. The engine then collects the deleted rows at once, as it has long done by
/// the time a user imports again; left to it, the next round's first read of the table would collect them.
void RemoveImported(db::Connection& db, const QString& table, const QString& condition);

/// The time in which the bare client library fetches every column of the first vehicle's trips on the fleet of scale 1.
double FetchTrips();

/// The most that a row may take. F is the time in which the bare client library fetches the first vehicle's trips.
struct Bar {
    enum class Unit { F, Megabytes };

    double limit;
    Unit unit = Unit::F;
    /// How many times as long the row may take on ten times the rows.
    double growth = 12;
};

/// One line of the table. Each feature defines its own as constants in one file of bench/.
struct Row {
    Row(const char* name, Bar bar, std::function<void(Run&)> body);
    Q_DISABLE_COPY_MOVE(Row)

    static std::vector<const Row*>& all();

    QString name;
    Bar bar;
    std::function<void(Run&)> body;
};

} // namespace karvon::bench
