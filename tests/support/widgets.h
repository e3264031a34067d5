#pragma once

#include "support/printers.h"

#include <QTimer>
#include <QWidget>

#include <stdexcept>

class QAbstractItemView;

// Operating windows as a user does. Controls are named by their object name.
namespace karvon::test {

template <typename Control = QWidget>
Control& Find(const QObject& window, const QString& name) {
    auto* control = dynamic_cast<Control*>(window.findChild<QObject*>(name));
    if (!control)
        throw std::logic_error("No such control: " + name.toStdString());
    return *control;
}

/// Shows and activates a window, so that focus events arrive.
void Show(QWidget& window);

/// Lets pending events run.
void Settle();

/// Clicks a button or triggers an action; fails the test when it is disabled.
void Click(const QObject& window, const QString& name);

/// Replaces the text of a line edit, memo, spin box or editable combo by typing, and leaves the field.
void Type(const QObject& window, const QString& name, const QString& text);

/// Picks a combo's entry by its text.
void Choose(const QObject& window, const QString& name, const QString& entry);

/// The text that a label, button, field or combo shows.
QString TextOf(const QObject& window, const QString& name);

/// The cells of one column of a grid, top to bottom through all levels.
QStringList ColumnTexts(const QAbstractItemView& grid, int column);

/// Every line of a list or tree in the order shown, collapsed or not: its depth, the texts of its cells and their
/// colours.
QStringList ShownLines(const QAbstractItemView& grid);

/// Whether a wait notice is on the screen.
bool NoticeShown();

/// Has the user press Cancel on the next wait notice that offers it, as soon as it is shown, or once its text contains
/// `shown`.
void CancelTheNextWaitNotice(const QString& shown = {});

/// Has the user give up the next wait for a web service that shows its notice, with Esc, as soon as it is shown.
void CancelTheNextHttpWait();

/// Looks, whenever events run while it lives, at the wait notices on the screen: what they said and how far their
/// progress got, in thousandths.
class NoticeWatch {
public:
    NoticeWatch();

    const QStringList& texts() const { return texts_; }
    int highestProgress() const { return highest_; }

private:
    void look();

    QTimer timer_;
    QStringList texts_;
    int highest_ = -1;
};

/// Saves a picture of the widget when the environment variable KARVON_SHOTS names a folder.
void Snapshot(QWidget& widget, const QString& name);

} // namespace karvon::test
