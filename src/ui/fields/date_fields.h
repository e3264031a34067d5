#pragma once

#include <QCheckBox>
#include <QDateEdit>

namespace karvon {

/// A day in the short date format, with a calendar; today at first.
class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(const QString& name, QWidget* parent = nullptr);

    /// Invalid only while the field is blank.
    QDate value() const;

    /// An invalid date blanks the field until the user starts to change it, which begins with today.
    void setValue(QDate date);

    void stepBy(int steps) override;

    /// Wide enough for any date in the format of any of the program's languages, beside the calendar's arrow.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// The user changed the date; `setValue` does not fire this.
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void startWithToday();
    void typeDigit(QChar digit);
    void goToNextPart();

    bool filling_ = false;
    QString digits_; ///< Typed so far in the day or the month.
    int typedDay_ = 0;
};

/// A date that counts only while its check box is ticked.
class OptionalDateField : public QWidget {
    Q_OBJECT
public:
    /// `name` goes to the date, `boxName` to the check box, which may carry the field's caption.
    OptionalDateField(const QString& name, const QString& boxName, const QString& caption = {},
                      QWidget* parent = nullptr);

    /// Invalid while the box is not ticked.
    QDate value() const;

    /// An invalid date unticks the box and offers today.
    void setValue(QDate date);

    QCheckBox* checkBox() const { return box_; }

signals:
    void edited();

private:
    QCheckBox* box_;
    DateField* date_;
};

} // namespace karvon
