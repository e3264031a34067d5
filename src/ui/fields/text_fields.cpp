/*
 * Text fields that hold input to a length limit and, for numbers, to the permitted characters. In
 * `TextField` a key passes `keyPressEvent` and then the validator, which filters and shortens the
 * text with `previous_` as its measure; text set by the program is let through unchanged.
 * `MemoField` has no validator, so it cuts the excess after the change has happened. `AmountField`
 * also remembers the exact number behind the text it shows.
 */
#include "ui/fields/text_fields.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QValidator>

#include <functional>

namespace karvon {

namespace {

// Only the ASCII figures count; `QChar::isDigit` would also accept those of other scripts.
bool IsDigit(QChar character) {
    return character >= '0' && character <= '9';
}

QString KeepDigits(const QString& text) {
    QString digits;
    std::ranges::copy_if(text, std::back_inserter(digits), IsDigit);
    return digits;
}

/// The decimals of a pasted "12345,6" must not become further digits.
QString KeepWholeNumber(QString text) {
    // Only one or two figures after the last separator count as decimals. "12345,6" gives "12345",
    // but "12.345" has three and gives "12345" as a grouped number.
    static const QRegularExpression decimals(R"((?<=\d)[.,]\d{1,2}\D*$)");
    return KeepDigits(text.remove(decimals));
}

/// The last "," or "." is the decimal separator, unless it repeats and so groups thousands.
QString KeepAmount(const QString& text) {
    // "1.234,5" becomes 1234 and 5 around the locale's separator, and "1.234.567" becomes
    // "1234567" because its point repeats. A lone separator is taken as decimal, even in "1.234".
    const qsizetype separator = std::max(text.lastIndexOf(','), text.lastIndexOf('.'));
    if (separator < 0 || text.count(text[separator]) > 1)
        return KeepDigits(text);
    return KeepDigits(text.left(separator)) + DecimalSeparator() + KeepDigits(text.mid(separator));
}

/// How many characters an edit must give back. A text that was already too long may stay so, but not grow.
qsizetype Excess(const QString& text, const QString& previous, int limit) {
    // With a limit of 10 and a previous length of 12, a text of 13 must give back 1. The result is
    // negative while there is room, so callers test for more than 0.
    return limit == NoLengthLimit ? 0 : TextLength(text) - std::max<qsizetype>(limit, TextLength(previous));
}

} // namespace

// Corrects the text in place instead of only judging it. The field is its parent and so deletes
// it.
class TextField::Validator : public QValidator {
public:
    explicit Validator(TextField& field) : QValidator(&field), field_(field) {}

    State validate(QString& text, int& cursor) const override {
        // `setText` clears the modified flag, so a value from the program is neither filtered nor
        // cut.
        if (!field_.isModified())
            return Acceptable;

        QString allowed = field_.filter_ ? field_.filter_(text) : text;
        // The text behind the cursor is kept and the cut falls on what was just entered. With
        // limit 7, pasting "XY" into the middle of "abcdef" gives "abcXYdef"; the excess of 1
        // shortens the head to "abcX", and "abcXdef" remains.
        const QString tail = allowed.right(text.size() - cursor);
        QString head = allowed.chopped(tail.size());
        if (const qsizetype excess = Excess(allowed, field_.previous_, field_.limit_); excess > 0) {
            head = CutText(head, std::max<qsizetype>(0, TextLength(head) - excess));
            allowed = head + tail;
        }
        // Nothing of the edit is left, so `Invalid` makes Qt take it back.
        if (allowed != text && allowed == field_.previous_)
            return Invalid;
        text = allowed;
        cursor = static_cast<int>(head.size());
        return Acceptable;
    }

private:
    TextField& field_;
};

TextField::TextField(const QString& name, int limit, QWidget* parent) : QLineEdit(parent), limit_(limit) {
    setObjectName(name);
    setValidator(new Validator(*this));
    // Fires after validation, and for `setText` too, so `previous_` is the last text that was
    // accepted.
    connect(this, &QLineEdit::textChanged, this, [this] { previous_ = text(); });
    // A correction by the validator clears the flag.
    connect(this, &QLineEdit::textEdited, this, [this] { setModified(true); });
}

void TextField::setValue(const QString& text) {
    setText(text);
    // An unfocused field shows the beginning of a long text.
    setCursorPosition(hasFocus() ? static_cast<int>(text.size()) : 0);
}

QValidator::State DigitsSpinBox::validate(QString& input, int& position) const {
    // The non-digits before the cursor are counted before they are removed. In "1a2" with the
    // cursor at 3, it moves to 2, the end of "12".
    position -= static_cast<int>(std::ranges::count_if(input.left(position), std::not_fn(IsDigit)));
    input = KeepDigits(input);
    return QSpinBox::validate(input, position);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    // A refused key must not wipe the selection that it would have replaced.
    const QString typed = event->text();
    // Key combinations such as copy and paste skip this check; pasted text is filtered by the
    // validator.
    const bool isShortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (filter_ && !isShortcut && typed.size() == 1 && typed.front().isPrint()) {
        // The filter may want another character for the key, such as the locale's decimal separator.
        if (const QString wanted = filter_(typed); wanted.size() == 1 && wanted != typed) {
            // The filter must leave the character it wants unchanged, or this call would repeat
            // without end.
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), wanted);
            return TextField::keyPressEvent(&replaced);
        }
        const int position = hasSelectedText() ? selectionStart() : cursorPosition();
        const QString rest = text().remove(position, selectionLength());
        // The key is tried on the text without the selection and passes only if the filtered
        // result grows. A second comma in "1,5" would turn it into "15", which is shorter, so it
        // is refused.
        if (filter_(QString(rest).insert(position, typed)).size() <= filter_(rest).size())
            return event->accept();
    }
    QLineEdit::keyPressEvent(event);
}

DigitsField::DigitsField(const QString& name, int limit, QWidget* parent) : TextField(name, limit, parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFilter(KeepWholeNumber);
}

// Gives nothing for an empty field, and also for a number too large for an `int`.
std::optional<int> DigitsField::optionalValue() const {
    bool isNumber = false;
    const int number = text().toInt(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

void DigitsField::setValue(std::optional<int> number) {
    setText(number ? QString::number(*number) : QString());
}

AmountField::AmountField(const QString& name, int limit, QWidget* parent) : TextField(name, limit, parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFilter(KeepAmount);
}

std::optional<double> AmountField::optionalValue() const {
    // While the text is as it was set, the exact number comes back: 1.23456 shown with two
    // decimals is still 1.23456. A different text is parsed.
    if (kept_ && text() == keptText_)
        return kept_;
    return TryParseAmount(text());
}

void AmountField::setValue(std::optional<double> amount, int decimals) {
    keep(amount, amount ? FormatFixed(*amount, decimals) : QString());
}

void AmountField::setTrimmedValue(std::optional<double> amount, int decimals) {
    keep(amount, amount ? FormatTrimmed(*amount, decimals) : QString());
}

void AmountField::setRoundedValue(std::optional<double> amount, int decimals) {
    // Keeps no exact number, so reading the field gives the rounded one that is shown.
    keep(std::nullopt, amount ? FormatFixed(*amount, decimals) : QString());
}

void AmountField::keep(std::optional<double> amount, const QString& text) {
    // Both are set before the text, because `setText` fires `textChanged` and a listener may read
    // the value at once.
    kept_ = amount;
    keptText_ = text;
    setText(text);
}

MemoField::MemoField(const QString& name, int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {
    setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Changes made by `setValue` and `enforceLimit` end here, which also keeps the correction
        // from calling itself.
        if (filling_)
            return;
        enforceLimit();
        // Compared after the cut, so an entry that was removed entirely is not reported as an
        // edit.
        if (std::exchange(previous_, value()) != value())
            emit edited();
    });
}

void MemoField::setValue(const QString& text) {
    const QScopedValueRollback filling(filling_, true);
    setPlainText(text);
    // The handler skipped this change, so the text to measure the next edit by is stored here.
    previous_ = value();
}

void MemoField::setVisibleLines(int lines) {
    visibleLines_ = lines;
    updateGeometry();
}

QSize MemoField::sizeHint() const {
    return {QPlainTextEdit::sizeHint().width(), heightOfLines(visibleLines_)};
}

QSize MemoField::minimumSizeHint() const {
    return {QPlainTextEdit::minimumSizeHint().width(), heightOfLines(std::min(visibleLines_, 2))};
}

void MemoField::keyPressEvent(QKeyEvent* event) {
    if (enterSubmits_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        return event->ignore();
    QPlainTextEdit::keyPressEvent(event);
}

// Removes the excess from just before the cursor, where typed or pasted text ends. With limit 5,
// pasting "XYZ" into the middle of "abcd" gives "abXYZcd"; 2 characters too many leave "abXcd".
void MemoField::enforceLimit() {
    const qsizetype excess = Excess(value(), previous_, limit_);
    if (excess <= 0)
        return;

    const QScopedValueRollback filling(filling_, true);
    QTextCursor cursor = textCursor();
    const QString head = value().left(cursor.position());
    const QString kept = CutText(head, std::max<qsizetype>(0, TextLength(head) - excess));
    // Joins the removal to the edit that caused it, so that one undo takes back both.
    cursor.joinPreviousEditBlock();
    cursor.clearSelection();
    cursor.setPosition(static_cast<int>(kept.size()), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

int MemoField::heightOfLines(int lines) const {
    return lines * fontMetrics().lineSpacing() + 2 * (frameWidth() + qRound(document()->documentMargin())) + 1;
}

SuggestionCombo::SuggestionCombo(const QString& name, int limit, QWidget* parent)
    : QComboBox(parent), field_(new TextField({}, limit)) {
    setObjectName(name);
    setLineEdit(field_);
    // Confirming a typed text with Enter must not add it to the suggestions.
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(limit == NoLengthLimit ? 12 : std::min(limit, 12));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(field_, &QLineEdit::textEdited, this, &SuggestionCombo::edited);
    connect(this, &QComboBox::activated, this, &SuggestionCombo::edited);
}

void SuggestionCombo::setSuggestions(const QStringList& suggestions) {
    // `clear` empties the text field too, so the text is saved first and put back at the end.
    const QString text = currentText();
    clear();
    addItems(suggestions);
    setValue(text);
}

void SuggestionCombo::setValue(const QString& text) {
    // The index comes first, because changing it overwrites the text. A text that is not in the
    // list gives -1 and is still shown.
    setCurrentIndex(findText(text));
    field_->setValue(text);
}

// Text of spaces alone counts as empty.
void ShowZeroWhenEmpty(std::initializer_list<QLineEdit*> fields) {
    for (QLineEdit* field : fields) {
        if (field->text().trimmed().isEmpty())
            field->setText("0");
    }
}

} // namespace karvon
