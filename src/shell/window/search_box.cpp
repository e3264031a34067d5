/*
 * Turns typing, Enter, Escape and button clicks into searchRequested. Two flags steer it: inForce_
 * is set from outside through setInForce, while edited_ is raised by typing and dropped by clear
 * and submit. The button clears only while a search is in force and the text is unedited;
 * otherwise it searches.
 */
#include "shell/window/search_box.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace karvon {

SearchBox::SearchBox() : field_(Make<QLineEdit>("edHledat")), button_(MakeToolButton("btnHledat", icons::Search, {})) {
    field_->setFixedWidth(fontMetrics().averageCharWidth() * 26);
    button_->setAutoRaise(true);
    button_->setIconSize({22, 22});
    setLayout(Beside({field_, button_, nullptr}));
    layout()->setSpacing(2);
    connect(button_, &QToolButton::clicked, this, &SearchBox::btnHledatClick);
    // textEdited fires for the user's typing but not for setText, so showSearch does not raise
    // edited_.
    connect(field_, &QLineEdit::textEdited, this, &SearchBox::edHledatChange);
    connect(field_, &QLineEdit::returnPressed, this, &SearchBox::submit);
}

void SearchBox::setInForce(bool inForce) {
    inForce_ = inForce;
    updateButton();
}

void SearchBox::clear() {
    field_->clear();
    edited_ = false;
}

void SearchBox::showSearch(const QString& text) {
    if (!edited_)
        field_->setText(text);
}

void SearchBox::applyTexts() {
    field_->setPlaceholderText(lng::Buttons("Search").text() + "…");
    updateButton();
}

void SearchBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    // Emptied first, so that submit sends the empty text that ends the search; with no search in
    // force it sends nothing.
    clear();
    submit();
}

void SearchBox::btnHledatClick() {
    if (buttonClears()) {
        clear();
    } else if (field_->text().trimmed().isEmpty()) {
        ShowInformation(this, lng::Dialogs("dlgRBEnterText"));
        return field_->setFocus();
    }
    submit();
}

void SearchBox::edHledatChange() {
    edited_ = true;
    if (field_->text().trimmed().isEmpty())
        submit();
    updateButton();
}

void SearchBox::submit() {
    // Dropped before the signal, so that a showSearch called in answer to it can set the field.
    edited_ = false;
    if (const QString text = field_->text().trimmed(); inForce_ || !text.isEmpty())
        emit searchRequested(text);
}

void SearchBox::updateButton() {
    button_->setIcon(buttonClears() ? icons::Clear : icons::Search);
    button_->setToolTip(buttonClears() ? lng::Hints("ClearSearch") : lng::Buttons("Search"));
}

} // namespace karvon
