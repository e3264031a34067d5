#include "ui/fields/date_fields.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace karvon {

DateField::DateField(const QString& name, QWidget* parent) : QDateEdit(parent) {
    setObjectName(name);
    setLocale(FormatLocale());
    setDisplayFormat(ShortDatePattern());
    setCalendarPopup(true);
    setValue(Today());
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!filling_)
            emit edited();
    });
}

QDate DateField::value() const {
    return !specialValueText().isEmpty() && date() == minimumDate() ? QDate() : date();
}

void DateField::setValue(QDate date) {
    const QScopedValueRollback filling(filling_, true);
    setSpecialValueText(date.isValid() ? "" : " ");
    setDate(date.isValid() ? date : minimumDate());
}

void DateField::stepBy(int steps) {
    if (value().isValid())
        QDateEdit::stepBy(steps);
    else
        startWithToday();
}

void DateField::keyPressEvent(QKeyEvent* event) {
    if (!value().isValid() && !event->text().isEmpty() && event->text().front().isDigit())
        startWithToday();
    QDateEdit::keyPressEvent(event);
}

void DateField::mousePressEvent(QMouseEvent* event) {
    if (!value().isValid())
        startWithToday();
    QDateEdit::mousePressEvent(event);
}

void DateField::startWithToday() {
    setValue(Today());
    setSelectedSection(sectionAt(0));
    emit edited();
}

OptionalDateField::OptionalDateField(const QString& name, const QString& boxName, const QString& caption,
                                     QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(caption, this)), date_(new DateField(name, this)) {
    box_->setObjectName(boxName);
    date_->setEnabled(false);
    setFocusProxy(box_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(box_);
    layout->addWidget(date_, 1);

    connect(box_, &QCheckBox::toggled, date_, &QWidget::setEnabled);
    connect(box_, &QCheckBox::clicked, this, &OptionalDateField::edited);
    connect(date_, &DateField::edited, this, &OptionalDateField::edited);
}

QDate OptionalDateField::value() const {
    return box_->isChecked() ? date_->value() : QDate();
}

void OptionalDateField::setValue(QDate date) {
    box_->setChecked(date.isValid());
    date_->setValue(date.isValid() ? date : Today());
}

} // namespace karvon
