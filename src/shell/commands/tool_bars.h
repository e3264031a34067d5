#pragma once

#include "shell/commands/command.h"

#include <QObject>

#include <optional>

class QMainWindow;
class QToolBar;

namespace karvon {

class Commands;

/// The movable tool bars, the commands that show and reset them, and their layout in the settings.
class ToolBars : public QObject {
public:
    struct Fields {
        QWidget* month;
        QWidget* year;
        QWidget* search;
    };

    ToolBars(QMainWindow& window, Commands& commands, const Fields& fields);

    void restoreLayout();
    void saveLayout() const;

    /// Some buttons wait for a vehicle, while their menu items stay available and explain what is missing.
    void setVehicleSelected(bool selected);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Band {
        QString key; ///< Begins its keys in the settings.
        QToolBar* bar;
        std::optional<Command> toggle;
        bool wrapped = false; ///< Starts a row only because the window is too narrow.
    };

    QToolBar* addBand(const QString& key, const QString& name, std::optional<Command> toggle);
    void addButtons(QToolBar* bar, std::initializer_list<Command> buttons);
    void setShown(const Band& band, bool shown);
    void reset();
    void wrapRows();
    int positionOf(const Band& band) const;

    QMainWindow& window_;
    Commands& commands_;
    std::vector<Band> bands_; ///< In the default order.
    QToolBar* tools_;
};

} // namespace karvon
