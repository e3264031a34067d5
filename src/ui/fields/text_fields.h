#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <functional>
#include <optional>

// Limits and filters apply to what the user types or pastes; a text set by code is never cut. React to the user
// through `textEdited` or `edited`, which code never fires.
namespace karvon {

inline constexpr int NoLengthLimit = 0;

/// One line of at most `limit` characters.
class TextField : public QLineEdit {
public:
    /// Returns what may stay of a text.
    using Filter = std::function<QString(const QString&)>;

    explicit TextField(const QString& name, int limit = NoLengthLimit, QWidget* parent = nullptr);

    void setFilter(Filter filter) { filter_ = std::move(filter); }

    /// The text, trimmed.
    QString value() const { return text().trimmed(); }
    void setValue(const QString& text);
    bool isEmpty() const { return value().isEmpty(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Validator;

    int limit_;
    Filter filter_;
    QString previous_;
};

/// A whole number without a sign.
class DigitsField : public TextField {
public:
    explicit DigitsField(const QString& name, int limit = 9, QWidget* parent = nullptr);

    /// Nothing when the field is empty or the number does not fit.
    std::optional<int> optionalValue() const;
    int value() const { return optionalValue().value_or(0); }
    void setValue(std::optional<int> number);
};

/// A whole number without a sign that steps. A pasted text keeps its digits, as typing them one by one does.
class DigitsSpinBox : public QSpinBox {
protected:
    QValidator::State validate(QString& input, int& position) const override;
};

/// A decimal number without a sign. Both "," and "." type the locale's separator.
///
/// A field shows an amount rounded, yet while its text stays as it was set it gives back the amount itself, so that a
/// record saved without a change keeps its figures to the last digit.
class AmountField : public TextField {
public:
    explicit AmountField(const QString& name, int limit = 12, QWidget* parent = nullptr);

    /// Nothing when the field holds no number.
    std::optional<double> optionalValue() const;
    double value() const { return optionalValue().value_or(0); }

    /// Shows the amount with this many decimals.
    void setValue(std::optional<double> amount, int decimals = 2);
    /// Shows the amount with at most this many decimals, without trailing zeros.
    void setTrimmedValue(std::optional<double> amount, int decimals);
    /// Shows a figure that the form worked out and that counts as it is shown, rounded.
    void setRoundedValue(std::optional<double> amount, int decimals = 2);

private:
    void keep(std::optional<double> amount, const QString& text);

    std::optional<double> kept_;
    QString keptText_;
};

/// Several lines of at most `limit` characters. Tab leaves the field.
class MemoField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoField(const QString& name, int limit = NoLengthLimit, QWidget* parent = nullptr);

    /// The text as typed.
    QString value() const { return toPlainText(); }
    void setValue(const QString& text);

    /// Leaves Enter to the window's default button instead of starting a line.
    void setEnterSubmits(bool submits) { enterSubmits_ = submits; }

    /// The height that the field asks for; three lines unless set.
    void setVisibleLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enforceLimit();
    int heightOfLines(int lines) const;

    int limit_;
    int visibleLines_ = 3;
    bool enterSubmits_ = false;
    bool filling_ = false;
    QString previous_;
};

/// Free text of at most `limit` characters with a list of suggestions that complete it.
class SuggestionCombo : public QComboBox {
    Q_OBJECT
public:
    explicit SuggestionCombo(const QString& name, int limit = NoLengthLimit, QWidget* parent = nullptr);

    /// Keeps the text.
    void setSuggestions(const QStringList& suggestions);
    void setFilter(TextField::Filter filter) { field_->setFilter(std::move(filter)); }

    /// The text, trimmed.
    QString value() const { return field_->value(); }
    void setValue(const QString& text);

signals:
    /// The user typed or chose a suggestion.
    void edited();

private:
    TextField* field_;
};

/// Writes "0" into each empty field, so that a form which takes an empty number for nought shows what it took.
void ShowZeroWhenEmpty(std::initializer_list<QLineEdit*> fields);

} // namespace karvon
