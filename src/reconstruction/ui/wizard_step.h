#pragma once

#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer.h"
#include "reconstruction/reconstructor.h"
#include "ui/grid/record_grid.h"
#include "ui/icons.h"

#include <QScrollBar>

class QPushButton;

namespace karvon {

/// What the wizard's frame does for its steps.
class WizardHost {
public:
    virtual void showStatus(const QString& text) = 0;

    /// Shows the text at once, in the middle of a long operation.
    virtual void showProgress(const QString& text) = 0;

    /// Runs something that may wait for the routing service, with the wizard locked. Reports a failure and returns
    /// false.
    virtual bool runLong(const std::function<void()>& operation) = 0;

protected:
    ~WizardHost() = default;
};

struct LegendEntry {
    TextKey text;
    QColor color; ///< Invalid for the plain background.
};

/// A page of the wizard that shows and edits the engine's state.
class WizardStep : public QWidget {
protected:
    WizardStep(WizardHost& host, TLogbookReconstructor& engine) : host_(host), engine_(engine) {}

    /// A button whose command runs guarded.
    QPushButton* makeCommand(const QString& name, const QString& text, IconName icon, std::function<void()> command);
    std::function<void()> guarded(std::function<void()> command);

    /// Explains the colours of a grid's rows.
    static QWidget* makeLegend(const QString& name, std::initializer_list<LegendEntry> entries);

    WizardHost& host_;
    TLogbookReconstructor& engine_;
};

/// Shows changed rows without losing the user's place among them.
template <typename Row>
void ReplaceRows(RecordGrid<Row>& grid, std::vector<Row> rows) {
    const int current = std::min(grid.currentRow(), static_cast<int>(rows.size()) - 1);
    const int scrolled = grid.verticalScrollBar()->value();
    grid.setRows(std::move(rows));
    if (current >= 0)
        grid.selectRow(current);
    grid.verticalScrollBar()->setValue(scrolled);
}

inline constexpr int DistanceDigits = 5;

/// The background of what is switched off.
inline constexpr QColor InactiveRow{242, 242, 242};

/// The text of a row whose readings do not add up.
inline constexpr QColor WrongRowText{180, 0, 0};

/// "Distance (km)".
QString DistanceCaption();

/// Several lines as the status line shows them.
inline QString OnOneLine(QString text) {
    return text.replace('\n', " | ");
}

} // namespace karvon
