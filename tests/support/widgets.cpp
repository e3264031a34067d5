/*
 * Operates Qt widgets by simulated keys and clicks, or by the signals that a user's choice would
 * emit, and reads back what they show. Controls are found by object name, and a missing one
 * throws, whereas a disabled one is a test failure that ends only the helper. Notices that appear
 * while the test is blocked in a call are handled by timers, which fire as soon as that call runs
 * events. Texts of grids come from their models, so rows that are collapsed or scrolled away are
 * included.
 */
#include "support/widgets.h"

#include "foundation/common/paths.h"

#include <QTest>
#include <QtWidgets>

#include <gtest/gtest.h>

namespace karvon::test {
namespace {

void AppendTexts(const QAbstractItemModel& model, const QModelIndex& parent, int column, QStringList& texts) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        texts << model.index(row, column, parent).data().toString();
        // Children are looked up under column 0, whichever column is read. A row comes before its
        // children: A with child A1, followed by B, gives A, A1, B.
        AppendTexts(model, model.index(row, 0, parent), column, texts);
    }
}

void AppendLines(const QAbstractItemModel& model, const QModelIndex& parent, const QString& indent,
                 QStringList& lines) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex cell = model.index(row, column, parent);
            // A cell without a colour of its own yields an invalid QColor, whose name is
            // "#000000", the same as black.
            cells << cell.data().toString() + ' ' + cell.data(Qt::BackgroundRole).value<QColor>().name() + ' ' +
                         cell.data(Qt::ForegroundRole).value<QColor>().name();
        }
        lines << indent + cells.join(" | ");
        AppendLines(model, model.index(row, 0, parent), indent + "  ", lines);
    }
}

} // namespace

void Show(QWidget& window) {
    window.show();
    window.activateWindow();
    // activateWindow only asks the window system, which may answer late or not at all; this sets
    // Qt's own active window at once.
    QApplication::setActiveWindow(&window);
    Settle();
}

bool NoticeShown() {
    const QWidgetList widgets = QApplication::allWidgets();
    return std::ranges::any_of(
        widgets, [](const QWidget* widget) { return widget->objectName() == "InfoPanel" && widget->isVisible(); });
}

void CancelTheNextWaitNotice(const QString& shown) {
    // The timer has to outlive this call, so the application owns it until it has done its work
    // and deletes itself.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, shown] {
        for (QWidget* widget : QApplication::allWidgets()) {
            const auto* label = widget->findChild<QLabel*>("lbWait");
            if (widget->objectName() == "InfoPanel" && widget->isVisible() && label && label->text().contains(shown)) {
                // A notice without the button leaves the timer running, to catch a later one that
                // has it.
                if (auto* cancel = widget->findChild<QPushButton*>("btStorno")) {
                    QTest::mouseClick(cancel, Qt::LeftButton);
                    timer->deleteLater();
                    return;
                }
            }
        }
    });
    // An interval of 0 fires each time events run, so even a short notice is likely to be met.
    timer->start(0);
}

void CancelTheNextHttpWait() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        // Only the active modal window is looked at; until it is the awaited notice, the next tick
        // tries again.
        if (QWidget* notice = QApplication::activeModalWidget(); notice && notice->objectName() == "dlgHttpWait") {
            QTest::keyClick(notice, Qt::Key_Escape);
            timer->deleteLater();
        }
    });
    timer->start(50);
}

NoticeWatch::NoticeWatch() {
    // The timer is a member, so the connection and its captured pointer end together with the
    // watch.
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(0);
}

void NoticeWatch::look() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible())
            continue;
        if (widget->objectName() == "lbWait") {
            const auto* label = qobject_cast<QLabel*>(widget);
            const QString text = label ? label->text() : QString();
            // Each text is kept once, in the order of first sight, however many ticks it stays.
            if (!texts_.contains(text))
                texts_ << text;
        } else if (auto* bar = qobject_cast<QProgressBar*>(widget); bar && bar->objectName() == "pbWait") {
            // The mark starts at -1, so a bar seen at 0 differs from no bar at all.
            highest_ = std::max(highest_, bar->value());
        }
    }
}

void Settle() {
    // Twice, for the events that the first ones post.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void Click(const QObject& window, const QString& name) {
    auto& control = Find<QObject>(window, name);
    // Actions and buttons share only QObject as a base, so the state is read through the property
    // that both have.
    ASSERT_TRUE(control.property("enabled").toBool()) << name << " is disabled";
    if (auto* action = qobject_cast<QAction*>(&control))
        action->trigger();
    else
        Find<QAbstractButton>(window, name).click();
    Settle();
}

void Type(const QObject& window, const QString& name, const QString& text) {
    auto& field = Find(window, name);
    ASSERT_TRUE(field.isEnabled()) << name << " is disabled";
    QApplication::setActiveWindow(field.window());
    field.setFocus();
    // A field may pass the focus on to a widget inside it, and the keys must go to the one that
    // really has it.
    QWidget* target = field.window()->focusWidget();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    for (const QChar character : text) {
        // Key codes of letters are those of the capitals: "a" is sent as key 65 with the text "a",
        // so the case typed is kept.
        const int key = character == '\n' ? int{Qt::Key_Return} : character.toUpper().unicode();
        QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), QString(character), Qt::NoModifier);
    }
    // Losing the focus makes the field finish its editing, as when a user moves on.
    target->clearFocus();
}

void Choose(const QObject& window, const QString& name, const QString& entry) {
    auto& combo = Find<QComboBox>(window, name);
    const int index = combo.findText(entry);
    ASSERT_TRUE(combo.isEnabled()) << name << " is disabled";
    ASSERT_GE(index, 0) << name << " has no entry " << entry;
    // Setting the index does not emit activated or textActivated, which Qt keeps for choices made
    // by a user, so both are emitted by hand.
    combo.setCurrentIndex(index);
    emit combo.activated(index);
    emit combo.textActivated(entry);
    Settle();
}

QString TextOf(const QObject& window, const QString& name) {
    const auto& control = Find<QObject>(window, name);
    // The first property that the control has wins. One it lacks gives an invalid value, while an
    // empty text is valid and is returned.
    for (const char* property : {"currentText", "plainText", "text"}) {
        if (const QVariant value = control.property(property); value.isValid())
            return value.toString();
    }
    throw std::logic_error("No text in " + name.toStdString());
}

QStringList ColumnTexts(const QAbstractItemView& grid, int column) {
    QStringList texts;
    AppendTexts(*grid.model(), {}, column, texts);
    return texts;
}

QStringList ShownLines(const QAbstractItemView& grid) {
    QStringList lines;
    AppendLines(*grid.model(), {}, {}, lines);
    return lines;
}

void Snapshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("KARVON_SHOTS");
    if (folder.isEmpty())
        return;
    // Lets pending layout changes happen before the picture is taken.
    Settle();
    QDir().mkpath(folder);
    widget.grab().save(folder + '/' + SafeFileName(name) + ".png");
}

} // namespace karvon::test
