#pragma once

#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QWidget>

class QAction;
class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace karvon {

/// A control with the name by which tests and `Problem::field` find it. The layout it is put in becomes its owner.
template <typename Control, typename... Arguments>
Control* Make(const QString& name, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

/// A label that never takes its text for HTML.
QLabel* MakeLabel(const QString& text = {}, const QString& name = {});

/// A button that Enter does not press unless it is made the default.
QPushButton* MakeButton(const QString& name, const QString& text, const QIcon& icon = {});

/// A button that shows only its icon.
QToolButton* MakeToolButton(const QString& name, const QIcon& icon, const QString& hint);

QAction* MakeAction(QObject* owner, const QString& name, const QString& text, const QIcon& icon = {});

/// Controls side by side without a margin; a null entry is a stretch.
QHBoxLayout* Beside(std::initializer_list<QWidget*> controls);

/// The caption with exactly one colon at its end, whether or not the language file has one.
QString WithColon(const QString& caption);

/// A field's label, with its colon.
QLabel* MakeCaption(const QString& caption, QWidget* field);

/// Sets the label of the named field in bold until the user changes the field.
void MarkCaption(QWidget* window, const QString& field);

/// A labelled row of a form. Further controls, such as a unit or a button, follow the field.
QLabel* AddField(QFormLayout* form, const QString& caption, QWidget* field, std::initializer_list<QWidget*> after = {});

void SetBold(QWidget* control, bool bold = true);

/// An invalid colour brings the theme's own back.
void SetTextColor(QWidget* control, const QColor& color);

/// Data as a menu shows it, without "&" turning into a shortcut.
QString MenuText(QString text);

/// Data as a tool tip shows it, without being taken for HTML.
QString HintText(const QString& text);

/// A scroll area that asks for its content's size again whenever the content's layout changes after it took it in, as
/// when sections are added to it or it grows, and fits the content to it at once. Content whose height follows its
/// width is measured first at the whole width, so that a scroll bar that it needed once does not stay for good. It lies
/// flat in its window: no frame and no focus of its own, its content as wide as it is.
class RemeasuringScrollArea : public QScrollArea {
public:
    RemeasuringScrollArea();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refit();

    bool refitting_ = false;
};

/// A text to read and to copy from. A copy of it goes without the word joiners that hold a unit to its slash on screen,
/// which another program would keep, unseen.
class TextView : public QPlainTextEdit {
public:
    explicit TextView(const QString& text = {});

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

/// A label that wraps its text in at most so many lines of the width that its layout gives it. Where the text takes
/// more, the last line ends in "…": the label shows that much of it, and keeps the whole.
class FewLinesLabel : public QLabel {
public:
    FewLinesLabel(const QString& name, int mostLines);

    void setWholeText(const QString& text);
    const QString& wholeText() const { return whole_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString whole_;
    int mostLines_;
};

} // namespace karvon
