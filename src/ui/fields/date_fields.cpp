#include "ui/fields/date_fields.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace karvon {
namespace {

/// A month that is too short gives way to the next.
QDate WithDay(QDate date, int day) {
    if (day > date.daysInMonth())
        date = date.addMonths(1);
    return {date.year(), date.month(), day};
}

/// The day gives way to a short month, except for a 29 February that was typed: there the year does.
QDate WithMonth(QDate date, int month, bool dayWasTyped) {
    while (dayWasTyped && month == 2 && date.day() == 29 && !QDate::isLeapYear(date.year()))
        date = date.addYears(-1);
    return date.addMonths(month - date.month());
}

/// The separators of the short date in the format in use and in those of the languages the program speaks.
QString DateSeparators() {
    QString separators = ShortDatePattern().remove(QRegularExpression("[dMy]"));
    for (const char* language : {"en", "cs", "sk"}) {
        for (const QChar character : QLocale(language).dateFormat(QLocale::ShortFormat)) {
            if (QStringView(u"./-").contains(character))
                separators += character;
        }
    }
    return separators;
}

/// How wide the text of the widest date is: two figures, two more and four, with the widest separator between.
int WidestDateWidth(const QFontMetrics& metrics) {
    int figure = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        figure = std::max(figure, metrics.horizontalAdvance(QChar(digit)));
    int separator = 0;
    for (const QChar character : DateSeparators())
        separator = std::max(separator, metrics.horizontalAdvance(character));
    return 8 * figure + 2 * separator;
}

} // namespace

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

QSize DateField::sizeHint() const {
    ensurePolished();
    // The text field sits where the style puts a combo's, and keeps a margin of two pixels on each side and one for
    // the cursor.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_ComboBoxEditField;
    option.rect = QRect(0, 0, 1000, QDateEdit::sizeHint().height());
    const int around =
        option.rect.width() -
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    const int needed = WidestDateWidth(lineEdit()->fontMetrics()) + 5 + around;
    QSize hint = QDateEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), needed));
    return hint;
}

QSize DateField::minimumSizeHint() const {
    return sizeHint();
}

// Qt judges a day by the month that is still to be typed over, and skips a part when a separator follows a full one.
// Both turn a typed date into another without a word, so the day and the month are read here.
void DateField::keyPressEvent(QKeyEvent* event) {
    const QChar typed = event->text().isEmpty() ? QChar() : event->text().front();
    if (typed.isDigit() && !value().isValid())
        startWithToday();

    const bool inDayOrMonth = currentSection() == DaySection || currentSection() == MonthSection;
    if (typed.isDigit() && inDayOrMonth) {
        typeDigit(typed);
    } else if (typed.isPunct()) {
        if (!digits_.isEmpty())
            goToNextPart();
    } else {
        digits_.clear();
        QDateEdit::keyPressEvent(event);
    }
}

void DateField::mousePressEvent(QMouseEvent* event) {
    digits_.clear();
    if (!value().isValid())
        startWithToday();
    QDateEdit::mousePressEvent(event);
}

void DateField::focusInEvent(QFocusEvent* event) {
    digits_.clear();
    typedDay_ = 0;
    QDateEdit::focusInEvent(event);
}

bool DateField::focusNextPrevChild(bool next) {
    digits_.clear();
    // A blank field has no parts to step through, and Qt's date edit would keep the focus in it for ever; its base
    // passes the focus on.
    if (!value().isValid())
        return QAbstractSpinBox::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
    return QDateEdit::focusNextPrevChild(next);
}

void DateField::typeDigit(QChar digit) {
    const Section part = currentSection();
    const int highest = part == DaySection ? 31 : 12;
    const int number = (digits_ + digit).toInt();
    if (number > highest || (number == 0 && !digits_.isEmpty()))
        return;

    digits_ += digit;
    if (number > 0 && part == DaySection) {
        typedDay_ = number;
        setDate(WithDay(date(), number));
    } else if (number > 0) {
        setDate(WithMonth(date(), number, typedDay_ == date().day()));
    }
    setSelectedSection(part);
    if (digits_.size() == 2 || number * 10 > highest)
        goToNextPart();
}

void DateField::goToNextPart() {
    digits_.clear();
    setSelectedSection(sectionAt(std::min(currentSectionIndex() + 1, sectionCount() - 1)));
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
