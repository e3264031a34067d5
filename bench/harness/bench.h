#pragma once

#include "foundation/db/transaction.h"
#include "harness/fleet.h"
#include "ui/prompter.h"
#include "ui/selection.h"

#include <QTemporaryDir>

#include <functional>

namespace karvon::bench {

/// What a row works with: a program in Czech with default settings, its own copy of the fleet database, open, and the
/// first vehicle selected for all years. Questions get their first button, files are saved in the data folder, and an
/// error box fails the row.
class Run : private Prompter {
public:
    explicit Run(int scale);
    ~Run() override;

    /// A path in the data folder.
    QString path(const QString& name) const { return folder_.filePath(name); }

    /// Takes the median time of the action, including the events that it leaves pending. `prepare` runs before each
    /// round and is not timed.
    void measure(const std::function<void()>& action, const std::function<void()>& prepare = {});

    /// For a row whose bar is in megabytes: takes the process's peak memory during the action.
    void measurePeakMemory(const std::function<void()>& action);

    /// Milliseconds or megabytes. Throws when nothing was measured or an error was shown.
    double result() const;

private:
    int ask(QWidget* parent, const Message& message) override;
    QString choose(QWidget* parent, const FileChoice& choice) override;
    int run(QDialog& dialog) override;
    bool open(const QUrl&) override { return true; }

    QTemporaryDir folder_;
    std::optional<double> result_;
    QString failure_;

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

/// The most that a row may take. F is the time in which the bare client library fetches the first vehicle's trips.
struct Bar {
    enum class Unit { F, Megabytes };

    double limit;
    Unit unit = Unit::F;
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
