#pragma once

#include <QTimeEdit>

namespace karvon {

/// Hours and minutes on the 24-hour clock, typed as a date is: a click selects the part under it, digits fill the
/// hours and then the minutes, and ":" or "." moves on. "0930", "9:30" and "09:30" are all half past nine.
class TimeField : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeField(const QString& name, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wholeTextSelected() const;
    void typeDigit(QChar digit);
    void goToNextPart();

    QString digits_; ///< Typed so far in the hours or the minutes.
};

inline TimeField* MakeTimeField(const QString& name) {
    return new TimeField(name);
}

} // namespace karvon
