#include "ui/fields/time_field.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace karvon {

TimeField::TimeField(const QString& name, QWidget* parent) : QTimeEdit(parent) {
    setObjectName(name);
    setDisplayFormat("HH:mm");
    setWrapping(true);
    lineEdit()->installEventFilter(this);
}

// Qt's time edit inserts a digit where the cursor stands and drops it when the part would not read as a time, so that
// a time typed after a click or over a selection is lost. The hours and the minutes are read here.
void TimeField::keyPressEvent(QKeyEvent* event) {
    const QChar typed = event->text().isEmpty() ? QChar() : event->text().front();
    if (typed.isDigit()) {
        if (wholeTextSelected()) {
            digits_.clear();
            setSelectedSection(HourSection);
        }
        typeDigit(typed);
    } else if (typed.isPunct()) {
        if (!digits_.isEmpty())
            goToNextPart();
    } else {
        digits_.clear();
        QTimeEdit::keyPressEvent(event);
    }
}

void TimeField::focusInEvent(QFocusEvent* event) {
    digits_.clear();
    QTimeEdit::focusInEvent(event);
}

bool TimeField::focusNextPrevChild(bool next) {
    digits_.clear();
    return QTimeEdit::focusNextPrevChild(next);
}

bool TimeField::eventFilter(QObject* watched, QEvent* event) {
    // A click selects the part under it, so that what is typed next replaces it; a drag keeps what it selected.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const bool handled = QTimeEdit::eventFilter(watched, event);
        if (!lineEdit()->hasSelectedText()) {
            digits_.clear();
            setSelectedSection(currentSection());
        }
        return handled;
    }
    return QTimeEdit::eventFilter(watched, event);
}

bool TimeField::wholeTextSelected() const {
    return lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text();
}

void TimeField::typeDigit(QChar digit) {
    const Section part = currentSection() == MinuteSection ? MinuteSection : HourSection;
    const int highest = part == HourSection ? 23 : 59;
    const int number = (digits_ + digit).toInt();
    if (number > highest)
        return;

    digits_ += digit;
    const QTime shown = time();
    setTime(part == HourSection ? QTime(number, shown.minute()) : QTime(shown.hour(), number));
    setSelectedSection(part);
    if (digits_.size() == 2 || number * 10 > highest)
        goToNextPart();
}

void TimeField::goToNextPart() {
    digits_.clear();
    setSelectedSection(currentSection() == HourSection ? MinuteSection : currentSection());
}

} // namespace karvon
